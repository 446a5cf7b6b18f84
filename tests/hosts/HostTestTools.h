#pragma once

#include "AudioBuffer.h"
#include "Commands.h"

#include <string>

// A file name in the tests' output folder.
std::string outputPath(const std::string& name);

// The third-party plug-in of the tests, or "" when lsp-plugins-vst is not installed.
std::string lspPlugin(const char* name);
