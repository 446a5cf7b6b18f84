/*
 * Runs a shell command through popen with stderr merged into stdout, collecting all output and the
 * exit status; quoteArg wraps text in single quotes for such a command line.
 */
#include "Commands.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

CommandResult runCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        // If popen fails, the result keeps status -1 and empty output.
        return result;
    }
    std::array<char, 4096> chunk;
    size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        result.output.append(chunk.data(), n);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoteArg(const std::string& s)
{
    std::string quoted = "'";
    for (char c : s) {
        // An embedded quote becomes '\'' (close, escaped quote, reopen), so it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
