#include "SoundFileCheck.h"

#include "SoundFileHeader.h"

#include <algorithm>
#include <cstring>

namespace {

int BytesPerSample(int format)
{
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
    if (!header.Read(path) || header.SampleRate() < 0)
        return true;
    return CheckFileRate(path, header.SampleRate(), lowest, highest, error);
}

bool CheckFramesRead(SNDFILE* file, const SF_INFO& info, sf_count_t framesRead, const std::string& path,
                     std::string& error)
{
    SoundFileHeader header;
    const sf_count_t inHeader =
        header.Read(path) ? header.DeclaredFrames(static_cast<int64_t>(BytesPerSample(info.format)) * info.channels)
                          : -1;
    const sf_count_t declared = std::max({info.frames, DeclaredWavFrames(file, info), inHeader});
    if (framesRead >= declared)
        return true;
    error = path + ": the file declares " + std::to_string(declared) + " frames, only " +
            std::to_string(std::max<sf_count_t>(framesRead, 0)) + " found";
    return false;
}

bool CheckNothingAfterEmptyData(const std::string& path, std::string& error)
{
    SoundFileHeader header;
    if (!header.Read(path) || header.BytesAfterEmptyData() == 0)
        return true;
    error = path + ": the data chunk declares no samples, yet " + std::to_string(header.BytesAfterEmptyData()) +
            " bytes follow it (a header left unfinished?); not read as an empty file";
    return false;
}
