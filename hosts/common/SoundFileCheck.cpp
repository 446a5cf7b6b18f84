/*
 * Checks an input sound file against what libsndfile read or refused: its sample rate against the
 * host's range, the frames read against the most any source declares, and samples that follow a
 * header declaring less than one frame. The declared counts come from libsndfile's SF_INFO, from
 * the WAV data chunk through libsndfile's chunk API, and from SoundFileHeader, which each check
 * reads afresh from the path. BytesPerSample gives the fixed frame size, 0 for sample formats
 * without one.
 */
#include "SoundFileCheck.h"

#include "SoundFileHeader.h"

#include <algorithm>
#include <cstring>

namespace {

int BytesPerSample(int format)
{
    // Only sub-formats with a fixed size per sample; any other gives 0, which turns the frame
    // counts from bytes off.
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
    }
}

// The frames a WAV file's data chunk declares; -1 when that cannot be told.
sf_count_t DeclaredWavFrames(SNDFILE* file, const SF_INFO& info)
{
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int bytes = BytesPerSample(info.format);
    if ((major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) || bytes == 0 || info.channels <= 0)
        return -1;
    SF_CHUNK_INFO wanted{};
    std::memcpy(wanted.id, "data", 4);
    wanted.id_size = 4;
    SF_CHUNK_ITERATOR* chunk = sf_get_chunk_iterator(file, &wanted);
    SF_CHUNK_INFO data{};
    if (chunk == nullptr || sf_get_chunk_size(chunk, &data) != SF_ERR_NO_ERROR)
        return -1;
    // The size a writer that streams leaves open.
    if (data.datalen == 0xFFFFFFFFu)
        return -1;
    // 16-bit stereo with a datalen of 44100 gives 44100 / (2 × 2) = 11025 frames; a partial frame
    // at the end is dropped.
    return static_cast<sf_count_t>(data.datalen) / (static_cast<sf_count_t>(bytes) * info.channels);
}

} // namespace

bool CheckFileRate(const std::string& path, int64_t rate, int lowest, int highest, std::string& error)
{
    if (rate >= lowest && rate <= highest)
        return true;
    error = path + ": sample rate " + std::to_string(rate) + " Hz is outside " + std::to_string(lowest) +
            " to " + std::to_string(highest) + " Hz, the rates this host takes";
    return false;
}

bool CheckHeaderRate(const std::string& path, int lowest, int highest, std::string& error)
{
    SoundFileHeader header;
    // An unread header or an unknown rate is no refusal; the caller's own error stands.
    if (!header.Read(path) || header.SampleRate() < 0)
        return true;
    return CheckFileRate(path, header.SampleRate(), lowest, highest, error);
}

bool CheckFramesRead(SNDFILE* file, const SF_INFO& info, sf_count_t framesRead, const std::string& path,
                     std::string& error)
{
    SoundFileHeader header;
    // The header counts only when it recognised the major format libsndfile opened, WAVEX taken as
    // WAV.
    const bool known = header.Read(path) && header.Describes(info.format);
    const int64_t frameBytes = static_cast<int64_t>(BytesPerSample(info.format)) * info.channels;
    const sf_count_t inHeader = known ? header.DeclaredFrames(frameBytes) : -1;
    // The largest count wins; -1, unknown, wins only when all three are unknown, and then any
    // frames found pass.
    const sf_count_t declared = std::max({info.frames, DeclaredWavFrames(file, info), inHeader});
    sf_count_t found = std::max<sf_count_t>(framesRead, 0);
    // Where the header counts the whole frames the file holds (SDS), frames libsndfile read past
    // them count for nothing.
    if (known && header.HeldFrames() >= 0)
        found = std::min(found, header.HeldFrames());
    // A file declaring 1000 frames of which 998 were read is refused with "declares 1000 frames,
    // only 998 found".
    if (found < declared) {
        error = path + ": the file declares " + std::to_string(declared) + " frames, only " + std::to_string(found) +
                " found";
        return false;
    }
    if (!known)
        return true;
    // Cut inside a chunk's header, before the samples: only the file's length says what is missing.
    if (header.DeclaredFileBytes() > header.FileBytes()) {
        error = path + ": the file declares " + std::to_string(header.DeclaredFileBytes()) + " bytes, only " +
                std::to_string(header.FileBytes()) + " found";
        return false;
    }
    // Without a fixed frame size (ADPCM and the like) the frames cannot be told from the bytes,
    // and libsndfile decodes a block cut short as a whole one.
    if (frameBytes == 0 && header.HeldDataBytes() < header.DeclaredDataBytes()) {
        error = path + ": the file declares " + std::to_string(header.DeclaredDataBytes()) +
                " bytes of samples, only " + std::to_string(header.HeldDataBytes()) + " found";
        return false;
    }
    return true;
}

bool CheckSamplesAfterData(const SF_INFO& info, const std::string& path, std::string& error)
{
    SoundFileHeader header;
    // No refusal when the header is unread, of another format, has nothing after its samples, or
    // declares no size.
    if (!header.Read(path) || !header.Describes(info.format) || header.BytesAfterData() == 0 ||
        header.DeclaredDataBytes() < 0)
        return true;
    const int64_t frameBytes = static_cast<int64_t>(BytesPerSample(info.format)) * info.channels;
    const int64_t declared = header.DeclaredDataBytes();
    // For 16-bit stereo (4 bytes a frame), 2 declared bytes are refused and 4 pass; with no fixed
    // frame size only 0 is refused.
    if (declared >= std::max<int64_t>(frameBytes, 1))
        return true;
    const std::string what = header.DataInChunk() ? "the data chunk" : "the header";
    const std::string declares =
        declared == 0 ? std::string("no samples")
                      : std::to_string(declared) + (declared == 1 ? " byte" : " bytes") + ", less than one frame (" +
                            std::to_string(frameBytes) + " bytes)";
    error = path + ": " + what + " declares " + declares + ", yet " + std::to_string(header.BytesAfterData()) +
            " bytes follow it (a header left unfinished?); not read as an empty file";
    return false;
}
