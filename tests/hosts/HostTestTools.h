#pragma once

#include "AudioBuffer.h"
#include "Commands.h"

#include <cstdint>
#include <string>
#include <vector>

// A file name in the tests' output folder.
std::string outputPath(const std::string& name);

// The third-party plug-in of the tests, or "" when lsp-plugins-vst is not installed.
std::string lspPlugin(const char* name);

// The bytes of a 16-bit PCM WAV file whose data chunk declares `declared` frames and holds
// `present` (a quiet ramp), followed by `after`; the RIFF size counts all of it.
std::vector<unsigned char> pcmWavBytes(uint32_t rate, uint32_t channels, uint32_t declared, uint32_t present,
                                       const std::vector<unsigned char>& after = {});

// Where an ID (its characters) first lies in a file's bytes, from `from`; bytes.size() when
// nowhere.
size_t findBytes(const std::vector<unsigned char>& bytes, const char* id, size_t from = 0);

// A file's bytes (none when it cannot be read).
std::vector<unsigned char> readBytes(const std::string& path);

// A file of exactly these bytes.
void writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
