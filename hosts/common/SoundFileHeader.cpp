#include "SoundFileHeader.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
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

int64_t Size(const unsigned char* bytes, int n, bool bigEndian)
{
    return static_cast<int64_t>(Unsigned(bytes, n, bigEndian));
}

bool Is(const unsigned char* bytes, const char* id)
{
    return std::memcmp(bytes, id, std::strlen(id)) == 0;
}

// A sample rate as a whole number of Hz; -1 for none a file could mean.
int64_t WholeRate(double v)
{
    return v >= 0.0 && v < 1e15 ? std::llround(v) : -1;
}

double Double(const unsigned char* bytes, bool bigEndian)
{
    const uint64_t bits = Unsigned(bytes, 8, bigEndian);
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// What W64 puts after the four characters of its chunk IDs.
const unsigned char kW64Tail[12] = {0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A};

bool IsW64(const unsigned char* guid, const char* id)
{
    return Is(guid, id) && std::memcmp(guid + 4, kW64Tail, sizeof kW64Tail) == 0;
}

bool Printable(const unsigned char* id)
{
    for (int i = 0; i < 4; ++i)
        if (id[i] < 0x20 || id[i] > 0x7E)
            return false;
    return true;
}

// The chunks of a RIFF or IFF file (four characters, a 32-bit size, the content padded to an even
// length) from offset at, until visit(ID, size, offset of the content) returns false.
template <typename Visit>
void ForEachChunk(std::FILE* file, int64_t at, bool bigEndian, Visit visit)
{
    unsigned char header[8];
    for (int n = 0; n < kMostChunks && ReadAt(file, at, header, sizeof header); ++n) {
        const int64_t size = Size(header + 4, 4, bigEndian);
        if (!visit(header, size, at + 8))
            return;
        at += 8 + size + (size & 1);
    }
}

// How a format's chunks begin: the header's length, where its size field lies and how long it
// is, its byte order, whether its ID is four characters, and whether the size counts the header.
struct ChunkForm {
    int headerBytes;
    int sizeAt;
    int sizeBytes;
    bool bigEndian;
    bool printableId;
    bool sizeCountsHeader;
};
constexpr ChunkForm kRiffChunk{8, 4, 4, false, true, false};
// IFF's, and RIFF's in big-endian order (RIFX).
constexpr ChunkForm kIffChunk{8, 4, 4, true, true, false};
constexpr ChunkForm kW64Chunk{24, 16, 8, false, false, true};
constexpr ChunkForm kCafChunk{12, 4, 8, true, true, false};

// The bytes from `at` to the end of the file when they do not begin with a chunk header as a
// writer leaves one (an ID and a size within the file); 0 when they do, or when there are none.
int64_t BytesNotAChunk(std::FILE* file, int64_t fileSize, int64_t at, const ChunkForm& form)
{
    const int64_t rest = fileSize - at;
    unsigned char header[24];
    if (rest <= 0)
        return 0;
    const int64_t room = form.sizeCountsHeader ? rest : rest - form.headerBytes;
    if (rest >= form.headerBytes && ReadAt(file, at, header, static_cast<std::size_t>(form.headerBytes)) &&
        (!form.printableId || Printable(header)) && Size(header + form.sizeAt, form.sizeBytes, form.bigEndian) <= room)
        return 0;
    return rest;
}

// An 80-bit extended number (AIFF's sample rate) as a whole rate; -1 for none a file could mean.
int64_t ExtendedRate(const unsigned char* bytes)
{
    const int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
    const double v = std::ldexp(static_cast<double>(Unsigned(bytes + 2, 8, true)), exponent - 16383 - 63);
    if ((bytes[0] & 0x80) != 0)
        return -1;
    return WholeRate(v);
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
    unsigned char start[128] = {};
    if (!file || fseeko(file.get(), 0, SEEK_END) != 0)
        return false;
    fSize = static_cast<int64_t>(ftello(file.get()));
    if (!ReadAt(file.get(), 0, start, static_cast<std::size_t>(std::min<int64_t>(fSize, sizeof start))) ||
        fSize < 16)
        return false;
    std::FILE* f = file.get();
    const auto as = [this](int major) {
        fMajor = major;
        return true;
    };
    if ((Is(start, "RIFF") || Is(start, "RIFX") || Is(start, "RF64")) && Is(start + 8, "WAVE"))
        return as(Is(start, "RF64") ? SF_FORMAT_RF64 : SF_FORMAT_WAV) &&
               ReadRiff(f, Is(start, "RIFX"), Is(start, "RF64"));
    if (Is(start, "riff") && start[4] == 0x2E && start[5] == 0x91)
        return as(SF_FORMAT_W64) && ReadW64(f);
    if (Is(start, "FORM") && (Is(start + 8, "AIFF") || Is(start + 8, "AIFC")))
        return as(SF_FORMAT_AIFF) && ReadAiff(f);
    if (Is(start, "FORM") && (Is(start + 8, "8SVX") || Is(start + 8, "16SV")))
        return as(SF_FORMAT_SVX) && ReadSvx(f);
    if (Is(start, ".snd") || Is(start, "dns."))
        return as(SF_FORMAT_AU) && ReadAu(f, Is(start, ".snd"));
    if (Is(start, "caff"))
        return as(SF_FORMAT_CAF) && ReadCaf(f);
    if (Is(start, "2BIT"))
        return as(SF_FORMAT_AVR) && ReadAvr(f);
    if (Is(start, "ALawSoundFile**"))
        return as(SF_FORMAT_WVE) && ReadWve(f);
    if (Is(start, "NIST_1A\n"))
        return as(SF_FORMAT_NIST) && ReadNist(f);
    if (Is(start, "Creative Voice File\x1A"))
        return as(SF_FORMAT_VOC) && ReadVoc(f);
    if (start[0] == 0xF0 && start[1] == 0x7E && start[3] == 0x01)
        return as(SF_FORMAT_SDS) && ReadSds(f);
    if (start[0] == 0x01 && start[1] == 0x04)
        return as(SF_FORMAT_MPC2K) && ReadMpc2k(f);
    if (Is(start, "MATLAB 5.0 MAT-file") && (Is(start + 126, "IM") || Is(start + 126, "MI")))
        return as(SF_FORMAT_MAT5) && ReadMat5(f, Is(start + 126, "MI"));
    // MAT4 has no marker: its files begin with the 1 x 1 matrix "samplerate" in doubles.
    if (Is(start + 20, "samplerate") && (Unsigned(start, 4, false) == 0 || Unsigned(start, 4, true) == 1000))
        return as(SF_FORMAT_MAT4) && ReadMat4(f, Unsigned(start, 4, true) == 1000);
    return false;
}

bool SoundFileHeader::Describes(int format) const
{
    const int major = format & SF_FORMAT_TYPEMASK;
    return fMajor != 0 && (major == fMajor || (fMajor == SF_FORMAT_WAV && major == SF_FORMAT_WAVEX));
}

int64_t SoundFileHeader::DeclaredFrames(int64_t frameBytes) const
{
    if (fFrames >= 0)
        return fFrames;
    if (frameBytes <= 0 || fDataBytes < 0)
        return -1;
    return fDataBytes / frameBytes;
}

int64_t SoundFileHeader::HeldDataBytes() const
{
    if (fDataBytes < 0)
        return -1;
    return std::min(fDataBytes, std::max<int64_t>(0, fSize - fDataAt));
}

void SoundFileHeader::SetData(int64_t at, int64_t bytes, bool chunk)
{
    fDataAt = at;
    fDataInChunk = chunk;
    fDataBytes = bytes < 0 ? -1 : bytes;
}

bool SoundFileHeader::ReadRiff(std::FILE* file, bool bigEndian, bool rf64)
{
    int64_t ds64Data = -1;
    ForEachChunk(file, 12, bigEndian, [&](const unsigned char* id, int64_t size, int64_t at) {
        unsigned char content[16];
        if (Is(id, "ds64") && ReadAt(file, at, content, 16)) {
            ds64Data = Size(content + 8, 8, false);
        } else if (Is(id, "fmt ") && ReadAt(file, at, content, 8)) {
            fRate = Size(content + 4, 4, bigEndian);
        } else if (Is(id, "data")) {
            // RF64 gives the size in its ds64 chunk; a size field of 0xFFFFFFFF elsewhere is a
            // streamed file's, which declares none.
            const int64_t declared = size != kStreamedSize ? size : rf64 ? ds64Data : -1;
            SetData(at, declared, true);
            if (declared >= 0)
                fAfterData =
                    BytesNotAChunk(file, fSize, at + declared + (declared & 1), bigEndian ? kIffChunk : kRiffChunk);
            return false;
        }
        return true;
    });
    return true;
}

bool SoundFileHeader::ReadW64(std::FILE* file)
{
    unsigned char riffSize[8];
    unsigned char header[24];
    if (!ReadAt(file, 16, riffSize, sizeof riffSize))
        return false;
    int64_t at = 40;
    for (int n = 0; n < kMostChunks; ++n) {
        if (!ReadAt(file, at, header, sizeof header)) {
            // The file ends inside the header of a chunk, before its samples.
            if (at < fSize)
                fDeclaredFile = Size(riffSize, 8, false);
            break;
        }
        const int64_t size = Size(header + 16, 8, false);
        unsigned char content[8];
        if (size < 24 || size > INT64_MAX / 2)
            break;
        if (IsW64(header, "fmt ") && ReadAt(file, at + 24, content, sizeof content)) {
            fRate = Size(content + 4, 4, false);
        } else if (IsW64(header, "data")) {
            SetData(at + 24, size - 24, true);
            fAfterData = BytesNotAChunk(file, fSize, at + (size + 7) / 8 * 8, kW64Chunk);
            return true;
        }
        at += (size + 7) / 8 * 8;
    }
    return true;
}

bool SoundFileHeader::ReadAiff(std::FILE* file)
{
    // COMM may come after the samples: every chunk is looked at.
    ForEachChunk(file, 12, true, [&](const unsigned char* id, int64_t size, int64_t at) {
        unsigned char content[18];
        if (Is(id, "COMM") && ReadAt(file, at, content, 18)) {
            fFrames = Size(content + 2, 4, true);
            fRate = ExtendedRate(content + 8);
        } else if (Is(id, "SSND") && fDataAt < 0 && ReadAt(file, at, content, 8)) {
            const int64_t offset = Size(content, 4, true);
            SetData(at + 8 + offset, std::max<int64_t>(0, size - 8 - offset), true);
            fAfterData = BytesNotAChunk(file, fSize, at + size + (size & 1), kIffChunk);
        }
        return true;
    });
    return true;
}

bool SoundFileHeader::ReadSvx(std::FILE* file)
{
    ForEachChunk(file, 12, true, [&](const unsigned char* id, int64_t size, int64_t at) {
        unsigned char content[14];
        if (Is(id, "VHDR") && ReadAt(file, at, content, sizeof content)) {
            fRate = Size(content + 12, 2, true);
        } else if (Is(id, "BODY")) {
            SetData(at, size, true);
            fAfterData = BytesNotAChunk(file, fSize, at + size + (size & 1), kIffChunk);
            return false;
        }
        return true;
    });
    return true;
}

bool SoundFileHeader::ReadAu(std::FILE* file, bool bigEndian)
{
    unsigned char header[24];
    if (!ReadAt(file, 0, header, sizeof header))
        return false;
    const int64_t at = Size(header + 4, 4, bigEndian);
    const uint32_t size = static_cast<uint32_t>(Unsigned(header + 8, 4, bigEndian));
    fRate = Size(header + 16, 4, bigEndian);
    // AU has nothing after its samples: whatever follows the declared ones are samples too.
    SetData(at, size == kStreamedSize ? int64_t{-1} : int64_t{size});
    if (size != kStreamedSize)
        fAfterData = std::max<int64_t>(0, fSize - at - size);
    return true;
}

bool SoundFileHeader::ReadCaf(std::FILE* file)
{
    // Chunks of a type, a 64-bit size (-1 for samples that run to the end) and no padding.
    unsigned char header[12];
    int64_t at = 8;
    for (int n = 0; n < kMostChunks && ReadAt(file, at, header, sizeof header); ++n) {
        const int64_t size = Size(header + 4, 8, true);
        const int64_t content = at + 12;
        unsigned char fields[16];
        if (Is(header, "desc") && ReadAt(file, content, fields, 8)) {
            fRate = WholeRate(Double(fields, true));
        } else if (Is(header, "pakt") && ReadAt(file, content, fields, 16)) {
            // Frames in packets of their own sizes (ALAC): the packet table counts them.
            fFrames = Size(fields + 8, 8, true);
        } else if (Is(header, "data")) {
            // The samples follow a 32-bit edit count.
            SetData(content + 4, size < 0 ? -1 : std::max<int64_t>(0, size - 4), true);
            if (size >= 0)
                fAfterData = BytesNotAChunk(file, fSize, content + size, kCafChunk);
        }
        if (size < 0 || size > INT64_MAX / 2)
            break;
        at = content + size;
    }
    return true;
}

bool SoundFileHeader::ReadAvr(std::FILE* file)
{
    unsigned char header[30];
    if (!ReadAt(file, 0, header, sizeof header))
        return false;
    fRate = Size(header + 22, 4, true);
    // 0 frames: not counted, the samples run to the end.
    const int64_t frames = Size(header + 26, 4, true);
    if (frames > 0)
        fFrames = frames;
    return true;
}

bool SoundFileHeader::ReadWve(std::FILE* file)
{
    unsigned char length[4];
    if (!ReadAt(file, 18, length, sizeof length))
        return false;
    fRate = 8000;
    SetData(32, Size(length, 4, true));
    return true;
}

bool SoundFileHeader::ReadMat4(std::FILE* file, bool bigEndian)
{
    // The 1 x 1 matrix "samplerate" (in doubles), then "wavedata": a row for each channel, a
    // column for each frame.
    unsigned char header[20];
    unsigned char rate[8];
    if (!ReadAt(file, 0, header, sizeof header))
        return false;
    const int64_t rateAt = 20 + Size(header + 16, 4, bigEndian);
    if (!ReadAt(file, rateAt, rate, sizeof rate) || !ReadAt(file, rateAt + 8, header, sizeof header))
        return false;
    fRate = WholeRate(Double(rate, bigEndian));
    static const int64_t kElementBytes[] = {8, 4, 4, 2, 2, 1};
    const int64_t precision = Size(header, 4, bigEndian) / 10 % 10;
    const int64_t rows = Size(header + 4, 4, bigEndian);
    const int64_t columns = Size(header + 8, 4, bigEndian);
    // No more channels than libsndfile takes, nor more bytes than a file holds.
    if (precision > 5 || rows < 1 || rows > 1024 || columns > INT64_MAX / 8 / rows)
        return true;
    fFrames = columns;
    SetData(rateAt + 8 + 20 + Size(header + 16, 4, bigEndian), rows * columns * kElementBytes[precision]);
    return true;
}

bool SoundFileHeader::ReadMat5(std::FILE* file, bool bigEndian)
{
    // Data elements (a 32-bit type and size, the content padded to 8 bytes; or, small, both in
    // 16 bits and 4 bytes of content) after a header of 128 bytes. The matrices "samplerate" and
    // "wavedata" hold array flags, dimensions (a row for each channel, a column for each frame),
    // a name and the values.
    struct Element {
        int64_t type = 0;
        int64_t size = 0;
        int64_t content = 0;
        int64_t next = 0;
    };
    const auto element = [&](int64_t at, Element& e) {
        unsigned char tag[8];
        if (!ReadAt(file, at, tag, sizeof tag))
            return false;
        const uint64_t first = Unsigned(tag, 4, bigEndian);
        if ((first >> 16) != 0) {
            e = {static_cast<int64_t>(first & 0xFFFF), static_cast<int64_t>(first >> 16), at + 4, at + 8};
        } else {
            const int64_t size = Size(tag + 4, 4, bigEndian);
            e = {static_cast<int64_t>(first), size, at + 8, at + 8 + (size + 7) / 8 * 8};
        }
        return e.size >= 0 && e.size < INT64_MAX / 2;
    };
    Element matrix;
    int64_t at = 128;
    for (int n = 0; n < kMostChunks && element(at, matrix) && matrix.type == 14;
         ++n, at = matrix.content + matrix.size) {
        Element flags, dimensions, name, values;
        unsigned char bytes[16] = {};
        if (!element(matrix.content, flags) || !element(flags.next, dimensions) || !element(dimensions.next, name) ||
            !element(name.next, values) || !ReadAt(file, dimensions.content, bytes, 8))
            return true;
        const int64_t columns = Size(bytes + 4, 4, bigEndian);
        char text[16] = {};
        if (!ReadAt(file, name.content, reinterpret_cast<unsigned char*>(text), std::min<std::size_t>(15, name.size)))
            return true;
        if (std::strcmp(text, "wavedata") == 0) {
            fFrames = columns;
            SetData(values.content, values.size);
            return true;
        }
        // The rate as one value of the type its element names.
        if (std::strcmp(text, "samplerate") == 0 && values.size <= 8 &&
            ReadAt(file, values.content, bytes, static_cast<std::size_t>(values.size))) {
            switch (values.type) {
            case 1: case 2: case 3: case 4: case 5: case 6:
                fRate = Size(bytes, static_cast<int>(values.size), bigEndian);
                break;
            case 9: fRate = WholeRate(Double(bytes, bigEndian)); break;
            default: break;
            }
        }
    }
    return true;
}

bool SoundFileHeader::ReadMpc2k(std::FILE* file)
{
    unsigned char header[42];
    if (!ReadAt(file, 0, header, sizeof header))
        return false;
    fFrames = Size(header + 30, 4, false);
    fRate = Size(header + 40, 2, false);
    return true;
}

bool SoundFileHeader::ReadNist(std::FILE* file)
{
    // Lines of "name -type value" up to "end_head", in the first 1024 bytes.
    char text[1025] = {};
    const std::size_t n = static_cast<std::size_t>(std::min<int64_t>(fSize, 1024));
    if (!ReadAt(file, 0, reinterpret_cast<unsigned char*>(text), n))
        return false;
    const auto number = [&](const char* key) -> int64_t {
        const char* at = std::strstr(text, key);
        long long v = -1;
        return at != nullptr && std::sscanf(at + std::strlen(key), "%lld", &v) == 1 && v >= 0 ? v : -1;
    };
    fFrames = number("sample_count -i ");
    fRate = number("sample_rate -i ");
    return true;
}

bool SoundFileHeader::ReadSds(std::FILE* file)
{
    // A header of 21 bytes, then blocks of 127 bytes, each with 120 bytes of samples in 7-bit
    // bytes. libsndfile counts a block cut short as whole and reads past the file's end as
    // silence: what is held is the whole blocks.
    constexpr int64_t kHeader = 21;
    constexpr int64_t kBlock = 127;
    unsigned char header[kHeader];
    if (!ReadAt(file, 0, header, sizeof header))
        return false;
    const int64_t bytesPerSample = (header[6] + 6) / 7;
    const int64_t period = header[7] | (header[8] << 7) | (header[9] << 14);
    fRate = period > 0 ? 1000000000 / period : -1;
    if (bytesPerSample > 0)
        fHeldFrames = (fSize - kHeader) / kBlock * (120 / bytesPerSample);
    return true;
}

bool SoundFileHeader::ReadVoc(std::FILE* file)
{
    // Blocks of a type, a 24-bit size and content: the first block of sound data (type 1, or 9
    // with its own format) holds the samples.
    unsigned char offset[2];
    if (!ReadAt(file, 20, offset, sizeof offset))
        return false;
    unsigned char block[8];
    int64_t at = Size(offset, 2, false);
    for (int n = 0; n < kMostChunks && ReadAt(file, at, block, 4) && block[0] != 0; ++n) {
        const int64_t size = Size(block + 1, 3, false);
        // Type 8 gives the rate and channels of the type 1 block after it.
        if (block[0] == 8 && ReadAt(file, at + 4, block, 4)) {
            const int64_t time = 65536 - Size(block, 2, false);
            fRate = (block[3] != 0 ? 128000000 : 256000000) / time;
        } else if (block[0] == 1 && ReadAt(file, at + 4, block, 2)) {
            if (fRate < 0)
                fRate = 1000000 / (256 - block[0]);
            SetData(at + 6, std::max<int64_t>(0, size - 2));
            return true;
        }
        if (block[0] == 9 && ReadAt(file, at + 4, block, 4)) {
            fRate = Size(block, 4, false);
            SetData(at + 16, std::max<int64_t>(0, size - 12));
            return true;
        }
        at += 4 + size;
    }
    return true;
}
