#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a host hears and sees over one scenario, kept as hashes of the exact bytes: one hash of
// the whole run, and per block a short hash of the outputs and one of the meters, so that a
// changed run names the block where it first differs.
class ReferenceRecord {
public:
    explicit ReferenceRecord(std::string scenarioName) : name(std::move(scenarioName)) {}

    // Adds a block's outputs and meters (each a list of byte ranges hashed in order).
    void AddBlock(uint64_t outputsHash, uint64_t metersHash);

    const std::string& Name() const { return name; }
    std::string Line() const;  // the stored form

    std::string name;
    uint64_t whole = 0xcbf29ce484222325ull;
    std::vector<uint32_t> blocks;  // 16 bits of the outputs' hash, then 8 of the meters'
};

// FNV-1a over samples and meter values. NaNs all hash alike: which NaN an operation returns
// depends on the order the compiler put its operands in, and a host hears any NaN the same.
class ByteHash {
public:
    void AddBytes(const void* data, size_t bytes);
    void Add(const float* values, size_t count);
    void Add(const double* values, size_t count);
    void Add(const int32_t* values, size_t count) { AddBytes(values, count * sizeof(int32_t)); }
    void Add(const bool* values, size_t count);
    uint64_t Value() const { return h; }

private:
    uint64_t h = 0xcbf29ce484222325ull;
};

// The stored references of one file. With ZK_WRITE_REFERENCES=1 in the environment the
// records given are written to the file instead (run once on the build whose outputs are the
// reference); otherwise each record is compared with its stored twin, and a difference fails
// the test naming the scenario, the first block that differs and whether its outputs or its
// meters do.
class ReferenceFile {
public:
    explicit ReferenceFile(std::string path);
    ~ReferenceFile();

    void Check(const ReferenceRecord& record);
    bool Writing() const { return writing; }

private:
    std::string path;
    bool writing;
    std::map<std::string, std::string> stored;  // name -> rest of line
    std::vector<std::string> written;
};
