#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

// A file a host writes, made beside its final name and moved over that name only when it is
// complete (written, flushed, renamed): a failure, a refusal or a signal leaves whatever had the
// name as it was and nothing new beside it. A link is followed: the file it names is replaced and
// the link stays. A replaced file keeps its mode, and its owner and group where the process may
// set them; its other names (hard links) keep the old contents, as after any rename. A name the
// folder cannot hold, or a file in a sticky folder that this user may not replace there, is
// refused at Open, before anything is written.
//
// What exists and is not a regular file has nothing to replace. A device that can be written
// where it is (/dev/null) is written directly. A FIFO or another stream that cannot seek gets
// the whole file at Commit, copied from a hidden file in the temporary folder ($TMPDIR, else
// /tmp) that stands in for it meanwhile: a sound file's header comes last, and a reader takes
// nothing from a file that fails.
//
// While the file beside is open, SIGINT, SIGTERM, SIGHUP, SIGPIPE and SIGXFSZ remove it before
// they end the program as they would have (unless the program was started with them ignored).
class OutputFile {
public:
    OutputFile() = default;
    // An open file is discarded: it was not finished.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False with "PATH: is a directory", or cannotWrite and the system's reason: a file this user
    // may not write, a folder that is missing or where no file can be made.
    bool Open(const std::string& path, const std::string& cannotWrite, std::string& error);
    int Descriptor() const { return fDescriptor; }
    // Where the bytes go until Commit: the file beside, the device, or the stand-in for a stream.
    const std::string& WrittenPath() const { return fWritten; }

    // All of it; false with the system's reason.
    bool Write(const void* data, std::size_t size, std::string& reason);
    // Flushes the file and moves it over its name; false with the system's reason, and then
    // nothing is left of it.
    bool Commit(std::string& reason);
    void Discard();

private:
    // A hidden file in folder, held for the signals to remove; 0, or the system's reason.
    int MakeHidden(const std::string& folder);

    int fDescriptor = -1;
    std::string fTarget;  // the name replaced: the path, or the file a link there names
    std::string fWritten; // the file beside it, its stand-in, or fTarget itself for a device
    int fStream = -1;     // the stream fWritten stands in for, open since Open
    int fSlot = -1;       // where a signal finds fWritten
    bool fExisted = false;
    uid_t fOwner = 0;
    gid_t fGroup = 0;
    mode_t fMode = 0;
};
