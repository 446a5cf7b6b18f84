#pragma once
#include "OutputFile.h"

#include <string>
#include <thread>
#include <vector>

// An editor picture on its way to a file. The plug-in writes the picture to a path it is given;
// here that path leads through a pipe into this host's memory (a thread takes what arrives), and
// the host writes it as it writes every file (OutputFile). So a full disk or a file-size limit
// is the host's own error, with the system's reason, never a half-written picture of the
// plug-in's. Without /proc the plug-in is given the file beside the name itself.
class PictureFile {
public:
    PictureFile() = default;
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // OutputFile::Open's refusals, in its words.
    bool Open(const std::string& path, const std::string& cannotWrite, std::string& error);
    // Where the plug-in writes the picture.
    const std::string& PlugInPath() const { return fPlugInPath; }
    // The picture the plug-in wrote to its place; false with the system's reason, and then
    // nothing is left of it.
    bool Commit(std::string& reason);
    void Discard();

private:
    // The reader thread: what arrives through the pipe, until the plug-in lets it go.
    void TakePicture();
    // Ends the pipe: once the plug-in has let it go too, the thread has read all of it.
    void StopReading();

    OutputFile fFile;
    std::string fPlugInPath;
    int fReadEnd = -1;
    int fWriteEnd = -1;
    std::thread fReader;
    std::vector<unsigned char> fBytes;
    int fReadError = 0;
};
