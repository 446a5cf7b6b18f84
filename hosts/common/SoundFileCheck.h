#pragma once
#include <sndfile.h>

#include <string>

// The checks both hosts make of an input sound file, with the same messages.

// False with a message when the file's sample rate lies outside the rates the host's --rate
// takes (lowest to highest).
bool CheckFileRate(const std::string& path, int rate, int lowest, int highest, std::string& error);

// False with a message when fewer frames were read than the file declares. libsndfile reads a WAV
// file whose data chunk is shorter than its size field as far as it goes and says nothing, so the
// size field is read here (for the sample formats with a fixed frame size).
bool CheckFramesRead(SNDFILE* file, const SF_INFO& info, sf_count_t framesRead, const std::string& path,
                     std::string& error);
