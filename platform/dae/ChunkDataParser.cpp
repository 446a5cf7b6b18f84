/*
 * Reads and writes the controls-chunk data. Parse checks the mark and walks the entries into
 * fEntries, and Find looks them up by name. AddDouble and AddLong build a list that GetDataSize
 * measures and Write lays out. Both use EntrySize's arithmetic, so a buffer sized from GetDataSize
 * fits Write exactly.
 */
#include "ChunkDataParser.h"

#include <cstring>

namespace {

uint32_t ReadBE32(const unsigned char* p)
{
    // First byte most significant: bytes 12 34 56 78 give 0x12345678.
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

void WriteBE32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

int32_t RoundUp4(int32_t n)
{
    // Next multiple of 4: 7 gives 10 & ~3 = 8, and 8 stays 8.
    return (n + 3) & ~3;
}

} // namespace

void ChunkDataParser::Clear()
{
    fEntries.clear();
    fNext = 0;
}

void ChunkDataParser::Parse(const unsigned char* data, int32_t dataSize)
{
    // Earlier entries and the search position are dropped even when the data is then rejected.
    Clear();
    if (data == nullptr || dataSize < 5)
        return;
    if (std::memcmp(data, kMark, sizeof kMark) != 0)
        return;

    // Positions stay far below 2^31: dataSize is an int32_t and every step adds at most 256.
    int64_t p = 4;
    while (p < dataSize) {
        // The name scan stops at a NUL, at the end of the data or after 255 bytes, so it never
        // reads past dataSize.
        const int64_t limit = dataSize - p < kMaxNameField ? dataSize - p : kMaxNameField;
        int64_t length = 0;
        while (length < limit && data[p + length] != 0)
            ++length;
        // The first byte is the type; the two-byte prefix is cut from the name, so "l_gain" keeps
        // "gain".
        const char first = length > 0 ? static_cast<char>(data[p]) : '\0';
        Entry entry;
        if (length > 2)
            entry.name.assign(reinterpret_cast<const char*>(data + p + 2),
                              static_cast<std::size_t>(length - 2));
        // Skips the name, its NUL and padding to a multiple of 4: "l_gain" at 4 has length 6, so
        // (4+6+1+3)&~3 = 12, and the value sits at 12..15.
        p = (p + length + 1 + 3) & ~int64_t{3};

        switch (first) {
        case kDouble: {
            // A truncated value ends parsing, and the entries read before it stay.
            if (p + 8 > dataSize)
                return;
            const uint64_t bits =
                (static_cast<uint64_t>(ReadBE32(data + p)) << 32) | ReadBE32(data + p + 4);
            std::memcpy(&entry.doubleValue, &bits, sizeof bits);
            p += 8;
            break;
        }
        case kFloat: {
            if (p + 4 > dataSize)
                return;
            const uint32_t bits = ReadBE32(data + p);
            std::memcpy(&entry.floatValue, &bits, sizeof bits);
            p += 4;
            break;
        }
        case kLong:
            if (p + 4 > dataSize)
                return;
            entry.longValue = static_cast<int32_t>(ReadBE32(data + p));
            p += 4;
            break;
        case kShort:
            if (p + 2 > dataSize)
                return;
            entry.shortValue = static_cast<int16_t>((data[p] << 8) | data[p + 1]);
            // A short uses 2 bytes of a 4-byte slot, so the next entry stays aligned.
            p += 4;
            break;
        default:
            // No type and no value: nothing to find it by, so it is not kept.
            continue;
        }
        entry.type = static_cast<Type>(first);
        fEntries.push_back(std::move(entry));
    }
}

const ChunkDataParser::Entry* ChunkDataParser::Find(const std::string& name, Type type)
{
    const std::size_t n = fEntries.size();
    // A position beyond the list restarts at 0. An empty list skips the loop, so the modulo never
    // divides by zero.
    const std::size_t start = fNext <= n ? fNext : 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (start + k) % n;
        if (fEntries[i].name == name) {
            // The next search starts after this match, so entries with a repeated name are found
            // in turn. A match of another type still ends the search.
            fNext = i + 1;
            return fEntries[i].type == type ? &fEntries[i] : nullptr;
        }
    }
    return nullptr;
}

void ChunkDataParser::AddDouble(const std::string& name, double value)
{
    Entry entry;
    entry.name = name;
    entry.type = kDouble;
    entry.doubleValue = value;
    fEntries.push_back(std::move(entry));
}

void ChunkDataParser::AddLong(const std::string& name, int32_t value)
{
    Entry entry;
    entry.name = name;
    entry.type = kLong;
    entry.longValue = value;
    fEntries.push_back(std::move(entry));
}

int32_t ChunkDataParser::EntrySize(const Entry& entry)
{
    // Type, '_', name and NUL, padded to 4: "gain" gives RoundUp4(7) = 8, and a long value adds 4,
    // making 12.
    const int32_t head = RoundUp4(3 + static_cast<int32_t>(entry.name.size()));
    return head + (entry.type == kDouble ? 8 : 4);
}

int32_t ChunkDataParser::GetDataSize() const
{
    int32_t size = 4;
    for (const Entry& entry : fEntries)
        size += EntrySize(entry);
    return size;
}

void ChunkDataParser::Write(unsigned char* data) const
{
    std::memcpy(data, kMark, sizeof kMark);
    int32_t p = 4;
    for (const Entry& entry : fEntries) {
        data[p] = static_cast<unsigned char>(entry.type);
        data[p + 1] = '_';
        std::memcpy(data + p + 2, entry.name.data(), entry.name.size());
        const int32_t nul = p + 2 + static_cast<int32_t>(entry.name.size());
        data[nul] = 0;
        // Entries start at multiples of 4, so rounding the absolute position here matches
        // EntrySize's rounding per entry.
        p = RoundUp4(nul + 1);
        switch (entry.type) {
        case kDouble: {
            uint64_t bits;
            std::memcpy(&bits, &entry.doubleValue, sizeof bits);
            WriteBE32(data + p, static_cast<uint32_t>(bits >> 32));
            WriteBE32(data + p + 4, static_cast<uint32_t>(bits));
            p += 8;
            break;
        }
        case kFloat: {
            uint32_t bits;
            std::memcpy(&bits, &entry.floatValue, sizeof bits);
            WriteBE32(data + p, bits);
            p += 4;
            break;
        }
        case kShort:
            data[p] = static_cast<unsigned char>(static_cast<uint16_t>(entry.shortValue) >> 8);
            data[p + 1] = static_cast<unsigned char>(entry.shortValue);
            p += 4;
            break;
        // Long entries, and any other type, take 4 bytes, as EntrySize counts them.
        default:
            WriteBE32(data + p, static_cast<uint32_t>(entry.longValue));
            p += 4;
            break;
        }
    }
}
