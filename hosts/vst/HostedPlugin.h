#pragma once

// One VST 2.4 plug-in loaded the way a host loads it: the library opened with dlopen, its
// entry point (VSTPluginMain, else "main") called with this host's callback, and from then on
// only the binary interface (the AEffect record and its dispatcher). Knows nothing else of
// the plug-in.
//
// The host callback answers version 2400, the sample rate and block size set here, canDo
// "startStopProcess", and logs automation, begin/end edit, I/O changes, window-size and
// display requests and canDo questions through the log function. Window-size requests are
// honoured while a window sizer is set (an open editor in a window of the host).

#include "AEffect.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class HostedPlugin {
public:
    using LogFunction = std::function<void(const std::string&)>;

    HostedPlugin();
    ~HostedPlugin();   // closes the plug-in and unloads the library

    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    // Rate and block size the callback reports and `open` sends to the plug-in.
    void setHostSettings(double sampleRate, int32_t blockSize);
    void setLog(LogFunction log);
    // Answers the plug-in's window-size requests while set (true: the window was resized);
    // without one they are declined.
    using WindowSizer = std::function<bool(int32_t width, int32_t height)>;
    void setWindowSizer(WindowSizer sizer);

    // Loads the library, calls its entry point, checks the record and sends open, the sample
    // rate and the block size. False with a message when any step fails.
    bool load(const std::string& path, std::string& error);
    void close();

    AEffect* effect() const { return aeffect; }
    const std::string& entryName() const { return entry; }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    // A text request (names, labels, displays, strings) into a zeroed buffer much larger than
    // the interface's limits; the text up to its terminator.
    std::string text(int32_t opcode, int32_t index = 0, intptr_t value = 0);

    void setParameter(int32_t index, float value);
    float getParameter(int32_t index);

    void resume();
    void suspend();
    bool isResumed() const { return resumed; }

    // The meter values the plug-in answers to the meter request; empty when it offers none.
    std::vector<float> meters();

    static intptr_t hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                 void* ptr, float opt);

private:
    intptr_t answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    void log(const std::string& line);

    void* library = nullptr;
    AEffect* aeffect = nullptr;
    std::string entry;
    bool resumed = false;
    double sampleRate = 44100.0;
    int32_t blockSize = 512;
    LogFunction logFunction;
    WindowSizer windowSizer;
    std::mutex logMutex;
};
