#pragma once

// Running a program as a shell command line and reading what it says.

#include <string>

struct CommandResult {
    int status = -1;       // exit status, -1 when it did not exit normally
    std::string output;    // stdout and stderr
};

CommandResult runCommand(const std::string& command);

std::string quoteArg(const std::string& s);
