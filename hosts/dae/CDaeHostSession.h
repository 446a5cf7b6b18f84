#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CEffectProcessRTAS.h"
#include "HostAudio.h"

// One RTAS process as a DAE host holds it. Host changes arrive at the process as the library
// delivers them (UpdateControlValue); touches and releases go out as the plug-in's requests and
// come back at the next token idle, which the session runs after every step, as a host's idle.
class CDaeHostSession {
public:
    // Sets the host's rate and block size, creates the process and lets the library
    // initialise it.
    CDaeHostSession(bool stereo, int32_t sampleRate, int32_t variableQuantum);
    ~CDaeHostSession();

    bool IsStereo() const { return fStereo; }
    int Channels() const { return fStereo ? 2 : 1; }
    int32_t SampleRate() const { return fSampleRate; }
    CEffectProcessRTAS& Process() { return *fProcess; }

    // A control by index ("12") or four-character ID ("rHpF"); 0 when there is none.
    int32_t FindControl(const std::string& name) const;
    // "on", "off", "norm:X" (normalised), "item:N" (list position) or a host value.
    bool ParseValue(int32_t index, const std::string& text, int32_t* value, std::string& error) const;

    void ListControls(std::ostream& out, const std::vector<int32_t>& rooms);
    void PrintControl(std::ostream& out, int32_t index);
    int32_t SetControl(int32_t index, int32_t value);
    int32_t Touch(int32_t index);
    int32_t Release(int32_t index);
    void Idle();

    // Runs the audio through the process in blocks of the host's maximum quantum, with the
    // token idle after each block and the meters polled as a host's display does.
    void Render(const HostAudio& in, HostAudio& out);
    void PrintMeters(std::ostream& out);
    void PrintDelay(std::ostream& out);

    // The controls chunk as the host stores it: header and data in one block.
    std::vector<unsigned char> SaveChunk();
    int32_t RestoreChunk(std::vector<unsigned char>& chunk);
    bool CompareChunk(std::vector<unsigned char>& chunk);

private:
    bool fStereo;
    int32_t fSampleRate;
    std::unique_ptr<CEffectProcessRTAS> fProcess;
};
