#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool FlushStandardOutput(std::string& reason)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && std::ferror(stdout) == 0)
        return true;
    // A stream that failed before keeps its error; the flush may then have nothing to say.
    reason = errno != 0 ? std::strerror(errno) : "write error";
    return false;
}
