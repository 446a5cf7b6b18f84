#pragma once

#include "AudioBuffer.h"

#include <string>

struct CommandResult {
    int status = -1;       // exit status, -1 when it did not exit normally
    std::string output;    // stdout and stderr
};

CommandResult runCommand(const std::string& command);

// A file name in the tests' output folder.
std::string outputPath(const std::string& name);

std::string quoteArg(const std::string& s);

// The third-party plug-in of the tests, or "" when lsp-plugins-vst is not installed.
std::string lspPlugin(const char* name);
