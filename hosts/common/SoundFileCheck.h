#pragma once
#include <sndfile.h>

#include <cstdint>
#include <string>

// The checks both hosts make of an input sound file, with the same messages.

// False with a message when the file's sample rate lies outside the rates the host's --rate
// takes (lowest to highest).
bool CheckFileRate(const std::string& path, int64_t rate, int lowest, int highest, std::string& error);

// For a file libsndfile did not open: false with CheckFileRate's message when the rate its header
// gives lies outside lowest to highest (libsndfile refuses a rate of 0 or beyond an int without
// naming it); true, leaving error as it is, otherwise.
bool CheckHeaderRate(const std::string& path, int lowest, int highest, std::string& error);

// False with a message when fewer frames were read than the file declares. libsndfile reads a
// file whose samples end before its header says (WAV, W64, AIFF, AU, CAF and most others) as far
// as they go and says nothing, so the header is read here: the frames it counts, or its bytes
// of samples (for a sample format without a fixed frame size, bytes are compared).
bool CheckFramesRead(SNDFILE* file, const SF_INFO& info, sf_count_t framesRead, const std::string& path,
                     std::string& error);

// False with a message when a header declares less than one frame of samples (or none) yet
// samples follow them that start no further chunk (a header left unfinished): libsndfile would
// read no frame and say nothing.
bool CheckSamplesAfterData(const SF_INFO& info, const std::string& path, std::string& error);
