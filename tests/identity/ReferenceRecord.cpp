/*
 * Hashes the output and meter bytes of each scenario run and compares them with stored reference
 * lines. ReferenceRecord folds each block's two 64-bit hashes into one FNV-1a hash of the whole
 * run and keeps 24 bits per block. Line renders a record as the name, the whole hash in 16 hex
 * digits, and then 6 hex digits per block. ByteHash feeds samples and meter values through the
 * same FNV-1a step. ReferenceFile either collects lines and writes them all when it is destroyed,
 * or loads the stored lines at construction and checks each record against them.
 */
#include "ReferenceRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace {
// One FNV-1a step per byte: xor the byte in, then multiply by the 64-bit FNV prime, wrapping
// modulo 2^64.
uint64_t Fnv(uint64_t h, const unsigned char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Each block is 24 bits (16 + 8), printed as "%06x", so the stored block string has six hex digits
// per block.
constexpr int kHexPerBlock = 6;
}  // namespace

void ReferenceRecord::AddBlock(uint64_t outputsHash, uint64_t metersHash)
{
    // The two hashes are hashed as their 16 in-memory bytes, so the whole-run hash depends on the
    // machine's byte order.
    const uint64_t both[2] = {outputsHash, metersHash};
    whole = Fnv(whole, reinterpret_cast<const unsigned char*>(both), sizeof both);
    // Keeps the low 16 bits of the outputs' hash above the low 8 bits of the meters' hash. For
    // example, outputs ...abcd and meters ...ef give 0xabcdef.
    blocks.push_back(static_cast<uint32_t>((outputsHash & 0xffffu) << 8 | (metersHash & 0xffu)));
}

std::string ReferenceRecord::Line() const
{
    char head[40];
    // Produces " " plus 16 digits plus " ", which is 18 characters and the terminator, well inside
    // 40.
    std::snprintf(head, sizeof head, " %016llx ", static_cast<unsigned long long>(whole));
    std::string line = name + head;
    for (uint32_t b : blocks) {
        char hex[8];
        // A block is below 2^24, so it always prints as exactly six digits, and the blocks can be
        // joined without separators.
        std::snprintf(hex, sizeof hex, "%06x", b);
        line += hex;
    }
    return line;
}

void ByteHash::AddBytes(const void* data, size_t bytes)
{
    h = Fnv(h, static_cast<const unsigned char*>(data), bytes);
}

void ByteHash::Add(const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // Any NaN, whatever its sign or payload, is replaced by the one quiet NaN before its bytes
        // are hashed.
        const float v = std::isnan(values[i]) ? std::numeric_limits<float>::quiet_NaN() : values[i];
        AddBytes(&v, sizeof v);
    }
}

void ByteHash::Add(const double* values, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const double v = std::isnan(values[i]) ? std::numeric_limits<double>::quiet_NaN() : values[i];
        AddBytes(&v, sizeof v);
    }
}

void ByteHash::Add(const bool* values, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // A bool is hashed as a single byte of 0 or 1, not in its in-memory representation.
        const unsigned char b = values[i] ? 1 : 0;
        AddBytes(&b, 1);
    }
}

ReferenceFile::ReferenceFile(std::string file) : path(std::move(file))
{
    const char* env = std::getenv("ZK_WRITE_REFERENCES");
    // Only the exact value "1" selects writing. Any other value, or no value at all, compares
    // against the stored file.
    writing = env != nullptr && std::strcmp(env, "1") == 0;
    if (writing)
        return;
    std::ifstream in(path);
    // A missing file is reported but not fatal. The stored map then stays empty, so every Check
    // also fails with "no stored reference".
    if (!in)
        ADD_FAILURE() << "no stored references in " << path;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find(' ');
        // The key is the text up to the first space and the value is the rest of the line. Lines
        // without a space are ignored, and a repeated name keeps its last line.
        if (space != std::string::npos)
            stored[line.substr(0, space)] = line.substr(space + 1);
    }
}

ReferenceFile::~ReferenceFile()
{
    if (!writing)
        return;
    // Rewrites the whole file. The header line starts with '#', so the constructor skips it when
    // the file is read back.
    std::ofstream out(path);
    out << "# scenario, hash of the whole run, per block 16 bits of the outputs' hash and 8 of the meters'\n";
    for (const std::string& line : written)
        out << line << "\n";
    std::printf("wrote %zu references to %s\n", written.size(), path.c_str());
}

void ReferenceFile::Check(const ReferenceRecord& record)
{
    if (writing) {
        written.push_back(record.Line());
        return;
    }
    const auto it = stored.find(record.name);
    if (it == stored.end()) {
        ADD_FAILURE() << record.name << ": no stored reference";
        return;
    }
    std::istringstream fields(it->second);
    std::string whole, blocks;
    fields >> whole >> blocks;
    const std::string line = record.Line();
    // Drops the name and the space after it, which leaves the same form as the stored value, so an
    // exact match returns early.
    const std::string mine = line.substr(record.name.size() + 1);
    if (mine == it->second)
        return;
    // A count mismatch is reported before any block is compared. A record with no blocks, for
    // example when loading failed, shows up here as 0 blocks.
    const size_t storedBlocks = blocks.size() / kHexPerBlock;
    if (storedBlocks != record.blocks.size()) {
        ADD_FAILURE() << record.name << ": " << record.blocks.size() << " blocks, stored " << storedBlocks;
        return;
    }
    for (size_t b = 0; b < storedBlocks; ++b) {
        const uint32_t want = static_cast<uint32_t>(std::stoul(blocks.substr(b * kHexPerBlock, kHexPerBlock), nullptr, 16));
        const uint32_t got = record.blocks[b];
        if (want == got)
            continue;
        ADD_FAILURE() << record.name << ": block " << b << " first differs, in its "
                      << ((want >> 8) != (got >> 8) ? "outputs" : "meters");
        return;
    }
    // Reached when every 24-bit block matches but the line as a whole does not, for instance
    // because the full 64-bit hashes differ in bits the blocks do not keep.
    ADD_FAILURE() << record.name << ": differs (the blocks' short hashes all match)";
}
