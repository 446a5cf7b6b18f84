/*
 * Brings an editor picture the plug-in writes into this host's memory and then into an OutputFile.
 * Open opens the OutputFile, then makes a pipe and gives the plug-in the /proc/self/fd path of its
 * write end, while a thread running TakePicture drains the read end into fBytes. Commit closes the
 * host's write end, joins the thread, writes fBytes through the OutputFile and commits it; Discard
 * does the same teardown and drops it all. fBytes and fReadError are written by the thread and
 * read only after the join.
 */
#include "PictureFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

PictureFile::~PictureFile()
{
    Discard();
}

bool PictureFile::Open(const std::string& path, const std::string& cannotWrite, std::string& error)
{
    Discard();
    if (!fFile.Open(path, cannotWrite, error))
        return false;
    // Set first, so every early return below still leaves the plug-in a path: the file beside the
    // name.
    fPlugInPath = fFile.WrittenPath();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return true;
    const std::string through = "/proc/self/fd/" + std::to_string(ends[1]);
    // Without a usable /proc the path would not reach the pipe, so both ends are closed and the
    // file beside stays.
    if (access(through.c_str(), W_OK) != 0) {
        close(ends[0]);
        close(ends[1]);
        return true;
    }
    fReadEnd = ends[0];
    fWriteEnd = ends[1];
    fReadError = 0;
    try {
        // The thread starts only after fReadEnd and fReadError are set, since it reads them at
        // once.
        fReader = std::thread([this] { TakePicture(); });
    } catch (const std::system_error&) {
        // No thread to take the pipe (memory or threads have run out): the plug-in writes the
        // file beside the name itself, as without /proc.
        close(fReadEnd);
        close(fWriteEnd);
        fReadEnd = -1;
        fWriteEnd = -1;
        return true;
    }
    fPlugInPath = through;
    return true;
}

void PictureFile::TakePicture()
{
    unsigned char buffer[65536];
    for (;;) {
        const ssize_t n = read(fReadEnd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fReadError = errno;
        // 0 is end of file: every write end is closed, the plug-in's own opening of the path
        // included.
        if (n <= 0)
            return;
        if (fReadError != 0)
            continue;
        // The pipe is read to its end whatever happens, or the plug-in would wait on it forever.
        try {
            fBytes.insert(fBytes.end(), buffer, buffer + n);
        } catch (const std::bad_alloc&) {
            fReadError = ENOMEM;
            // The swap frees the memory; clear alone would keep it.
            std::vector<unsigned char>().swap(fBytes);
        }
    }
}

void PictureFile::StopReading()
{
    if (fWriteEnd >= 0)
        close(fWriteEnd);
    fWriteEnd = -1;
    // The join waits for end of file, which comes only once the plug-in has closed its opening of
    // the pipe as well.
    if (fReader.joinable())
        fReader.join();
    if (fReadEnd >= 0)
        close(fReadEnd);
    fReadEnd = -1;
}

bool PictureFile::Commit(std::string& reason)
{
    // Read before StopReading, which sets fWriteEnd to -1.
    const bool piped = fWriteEnd >= 0;
    StopReading();
    if (piped && fReadError != 0) {
        reason = std::strerror(fReadError);
        Discard();
        return false;
    }
    // Without a pipe the plug-in wrote the OutputFile itself: only its commit remains.
    if (piped && !fFile.Write(fBytes.data(), fBytes.size(), reason)) {
        Discard();
        return false;
    }
    fBytes.clear();
    return fFile.Commit(reason);
}

void PictureFile::Discard()
{
    StopReading();
    fBytes.clear();
    fPlugInPath.clear();
    fFile.Discard();
}
