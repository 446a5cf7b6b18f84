#pragma once
#include <cstdint>
#include <vector>

#include "DAEPlugInInterface.h"

// A DAE host that keeps every token a process sends it, as it receives them, and answers each
// with `answer`; it makes no DSP instances.
class RecordingTokenHost : public IDAEHost {
public:
    explicit RecordingTokenHost(int32_t answer = kDAENoError) : answer(answer) {}
    int32_t GetSampleRate() override { return 44100; }
    bool GetVariableRTASQuantum(int32_t*) override { return false; }
    IDAEDSPMemory* NewDSPInstance(OSType, const DAEGenusInfo&) override { return nullptr; }
    void DeleteDSPInstance(IDAEDSPMemory*) override {}
    int32_t DispatchToken(const void* token, int32_t length) override
    {
        const auto* bytes = static_cast<const unsigned char*>(token);
        tokens.emplace_back(bytes, bytes + length);
        return answer;
    }
    std::vector<std::vector<unsigned char>> tokens;
    int32_t answer;
};
