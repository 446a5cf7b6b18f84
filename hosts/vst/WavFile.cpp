/*
 * Opens and checks sound files through the reader and writer classes. read and write use those
 * openers to move a whole AudioBuffer in one call, with any failure given back as a message.
 */
#include "WavFile.h"

#include "SoundFileStream.h"

#include <vector>

bool WavFile::openInput(SoundFileReader& file, const std::string& path, std::string& error)
{
    if (!file.Open(path, error)) {
        return false;
    }
    // With zero channels or no rate there would be nothing to size buffers by. After this test,
    // the declared frame count is checked against the file.
    if (file.Channels() <= 0 || file.SampleRate() <= 0) {
        error = path + ": no channels or no sample rate";
        return false;
    }
    return file.CheckDeclaredFrames(error);
}

bool WavFile::openOutput(WavFileWriter& file, const std::string& path, int sampleRate, size_t channels,
                         std::string& error)
{
    // Zero channels is refused before the writer is asked to create the file.
    if (channels == 0) {
        error = "nothing to write to " + path + ": no channels";
        return false;
    }
    return file.Open(path, sampleRate, static_cast<int>(channels), true, "cannot write " + path + ": ", error);
}

bool WavFile::read(const std::string& path, AudioBuffer& buffer, std::string& error)
{
    SoundFileReader file;
    if (!openInput(file, path, error)) {
        return false;
    }
    buffer.sampleRate = file.SampleRate();
    // Every channel is sized to the declared frame count, which openInput has checked, and filled
    // by one read.
    buffer.channels.assign(static_cast<size_t>(file.Channels()), std::vector<double>(static_cast<size_t>(file.Frames())));
    std::vector<double*> channels;
    for (auto& channel : buffer.channels) {
        channels.push_back(channel.data());
    }
    return file.Read(channels.data(), file.Frames(), error);
}

bool WavFile::write(const std::string& path, const AudioBuffer& buffer, std::string& error)
{
    WavFileWriter file;
    if (!openOutput(file, path, buffer.sampleRate, buffer.channelCount(), error)) {
        return false;
    }
    std::vector<const double*> channels;
    for (const auto& channel : buffer.channels) {
        channels.push_back(channel.data());
    }
    // Both the write and the close must succeed for the file to count as written.
    if (!file.Write(channels.data(), static_cast<sf_count_t>(buffer.frames())) || !file.Close()) {
        error = "cannot write " + path + " completely";
        return false;
    }
    return true;
}
