#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The data part of a controls chunk: the mark 01 01 01 01, then one entry per value, each a
// two-character type prefix ("d_", "l_", "f_", "s_"), the name, a NUL, padding to a multiple of
// 4 from the data start, and the value big-endian ("s_" values take 2 bytes plus 2 padding).
//
// The parser reads such data into a list of entries and finds them again by name and type;
// the writer turns a list of entries into such data. Reading never goes past the data it is
// given, whatever the data says.
class ChunkDataParser {
public:
    enum Type : char { kNoType = 0, kDouble = 'd', kLong = 'l', kFloat = 'f', kShort = 's' };

    struct Entry {
        std::string name;
        Type type = kNoType;
        double doubleValue = 0.0;
        int32_t longValue = 0;
        float floatValue = 0.0f;
        int16_t shortValue = 0;
    };

    static constexpr unsigned char kMark[4] = {1, 1, 1, 1};
    static constexpr int32_t kMaxNameField = 255;

    void Clear();
    const std::vector<Entry>& GetEntries() const { return fEntries; }

    // Reading. data may be null when dataSize is 0 or less.
    void Parse(const unsigned char* data, int32_t dataSize);
    // The first entry of that name, searching from the one after the last found to the end
    // and then from the start up to the last found. Null when no name matches or the match
    // has another type.
    const Entry* Find(const std::string& name, Type type);

    // Writing.
    void AddDouble(const std::string& name, double value);
    void AddLong(const std::string& name, int32_t value);
    int32_t GetDataSize() const; // mark and entries
    // Writes GetDataSize() bytes to data; the padding bytes after each name are left as they are.
    void Write(unsigned char* data) const;

private:
    static int32_t EntrySize(const Entry& entry);

    std::vector<Entry> fEntries;
    std::size_t fNext = 0; // where the next search starts
};
