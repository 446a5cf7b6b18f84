/*
 * Loads a VST 2.4 plug-in from a shared library, calls its entry point with the host's callback
 * and checks the effect record it returns, then forwards calls to the effect's dispatcher and
 * parameter functions. Calls from the plug-in arrive in hostCallback. It finds this object through
 * the record's user field, or through a thread-local pointer while the entry point runs, and
 * answer replies to each call and logs it. The rate and block set by setHostSettings before load
 * are sent after effOpen and returned when the plug-in asks. resume and suspend track the
 * plug-in's state so that close can suspend it first.
 */
#include "HostedPlugin.h"

#include "VstMeterRequest.h"
#include "VstOpcodes.h"
#include "VstStructs.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>

namespace {

using EntryFunction = AEffect* (*)(audioMasterCallback);

// The plug-in whose entry point is running: its record is not known yet.
thread_local HostedPlugin* loading = nullptr;

// Room offered for every text: far beyond what the interface lets a plug-in write.
constexpr size_t kTextRoom = 512;

const char* const kHostName = "zk-vst-host";

std::string formatValue(float v)
{
    char text[32];
    // For example 0.5 logs as "0.500000".
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v));
    return text;
}

}  // namespace

HostedPlugin::HostedPlugin() = default;

HostedPlugin::~HostedPlugin()
{
    close();
}

void HostedPlugin::setHostSettings(double rate, int32_t block)
{
    sampleRate = rate;
    blockSize = block;
}

void HostedPlugin::setLog(LogFunction log)
{
    logFunction = std::move(log);
}

void HostedPlugin::setWindowSizer(WindowSizer sizer)
{
    windowSizer = std::move(sizer);
}

bool HostedPlugin::load(const std::string& path, std::string& error)
{
    // Any library already loaded is closed first, so one object hosts at most one plug-in at a
    // time. A name without a slash gets "./" in front because dlopen would otherwise search the
    // library path for it, so "plug.so" opens ./plug.so.
    close();
    // A bare file name is a file here, not a library to search for.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
#ifdef ZK_SANITIZED
    // The leak checker reports at exit: a library unloaded by then leaves frames it cannot name
    // (nor match against its suppressions), so sanitizer builds keep it mapped.
    library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#else
    library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
    if (library == nullptr) {
        const char* reason = dlerror();
        error = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown error");
        return false;
    }
    // VSTPluginMain is tried first and main only when it is absent; entry names whichever one is
    // in use.
    void* symbol = dlsym(library, "VSTPluginMain");
    entry = "VSTPluginMain";
    if (symbol == nullptr) {
        symbol = dlsym(library, "main");
        entry = "main";
    }
    if (symbol == nullptr) {
        error = path + " has no VSTPluginMain or main";
        close();
        return false;
    }
    EntryFunction main = nullptr;
    static_assert(sizeof main == sizeof symbol, "function and data pointers differ");
    // The data pointer from dlsym is copied bit for bit into the function pointer, and the
    // assertion above guarantees the sizes match.
    std::memcpy(&main, &symbol, sizeof main);

    // The record's user field is not set until the entry point returns, so callbacks made during
    // the entry point find this object through loading.
    loading = this;
    AEffect* e = main(&HostedPlugin::hostCallback);
    loading = nullptr;
    if (e == nullptr) {
        error = path + ": the entry point returned no effect";
        close();
        return false;
    }
    // A record with the wrong magic or no dispatcher is refused before anything is dispatched to
    // it.
    if (e->magic != kEffectMagic || e->dispatcher == nullptr) {
        error = path + ": the entry point returned no VST 2.4 effect record";
        close();
        return false;
    }
    aeffect = e;
    aeffect->user = this;
    dispatch(effop::open);
    dispatch(effop::setSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    dispatch(effop::setBlockSize, 0, blockSize);
    return true;
}

void HostedPlugin::close()
{
    if (aeffect != nullptr) {
        // A running plug-in is taken out of processing before effClose.
        if (resumed) {
            suspend();
        }
        aeffect->dispatcher(aeffect, effop::close, 0, 0, nullptr, 0.0f);
        aeffect = nullptr;
    }
    if (library != nullptr) {
        dlclose(library);
        library = nullptr;
    }
    entry.clear();
}

intptr_t HostedPlugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    if (aeffect == nullptr) {
        return 0;
    }
    return aeffect->dispatcher(aeffect, opcode, index, value, ptr, opt);
}

std::string HostedPlugin::text(int32_t opcode, int32_t index, intptr_t value)
{
    char buffer[kTextRoom] = {};
    dispatch(opcode, index, value, buffer, 0.0f);
    // The buffer starts zeroed and its last byte is forced to 0, so a plug-in that writes to the
    // end without a terminator still yields at most 511 characters.
    buffer[kTextRoom - 1] = '\0';
    return buffer;
}

void HostedPlugin::setParameter(int32_t index, float value)
{
    if (aeffect != nullptr && aeffect->setParameter != nullptr) {
        aeffect->setParameter(aeffect, index, value);
    }
}

float HostedPlugin::getParameter(int32_t index)
{
    if (aeffect == nullptr || aeffect->getParameter == nullptr) {
        return 0.0f;
    }
    return aeffect->getParameter(aeffect, index);
}

void HostedPlugin::resume()
{
    // The resumed flag makes repeated calls send effMainsChanged only once per change of state.
    if (aeffect != nullptr && !resumed) {
        dispatch(effop::mainsChanged, 0, 1);
        resumed = true;
    }
}

void HostedPlugin::suspend()
{
    if (aeffect != nullptr && resumed) {
        dispatch(effop::mainsChanged, 0, 0);
        resumed = false;
    }
}

std::vector<float> HostedPlugin::meters()
{
    std::vector<float> values(kMeterHostCapacity, 0.0f);
    const intptr_t count = dispatch(effop::vendorSpecific, kMeterRequest, kMeterHostCapacity, values.data());
    // The answer is the number of meters written. It is clamped to the capacity, and a zero or
    // negative answer gives an empty vector.
    values.resize(count > 0 ? static_cast<size_t>(std::min<intptr_t>(count, kMeterHostCapacity)) : 0);
    return values;
}

intptr_t HostedPlugin::hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                    void* ptr, float opt)
{
    // A null effect, or a record whose user field is not set yet, falls back to the plug-in being
    // loaded.
    HostedPlugin* host = effect != nullptr ? static_cast<HostedPlugin*>(effect->user) : nullptr;
    if (host == nullptr) {
        host = loading;
    }
    if (host == nullptr) {
        // A call from an effect this process did not load: only the version is answered.
        return opcode == hostop::version ? kVstVersion : 0;
    }
    return host->answer(opcode, index, value, ptr, opt);
}

intptr_t HostedPlugin::answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode) {
    case hostop::version:
        return kVstVersion;
    case hostop::automate:
        log("automate " + std::to_string(index) + " = " + formatValue(opt));
        return 0;
    case hostop::beginEdit:
        log("beginEdit " + std::to_string(index));
        return 1;
    case hostop::endEdit:
        log("endEdit " + std::to_string(index));
        return 1;
    case hostop::ioChanged:
        log("ioChanged" + (aeffect != nullptr ? " (initialDelay " + std::to_string(aeffect->initialDelay) + ")"
                                              : std::string()));
        return 1;
    case hostop::sizeWindow: {
        // The width comes in index and the height in value. A negative height, one that does not
        // fit int32_t, or a missing sizer turns the request into a refusal, answered with 0.
        const bool resized = windowSizer && value >= 0 && value <= INT32_MAX && windowSizer(index, static_cast<int32_t>(value));
        log("sizeWindow " + std::to_string(index) + " x " + std::to_string(value) +
            (resized ? " (window resized)" : windowSizer ? " (declined)" : " (no window)"));
        return resized ? 1 : 0;
    }
    case hostop::updateDisplay:
        log("updateDisplay");
        return 1;
    case hostop::getSampleRate:
        return static_cast<intptr_t>(sampleRate);
    case hostop::getBlockSize:
        return blockSize;
    case hostop::getVendorString:
    case hostop::getProductString:
        if (ptr != nullptr) {
            // Writes at most vstlen::vendor characters plus the terminator, for the vendor string
            // and the product string alike.
            std::snprintf(static_cast<char*>(ptr), vstlen::vendor + 1, "%s", kHostName);
            return 1;
        }
        return 0;
    case hostop::getVendorVersion:
        return 1;
    case hostop::canDo: {
        if (ptr == nullptr) {
            return 0;
        }
        // Reads at most 256 bytes of the plug-in's text. Only startStopProcess is claimed (1), and
        // everything else is denied (-1).
        const std::string what(static_cast<const char*>(ptr), strnlen(static_cast<const char*>(ptr), 256));
        const intptr_t yes = what == "startStopProcess" ? 1 : -1;
        log("canDo \"" + what + "\" -> " + std::to_string(yes));
        return yes;
    }
    default:
        return 0;
    }
}

void HostedPlugin::log(const std::string& line)
{
    // The lock lets only one call reach the log function at a time.
    std::lock_guard<std::mutex> lock(logMutex);
    if (logFunction) {
        logFunction(line);
    }
}
