/*
 * Reads sound files through libsndfile into one array per channel, and writes float WAV files from
 * such arrays, moving interleaved frames through buffers of about 65536 samples. SoundFileReader
 * refuses directories and empty files, counts the frames itself when libsndfile reports
 * SF_COUNT_MAX, and keeps its buffer position across Read calls so that a long read can be split
 * into many calls. WavFileWriter writes to a descriptor held by its output object, in the order
 * Open, any number of Write calls, Finish, then Commit. Discard, which the destructor also runs,
 * drops the output at any stage. Failures come back as messages that begin with the path.
 */
#include "SoundFileStream.h"

#include "SoundFileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// About half a megabyte of doubles, whatever the channel count.
constexpr sf_count_t kBufferSamples = 65536;

// The frames that fit in kBufferSamples, so the buffer size does not grow with the channel count:
// 6 channels give 65536 / 6 = 10922 frames. A count of 0 or less is taken as 1 channel, and more
// than 65536 channels still gives 1 frame.
sf_count_t BufferFrames(int channels)
{
    return std::max<sf_count_t>(1, kBufferSamples / std::max(channels, 1));
}

// "1 byte", "300 bytes".
std::string Bytes(long long n)
{
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// Why libsndfile did not open a file, in the system's words where the system refused it.
std::string OpenFailure(const std::string& path, const struct stat& st, bool found)
{
    // sf_error(nullptr) reports the failure of the last open. When that is a system error or no
    // error, the file is opened again so that errno can name the cause.
    const int code = sf_error(nullptr);
    if (code == SF_ERR_SYSTEM || code == SF_ERR_NO_ERROR) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return std::strerror(errno);
        // The file opens here, so the system is not at fault, and libsndfile's own text is used
        // instead.
        close(fd);
    }
    std::string reason = sf_strerror(nullptr);
    // libsndfile says so of a regular file that no decoder it tried could read (an MP3 file cut
    // before its first whole frame, say).
    if (found && S_ISREG(st.st_mode) && reason.find("not a regular file") != std::string::npos)
        return "libsndfile finds no sound it can decode in its " + Bytes(st.st_size) + " (a file cut short?)";
    // The "System error : " prefix and the final period are removed so the reason reads well after
    // "cannot open: ".
    const std::string systemError = "System error : ";
    if (reason.compare(0, systemError.size(), systemError) == 0)
        reason.erase(0, systemError.size());
    if (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    return reason;
}

} // namespace

bool CheckNotDirectory(const std::string& path, std::string& error)
{
    struct stat st{};
    // A failed stat also returns true: only an existing directory is refused, and any other
    // failure is left to the code that opens the file.
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return true;
    error = path + ": is a directory";
    return false;
}

bool CheckWavSize(const std::string& path, int64_t frames, int channels, std::string& error)
{
    // Four bytes per sample, matching the SF_FORMAT_FLOAT the writer uses. The limit is divided
    // rather than the frames multiplied, so the test cannot overflow; in stereo perFrame is 8.
    const int64_t perFrame = 4 * static_cast<int64_t>(std::max(channels, 1));
    if (frames <= kMaxWavSampleBytes / perFrame)
        return true;
    error = path + ": " + std::to_string(frames) + " frames of " + std::to_string(channels) +
            (channels == 1 ? " channel" : " channels") + " take more than the " +
            std::to_string(kMaxWavSampleBytes) + " bytes of samples a WAV file holds";
    return false;
}

SoundFileReader::~SoundFileReader()
{
    if (fFile != nullptr)
        sf_close(fFile);
}

bool SoundFileReader::Open(const std::string& path, std::string& error)
{
    if (!CheckNotDirectory(path, error))
        return false;
    fPath = path;
    // A zeroed SF_INFO lets libsndfile detect the format, and it leaves no values behind from an
    // earlier open.
    fInfo = SF_INFO{};
    // libsndfile takes an empty file of some formats (AU) for one without samples, at a rate of
    // its choosing.
    struct stat st{};
    const bool found = stat(path.c_str(), &st) == 0;
    // Only regular files are tested, since pipes and devices report a size of 0.
    if (found && S_ISREG(st.st_mode) && st.st_size == 0) {
        error = path + ": the file is empty (0 bytes)";
        return false;
    }
    // libsndfile takes "-" for standard input; here it is a file like any other.
    fFile = sf_open(path == "-" ? "./-" : path.c_str(), SFM_READ, &fInfo);
    if (fFile == nullptr) {
        error = path + ": cannot open: " + OpenFailure(path, st, found);
        return false;
    }
    // SF_COUNT_MAX means libsndfile knows no length, so the frames are counted by reading the
    // whole file.
    return fInfo.frames != SF_COUNT_MAX || CountFrames(error);
}

bool SoundFileReader::CountFrames(std::string& error)
{
    // libsndfile's length of a stream that declares none (an Ogg file cut short, say).
    if (fInfo.seekable == 0) {
        error = fPath + ": declares no length, and it cannot be read twice to count its frames";
        return false;
    }
    const sf_count_t room = BufferFrames(fInfo.channels);
    // fFloats serves as scratch space here; ReadPlanar sizes it again before it uses it.
    fFloats.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(fInfo.channels));
    sf_count_t frames = 0;
    for (sf_count_t n = 0; (n = sf_readf_float(fFile, fFloats.data(), room)) > 0;)
        frames += n;
    // Rewinding lets Read start at the first frame; fTaken and fBuffered are still 0 at this
    // point.
    if (sf_seek(fFile, 0, SEEK_SET) != 0) {
        error = fPath + ": declares no length, and after reading it to count its frames it cannot be read "
                        "again: " + sf_strerror(fFile);
        return false;
    }
    if (frames == 0) {
        struct stat st{};
        // If stat fails, the message reports 0 bytes.
        const long long bytes = stat(fPath.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
        error = fPath + ": declares no length, and not one frame decodes from its " + Bytes(bytes) +
                " (a file cut short?)";
        return false;
    }
    fInfo.frames = frames;
    return true;
}

bool SoundFileReader::CheckDeclaredFrames(std::string& error)
{
    // The second check runs only when the first one passes.
    return CheckFramesRead(fFile, fInfo, fInfo.frames, fPath, error) && CheckSamplesAfterData(fInfo, fPath, error);
}

sf_count_t SoundFileReader::Fill(std::vector<float>& buffer, sf_count_t frames)
{
    return sf_readf_float(fFile, buffer.data(), frames);
}

sf_count_t SoundFileReader::Fill(std::vector<double>& buffer, sf_count_t frames)
{
    return sf_readf_double(fFile, buffer.data(), frames);
}

// Copies interleaved frames into the caller's channel arrays. fBuffered counts the frames in the
// buffer and fTaken those already handed out, and both persist between calls. In stereo, room is
// 32768: a first call for 1000 frames fills the buffer and takes 1000 of them, and the next calls
// continue from frame 1000 without reading the file.
template <typename Sample>
bool SoundFileReader::ReadPlanar(Sample* const* channels, sf_count_t frames, std::vector<Sample>& buffer,
                                 std::string& error)
{
    const sf_count_t room = BufferFrames(fInfo.channels);
    const std::size_t n = static_cast<std::size_t>(fInfo.channels);
    buffer.resize(static_cast<std::size_t>(room) * n);
    for (sf_count_t done = 0; done < frames;) {
        if (fTaken == fBuffered) {
            fTaken = 0;
            // A negative result, which is an error, counts as the end of the samples.
            fBuffered = std::max<sf_count_t>(0, Fill(buffer, room));
            if (fBuffered == 0) {
                // CheckFramesRead gets the first chance to explain an early end. If it passes, a
                // plain "ends after N frames" message is used.
                if (CheckFramesRead(fFile, fInfo, fDelivered, fPath, error))
                    error = fPath + ": ends after " + std::to_string(fDelivered) + " frames";
                return false;
            }
        }
        const sf_count_t take = std::min(frames - done, fBuffered - fTaken);
        for (sf_count_t i = 0; i < take; ++i) {
            const Sample* frame = buffer.data() + static_cast<std::size_t>(fTaken + i) * n;
            for (std::size_t c = 0; c < n; ++c)
                channels[c][done + i] = frame[c];
        }
        fTaken += take;
        done += take;
        fDelivered += take;
    }
    return true;
}

bool SoundFileReader::Read(float* const* channels, sf_count_t frames, std::string& error)
{
    return ReadPlanar(channels, frames, fFloats, error);
}

bool SoundFileReader::Read(double* const* channels, sf_count_t frames, std::string& error)
{
    return ReadPlanar(channels, frames, fDoubles, error);
}

WavFileWriter::~WavFileWriter()
{
    Discard();
}

// Discard comes first, so opening a writer again drops any file it left unfinished.
bool WavFileWriter::Open(const std::string& path, int sampleRate, int channels, bool peakChunk,
                         const std::string& cannotOpen, std::string& error)
{
    Discard();
    if (!fOutput.Open(path, cannotOpen, error))
        return false;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    // The descriptor stays the output's: it is flushed before the file takes its name.
    fFile = sf_open_fd(fOutput.Descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (fFile == nullptr) {
        error = cannotOpen + sf_strerror(nullptr);
        fOutput.Discard();
        return false;
    }
    if (!peakChunk)
        sf_command(fFile, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    fChannels = channels;
    fBuffered = 0;
    fReason.clear();
    return true;
}

// Interleaves frames into the buffer and writes the buffer each time it fills. A partial batch
// waits for the next Write or for Finish: in stereo, 40000 frames write 32768 and leave 7232 in
// the buffer.
template <typename Sample>
bool WavFileWriter::WritePlanar(const Sample* const* channels, sf_count_t frames, std::vector<Sample>& buffer)
{
    const sf_count_t room = BufferFrames(fChannels);
    const std::size_t n = static_cast<std::size_t>(fChannels);
    buffer.resize(static_cast<std::size_t>(room) * n);
    for (sf_count_t done = 0; done < frames;) {
        const sf_count_t take = std::min(frames - done, room - fBuffered);
        for (sf_count_t i = 0; i < take; ++i) {
            Sample* frame = buffer.data() + static_cast<std::size_t>(fBuffered + i) * n;
            for (std::size_t c = 0; c < n; ++c)
                frame[c] = channels[c][done + i];
        }
        fBuffered += take;
        done += take;
        if (fBuffered == room && !Flush())
            return false;
    }
    return true;
}

bool WavFileWriter::Write(const float* const* channels, sf_count_t frames)
{
    return fFile != nullptr && WritePlanar(channels, frames, fFloats);
}

bool WavFileWriter::Write(const double* const* channels, sf_count_t frames)
{
    return fFile != nullptr && WritePlanar(channels, frames, fDoubles);
}

bool WavFileWriter::Flush()
{
    if (fBuffered == 0)
        return true;
    // One kind of sample per file: the buffer that holds samples is the one written to.
    const sf_count_t put = fDoubles.empty() ? sf_writef_float(fFile, fFloats.data(), fBuffered)
                                            : sf_writef_double(fFile, fDoubles.data(), fBuffered);
    // On a short write the buffered frames are kept and fReason takes libsndfile's message.
    if (put != fBuffered) {
        fReason = sf_strerror(fFile);
        return false;
    }
    fBuffered = 0;
    return true;
}

bool WavFileWriter::Finish()
{
    if (fFile == nullptr)
        return false;
    const bool flushed = Flush();
    // Closing writes the final header, and it runs even when the flush failed so that the handle
    // is released.
    const int closed = sf_close(fFile);
    fFile = nullptr;
    // A close error is recorded only after a good flush, so the flush's reason is not overwritten.
    if (flushed && closed != 0)
        fReason = sf_error_number(closed);
    if (flushed && closed == 0) {
        fFinished = true;
        return true;
    }
    // On any failure the output is discarded, and fReason keeps the cause.
    fOutput.Discard();
    return false;
}

bool WavFileWriter::Commit()
{
    // Commit works only after a Finish that succeeded. Clearing fFinished makes a second Commit
    // return false.
    if (!fFinished)
        return false;
    fFinished = false;
    if (fOutput.Commit(fReason))
        return true;
    fOutput.Discard();
    return false;
}

void WavFileWriter::Discard()
{
    // The file is closed without Finish, so whatever was buffered is lost, and then the output is
    // dropped.
    if (fFile != nullptr)
        sf_close(fFile);
    fFile = nullptr;
    fFinished = false;
    fOutput.Discard();
}
