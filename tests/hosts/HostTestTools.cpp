/*
 * Shared helpers for the host tests: where output files go, where an installed plug-in lies, the
 * bytes of a small 16-bit PCM WAV file, where an ID lies in a file's bytes, and whole files read
 * or written as bytes. A test can build a WAV image with pcmWavBytes, find a header field with
 * findBytes, patch it, and write the result with writeFileBytes.
 */
#include "HostTestTools.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

std::string outputPath(const std::string& name)
{
    return std::string(ZK_TEST_OUTPUT_DIR) + "/" + name;
}

std::string lspPlugin(const char* name)
{
    // Looks in the lsp-plugins folders before the plain VST folders; the first path that opens for
    // reading wins.
    for (const char* dir : {"/usr/lib/vst/lsp-plugins/", "/usr/lib/lxvst/lsp-plugins/", "/usr/lib/vst/",
                            "/usr/lib/lxvst/"}) {
        const std::string path = std::string(dir) + name;
        if (std::ifstream(path).good()) {
            return path;
        }
    }
    return "";
}

namespace {

void put32(std::vector<unsigned char>& bytes, uint32_t v)
{
    // Little-endian, low byte first: 0x12345678 is pushed as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

} // namespace

std::vector<unsigned char> pcmWavBytes(uint32_t rate, uint32_t channels, uint32_t declared, uint32_t present,
                                       const std::vector<unsigned char>& after)
{
    const uint32_t frameBytes = 2 * channels;
    std::vector<unsigned char> bytes;
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // RIFF size counts everything after its own 8 bytes: "WAVE" (4), the fmt chunk (24) and the
    // data header (8) make 36, plus the samples actually present and `after`.
    put32(bytes, static_cast<uint32_t>(36 + frameBytes * present + after.size()));
    tag("WAVE");
    tag("fmt ");
    put32(bytes, 16);
    // Two 16-bit fields in one: format tag 1 in the low half, channel count in the high half.
    put32(bytes, 1 | (channels << 16)); // PCM
    put32(bytes, rate);
    put32(bytes, rate * frameBytes);
    // Block align (bytes per frame) in the low half, 16 bits per sample in the high half.
    put32(bytes, frameBytes | (16u << 16));
    tag("data");
    // Uses `declared`, not `present`, so a test can build a header that claims more or fewer
    // frames than follow it.
    put32(bytes, frameBytes * declared);
    // Each sample is its index with the top nibble cleared, so it stays below 4096: for i = 300
    // the bytes are 0x2C, 0x01.
    for (uint32_t i = 0; i < present * channels; ++i) {
        bytes.push_back(static_cast<unsigned char>(i));
        bytes.push_back(static_cast<unsigned char>((i >> 8) & 0x0f));
    }
    bytes.insert(bytes.end(), after.begin(), after.end());
    return bytes;
}

size_t findBytes(const std::vector<unsigned char>& bytes, const char* id, size_t from)
{
    // Clamping `from` to the size keeps the start iterator valid; a miss returns end(), which
    // becomes bytes.size().
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes.size())), bytes.end(),
                                id, id + std::strlen(id));
    return static_cast<size_t>(at - bytes.begin());
}

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
