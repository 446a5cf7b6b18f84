#include "SoundFileHeader.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Far more chunks than a sound file holds before its samples.
constexpr int kMostChunks = 1000;
constexpr uint32_t kStreamedSize = 0xFFFFFFFFu;

bool ReadAt(std::FILE* file, int64_t at, unsigned char* bytes, std::size_t n)
{
    return at >= 0 && fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0 && std::fread(bytes, 1, n, file) == n;
}

uint64_t Unsigned(const unsigned char* bytes, int n, bool bigEndian)
{
    uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<uint64_t>(bytes[bigEndian ? n - 1 - i : i]) << (8 * i);
    return v;
}

bool Is(const unsigned char* bytes, const char* id)
{
    return std::memcmp(bytes, id, 4) == 0;
}

// What W64 puts after the four characters of its chunk IDs.
const unsigned char kW64Tail[12] = {0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A};

bool IsW64(const unsigned char* guid, const char* id)
{
    return Is(guid, id) && std::memcmp(guid + 4, kW64Tail, sizeof kW64Tail) == 0;
}

// A chunk header as a writer leaves one: four printable characters and a size within the file.
bool LooksLikeChunk(const unsigned char* header, int64_t room, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        if (header[i] < 0x20 || header[i] > 0x7E)
            return false;
    return static_cast<int64_t>(Unsigned(header + 4, 4, bigEndian)) <= room;
}

// The chunks of a RIFF or IFF file (four characters, a 32-bit size, the content padded to an even
// length) from offset at, until visit(ID, size, offset of the content) returns false.
template <typename Visit>
void ForEachChunk(std::FILE* file, int64_t at, bool bigEndian, Visit visit)
{
    unsigned char header[8];
    for (int n = 0; n < kMostChunks && ReadAt(file, at, header, sizeof header); ++n) {
        const int64_t size = static_cast<int64_t>(Unsigned(header + 4, 4, bigEndian));
        if (!visit(header, size, at + 8))
            return;
        at += 8 + size + (size & 1);
    }
}

// An 80-bit extended number (AIFF's sample rate) as a whole rate; -1 for none a file could mean.
int64_t ExtendedRate(const unsigned char* bytes)
{
    const int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
    const double v = std::ldexp(static_cast<double>(Unsigned(bytes + 2, 8, true)), exponent - 16383 - 63);
    if ((bytes[0] & 0x80) != 0 || !(v < 1e15))
        return -1;
    return std::llround(v);
}

} // namespace

bool SoundFileHeader::Read(const std::string& path)
{
    *this = SoundFileHeader();
    // A second reader of a pipe or a device would take bytes from libsndfile's.
    struct stat st{};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    unsigned char start[16];
    if (!file || fseeko(file.get(), 0, SEEK_END) != 0)
        return false;
    fSize = static_cast<int64_t>(ftello(file.get()));
    if (!ReadAt(file.get(), 0, start, sizeof start))
        return false;
    if ((Is(start, "RIFF") || Is(start, "RIFX") || Is(start, "RF64")) && Is(start + 8, "WAVE"))
        return ReadRiff(file.get(), Is(start, "RIFX"), Is(start, "RF64"));
    if (Is(start, "riff") && start[4] == 0x2E && start[5] == 0x91)
        return ReadW64(file.get());
    if (Is(start, "FORM") && (Is(start + 8, "AIFF") || Is(start + 8, "AIFC")))
        return ReadAiff(file.get());
    if (Is(start, ".snd") || Is(start, "dns."))
        return ReadAu(file.get(), Is(start, ".snd"));
    return false;
}

int64_t SoundFileHeader::DeclaredFrames(int64_t frameBytes) const
{
    if (frameBytes <= 0)
        return -1;
    if (fFrames >= 0)
        return fFrames;
    return fDataBytes < 0 ? -1 : fDataBytes / frameBytes;
}

bool SoundFileHeader::ReadRiff(std::FILE* file, bool bigEndian, bool rf64)
{
    int64_t ds64Data = -1;
    ForEachChunk(file, 12, bigEndian, [&](const unsigned char* id, int64_t size, int64_t at) {
        unsigned char content[16];
        if (Is(id, "ds64") && ReadAt(file, at, content, 16)) {
            ds64Data = static_cast<int64_t>(Unsigned(content + 8, 8, false));
        } else if (Is(id, "fmt ") && ReadAt(file, at, content, 8)) {
            fRate = static_cast<int64_t>(Unsigned(content + 4, 4, bigEndian));
        } else if (Is(id, "data")) {
            if (rf64 && size == kStreamedSize)
                fDataBytes = ds64Data;
            else if (size != kStreamedSize)
                fDataBytes = size;
            const int64_t rest = fSize - at;
            unsigned char next[8];
            if (size == 0 && !rf64 && rest > 0 &&
                !(ReadAt(file, at, next, sizeof next) && LooksLikeChunk(next, rest - 8, bigEndian)))
                fAfterEmptyData = rest;
            return false;
        }
        return true;
    });
    return true;
}

bool SoundFileHeader::ReadW64(std::FILE* file)
{
    unsigned char header[24];
    int64_t at = 40;
    for (int n = 0; n < kMostChunks && ReadAt(file, at, header, sizeof header); ++n) {
        const int64_t size = static_cast<int64_t>(Unsigned(header + 16, 8, false));
        unsigned char content[8];
        if (size < 24 || size > INT64_MAX / 2)
            break;
        if (IsW64(header, "fmt ") && ReadAt(file, at + 24, content, sizeof content)) {
            fRate = static_cast<int64_t>(Unsigned(content + 4, 4, false));
        } else if (IsW64(header, "data")) {
            fDataBytes = size - 24;
            return true;
        }
        at += (size + 7) / 8 * 8;
    }
    return true;
}

bool SoundFileHeader::ReadAiff(std::FILE* file)
{
    ForEachChunk(file, 12, true, [&](const unsigned char* id, int64_t, int64_t at) {
        unsigned char comm[18];
        if (!Is(id, "COMM") || !ReadAt(file, at, comm, sizeof comm))
            return true;
        fFrames = static_cast<int64_t>(Unsigned(comm + 2, 4, true));
        fRate = ExtendedRate(comm + 8);
        return false;
    });
    return true;
}

bool SoundFileHeader::ReadAu(std::FILE* file, bool bigEndian)
{
    unsigned char header[24];
    if (!ReadAt(file, 0, header, sizeof header))
        return false;
    const uint32_t size = static_cast<uint32_t>(Unsigned(header + 8, 4, bigEndian));
    if (size != kStreamedSize)
        fDataBytes = size;
    fRate = static_cast<int64_t>(Unsigned(header + 16, 4, bigEndian));
    return true;
}
