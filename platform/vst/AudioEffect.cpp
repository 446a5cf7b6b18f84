/*
 * Connects a host to the effect through the AEffect record built in the constructor, whose
 * function slots point at static entries that recover the instance from the record's object field.
 * The entries check their arguments, and the dispatcher checks each request before turning it into
 * a virtual call that subclasses override. processChecked validates each audio block and may cut
 * it into slices no longer than the block size stored at the last resume. callHost is the single
 * path back to the host and passes the record as the sender. The static helpers build short value
 * texts without locale, using formatFixed.
 */
#include "AudioEffect.h"

#include "AEffEditor.h"
#include "VstOpcodes.h"
#include "VstStrings.h"
#include "VstStructs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// Blocks with more channels than this are passed on whole, never sliced.
constexpr int32_t kMaxSliceChannels = 64;

// The widest value text the helpers produce.
constexpr int32_t kMaxNumberWidth = 8;

// Recovers the instance through the object field that the constructor sets to this; a null record
// gives null, so each static entry can drop the call.
AudioEffect* effectOf(AEffect* e)
{
    return e != nullptr ? static_cast<AudioEffect*>(e->object) : nullptr;
}

// Changes only the one bit, e.g. flags 0b0101, flag 0b0100 and state false give 0b0001.
void setFlag(int32_t& flags, int32_t flag, bool state)
{
    flags = state ? (flags | flag) : (flags & ~flag);
}

// Fixed-point text of v with the given decimals, without locale; "" when it cannot be made.
// A rounded zero loses its sign.
int32_t formatFixed(double v, int decimals, char* out, int32_t size)
{
    // to_chars gets size - 1 bytes, so one byte is always left for the terminator written at
    // r.ptr.
    const auto r = std::to_chars(out, out + size - 1, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) {
        out[0] = '\0';
        return 0;
    }
    *r.ptr = '\0';
    int32_t length = static_cast<int32_t>(r.ptr - out);
    // A text that is only a minus sign followed by zeros and a point loses the sign: -0.001 with 2
    // decimals gives "-0.00" (length 5, strspn 4), and the memmove of 5 bytes, terminator
    // included, leaves "0.00".
    if (out[0] == '-' && std::strspn(out + 1, "0.") == static_cast<size_t>(length - 1)) {
        std::memmove(out, out + 1, static_cast<size_t>(length));
        --length;
    }
    return length;
}

}  // namespace

// Negative counts become 0, so the range checks in the dispatcher and the entries then reject
// every index.
AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : audioMaster(audioMaster),
      numPrograms(std::max<int32_t>(numPrograms, 0)),
      numParams(std::max<int32_t>(numParams, 0))
{
    // Clearing the whole record first leaves every field not set below at zero, including flags,
    // uniqueID and initialDelay.
    std::memset(&aeffect, 0, sizeof aeffect);
    aeffect.magic = kEffectMagic;
    aeffect.dispatcher = &AudioEffect::dispatchEntry;
    aeffect.process = &AudioEffect::accumulateEntry;
    aeffect.setParameter = &AudioEffect::setParameterEntry;
    aeffect.getParameter = &AudioEffect::getParameterEntry;
    aeffect.numPrograms = this->numPrograms;
    aeffect.numParams = this->numParams;
    aeffect.numInputs = 2;
    aeffect.numOutputs = 2;
    aeffect.ioRatio = 1.0f;
    // effectOf reads this field to find the instance in every static entry, so it must hold this
    // for as long as the host keeps the record.
    aeffect.object = this;
    aeffect.version = 1;
    aeffect.processReplacing = &AudioEffect::processEntry;
    aeffect.processDoubleReplacing = &AudioEffect::processDoubleEntry;
}

AudioEffect::~AudioEffect()
{
    delete editor;
    editor = nullptr;
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // The same pointer is read as text, as an ERect** or as a chunk pointer depending on the
    // opcode, so each case checks it for null before use.
    char* text = static_cast<char*>(ptr);
    const bool parameterExists = index >= 0 && index < numParams;
    switch (opcode) {
    case effop::open:
        open();
        return 0;
    case effop::close:
        close();
        // The object is gone after this line, so the case returns a constant and touches no
        // member.
        delete this;
        return 1;
    case effop::setProgram:
        // value is an intptr_t, so it is checked against the program range before it is narrowed;
        // an out-of-range program is ignored and 0 is still answered.
        if (value >= 0 && value < numPrograms) {
            setProgram(static_cast<int32_t>(value));
        }
        return 0;
    case effop::getProgram:
        return getProgram();
    case effop::setProgramName:
        if (text != nullptr) {
            setProgramName(text);
        }
        return 0;
    case effop::getProgramName:
        if (text != nullptr) {
            text[0] = '\0';
            getProgramName(text);
        }
        return 0;
    case effop::getParamLabel:
    case effop::getParamDisplay:
    case effop::getParamName:
        if (text == nullptr) {
            return 0;
        }
        // The buffer is cleared even for an index that does not exist, so the host then reads an
        // empty text.
        text[0] = '\0';
        if (parameterExists) {
            if (opcode == effop::getParamLabel) {
                getParameterLabel(index, text);
            } else if (opcode == effop::getParamDisplay) {
                getParameterDisplay(index, text);
            } else {
                getParameterName(index, text);
            }
        }
        return 0;
    case effop::setSampleRate:
        if (std::isfinite(opt) && opt > 0.0f) {
            setSampleRate(opt);
        }
        return 0;
    case effop::setBlockSize:
        // The upper bound matters where intptr_t is 64 bits: 4294967296 would otherwise narrow to
        // 0.
        if (value > 0 && value <= std::numeric_limits<int32_t>::max()) {
            setBlockSize(static_cast<int32_t>(value));
        }
        return 0;
    case effop::mainsChanged:
        if (value != 0) {
            // The block size is stored before resume() runs, so every block processed after this
            // resume is sliced to the size that was in force when the effect prepared for it.
            resumedBlockSize.store(getBlockSize(), std::memory_order_relaxed);
            resume();
        } else {
            suspend();
        }
        return 0;
    case effop::editGetRect: {
        if (ptr == nullptr) {
            return 0;
        }
        ERect** rect = static_cast<ERect**>(ptr);
        *rect = nullptr;
        return editor != nullptr && editor->getRect(rect) && *rect != nullptr ? 1 : 0;
    }
    case effop::editOpen:
        if (editor == nullptr || ptr == nullptr || !editor->open(ptr)) {
            return 0;
        }
        // An editor that could not show itself in the host's window leaves nothing open.
        if (!editor->isOpen()) {
            editor->close();
            return 0;
        }
        return 1;
    case effop::editClose:
        if (editor == nullptr) {
            return 0;
        }
        editor->close();
        return 1;
    case effop::editIdle:
        if (editor == nullptr) {
            return 0;
        }
        editor->idle();
        return 1;
    case effop::getChunk: {
        if (ptr == nullptr) {
            return 0;
        }
        void** data = static_cast<void**>(ptr);
        *data = nullptr;
        return std::max<int32_t>(getChunk(data, index != 0), 0);
    }
    case effop::setChunk:
        // The size must be positive and must fit an int32_t, so a zero-length or oversized chunk
        // never reaches setChunk.
        if (ptr == nullptr || value <= 0 || value > std::numeric_limits<int32_t>::max()) {
            return 0;
        }
        return setChunk(ptr, static_cast<int32_t>(value), index != 0);
    default:
        return 0;
    }
}

void AudioEffect::setSampleRate(float newRate)
{
    sampleRate.store(newRate, std::memory_order_relaxed);
}

void AudioEffect::setBlockSize(int32_t newBlockSize)
{
    blockSize.store(newBlockSize, std::memory_order_relaxed);
}

void AudioEffect::processDoubleReplacing(double**, double**, int32_t) {}

void AudioEffect::setParameter(int32_t, float) {}

float AudioEffect::getParameter(int32_t)
{
    return 0.0f;
}

void AudioEffect::setParameterAutomated(int32_t index, float value)
{
    setParameter(index, value);
    // Indices the host does not know (an editor's own controls) are not reported to it.
    if (index >= 0 && index < numParams) {
        callHost(hostop::automate, index, 0, nullptr, value);
    }
}

int32_t AudioEffect::getProgram()
{
    return curProgram;
}

void AudioEffect::setProgram(int32_t program)
{
    curProgram = program;
}

void AudioEffect::setProgramName(char*) {}

void AudioEffect::getProgramName(char*) {}

void AudioEffect::getParameterLabel(int32_t, char*) {}

void AudioEffect::getParameterDisplay(int32_t, char*) {}

void AudioEffect::getParameterName(int32_t, char*) {}

int32_t AudioEffect::getChunk(void**, bool)
{
    return 0;
}

int32_t AudioEffect::setChunk(void*, int32_t, bool)
{
    return 0;
}

bool AudioEffect::beginEdit(int32_t index)
{
    // An index outside the parameters is refused without asking the host.
    if (index < 0 || index >= numParams) {
        return false;
    }
    return callHost(hostop::beginEdit, index, 0, nullptr, 0.0f) != 0;
}

bool AudioEffect::endEdit(int32_t index)
{
    if (index < 0 || index >= numParams) {
        return false;
    }
    return callHost(hostop::endEdit, index, 0, nullptr, 0.0f) != 0;
}

void AudioEffect::setUniqueID(int32_t id)
{
    aeffect.uniqueID = id;
}

void AudioEffect::setNumInputs(int32_t inputs)
{
    aeffect.numInputs = inputs;
}

void AudioEffect::setNumOutputs(int32_t outputs)
{
    aeffect.numOutputs = outputs;
}

void AudioEffect::setInitialDelay(int32_t delay)
{
    aeffect.initialDelay = delay;
}

void AudioEffect::canProcessReplacing(bool state)
{
    setFlag(aeffect.flags, effflags::canReplacing, state);
}

void AudioEffect::canDoubleReplacing(bool state)
{
    setFlag(aeffect.flags, effflags::canDoubleReplacing, state);
}

void AudioEffect::programsAreChunks(bool state)
{
    setFlag(aeffect.flags, effflags::programChunks, state);
}

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    // The hasEditor flag follows the pointer, so the host is told about an editor exactly when one
    // is set.
    editor = newEditor;
    setFlag(aeffect.flags, effflags::hasEditor, newEditor != nullptr);
}

intptr_t AudioEffect::getMasterVersion()
{
    return callHost(hostop::version, 0, 0, nullptr, 0.0f);
}

intptr_t AudioEffect::getCurrentUniqueId()
{
    return callHost(hostop::currentId, 0, 0, nullptr, 0.0f);
}

void AudioEffect::masterIdle()
{
    callHost(hostop::idle, 0, 0, nullptr, 0.0f);
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // Without a callback every host query answers 0, which the callers read as a refusal or as
    // unknown.
    if (audioMaster == nullptr) {
        return 0;
    }
    return audioMaster(&aeffect, opcode, index, value, ptr, opt);
}

void AudioEffect::float2string(float value, char* text, int32_t maxLen)
{
    if (text == nullptr || maxLen < 0) {
        return;
    }
    // width is at most 8, the widest text tried; maxLen still bounds the final copy.
    const int32_t width = std::min(maxLen, kMaxNumberWidth);
    const double v = value;
    // The "Huge!" default remains for infinities and for finite values whose integer part fits no
    // width.
    char number[64] = "Huge!";
    if (std::isnan(v)) {
        std::strcpy(number, "NaN");
    } else if (std::isfinite(v)) {
        char candidate[64];
        // The loop tries the most decimals first and stops at the first text that fits: for -12
        // with width 8, 6 decimals give 10 characters and 5 give 9, while 4 give "-12.0000" of 8,
        // which is kept.
        for (int decimals = std::max(width - 2, 0); decimals >= 0; --decimals) {
            const int32_t length = formatFixed(v, decimals, candidate, sizeof candidate);
            if (length > 0 && length <= width) {
                std::memcpy(number, candidate, static_cast<size_t>(length) + 1);
                break;
            }
        }
    }
    vst_strncpy(text, number, maxLen);
}

void AudioEffect::dB2string(float value, char* text, int32_t maxLen)
{
    if (text == nullptr || maxLen < 0) {
        return;
    }
    if (value <= 0.0f) {
        vst_strncpy(text, "-oo", maxLen);
        return;
    }
    float2string(static_cast<float>(20.0 * std::log10(static_cast<double>(value))), text, maxLen);
}

void AudioEffect::int2string(int32_t value, char* text, int32_t maxLen)
{
    if (text == nullptr || maxLen < 0) {
        return;
    }
    const int32_t width = std::min(maxLen, kMaxNumberWidth);
    char number[16];
    // Sixteen bytes hold any int32_t in decimal (at most 11 characters) plus the terminator, so
    // the conversion cannot fail here.
    const auto r = std::to_chars(number, number + sizeof number - 1, value);
    *r.ptr = '\0';
    // "-42" has 3 characters, so it is kept for width 3 or more and replaced by "Huge!" for a
    // width of 2.
    vst_strncpy(text, r.ptr - number <= width ? number : "Huge!", maxLen);
}

template <typename Sample>
void AudioEffect::processChecked(Sample** inputs, Sample** outputs, int32_t sampleFrames)
{
    // The channel counts are read from the record at each block, so they follow setNumInputs and
    // setNumOutputs.
    const int32_t numIn = aeffect.numInputs;
    const int32_t numOut = aeffect.numOutputs;
    if (sampleFrames <= 0 || (numIn > 0 && inputs == nullptr) || (numOut > 0 && outputs == nullptr)) {
        return;
    }
    // A single missing channel buffer drops the whole block, so processReplacing never sees a null
    // channel.
    for (int32_t c = 0; c < numIn; ++c) {
        if (inputs[c] == nullptr) {
            return;
        }
    }
    for (int32_t c = 0; c < numOut; ++c) {
        if (outputs[c] == nullptr) {
            return;
        }
    }
    auto run = [this](Sample** in, Sample** out, int32_t frames) {
        if constexpr (std::is_same_v<Sample, double>) {
            processDoubleReplacing(in, out, frames);
        } else {
            processReplacing(in, out, frames);
        }
    };
    // With 512 stored at resume, a block of 1200 frames runs as slices of 512, 512 and 176, each
    // offset by the frames already done.
    const int32_t slice = resumedBlockSize.load(std::memory_order_relaxed);
    // The stack arrays hold only kMaxSliceChannels pointers, so blocks with more channels are run
    // whole.
    if (slice <= 0 || sampleFrames <= slice || numIn > kMaxSliceChannels || numOut > kMaxSliceChannels) {
        run(inputs, outputs, sampleFrames);
        return;
    }
    // The effect sized its buffers for `slice` frames at resume: never hand it more.
    Sample* in[kMaxSliceChannels];
    Sample* out[kMaxSliceChannels];
    for (int32_t done = 0; done < sampleFrames;) {
        const int32_t frames = std::min(slice, sampleFrames - done);
        for (int32_t c = 0; c < numIn; ++c) {
            in[c] = inputs[c] + done;
        }
        for (int32_t c = 0; c < numOut; ++c) {
            out[c] = outputs[c] + done;
        }
        // With no channels on a side, the host's own array (possibly null) is passed on unchanged.
        run(numIn > 0 ? in : inputs, numOut > 0 ? out : outputs, frames);
        done += frames;
    }
}

intptr_t AudioEffect::dispatchEntry(AEffect* e, int32_t opcode, int32_t index, intptr_t value,
                                    void* ptr, float opt)
{
    AudioEffect* fx = effectOf(e);
    // An exception (memory running out in the editor, say) ends at the interface: a host of
    // another language or runtime cannot take it, so the request fails instead.
    try {
        return fx != nullptr ? fx->dispatcher(opcode, index, value, ptr, opt) : 0;
    } catch (...) {
        return 0;
    }
}

// The accumulating entry of older hosts is not offered: it adds nothing to the outputs.
void AudioEffect::accumulateEntry(AEffect*, float**, float**, int32_t) {}

void AudioEffect::processEntry(AEffect* e, float** inputs, float** outputs, int32_t frames)
{
    // Both entries share processChecked; only the run lambda picks the float or double override.
    if (AudioEffect* fx = effectOf(e)) {
        fx->processChecked(inputs, outputs, frames);
    }
}

void AudioEffect::processDoubleEntry(AEffect* e, double** inputs, double** outputs, int32_t frames)
{
    if (AudioEffect* fx = effectOf(e)) {
        fx->processChecked(inputs, outputs, frames);
    }
}

void AudioEffect::setParameterEntry(AEffect* e, int32_t index, float value)
{
    AudioEffect* fx = effectOf(e);
    // Parameter writes from the host reach the override only for existing indices; others are
    // dropped silently.
    if (fx != nullptr && index >= 0 && index < fx->numParams) {
        fx->setParameter(index, value);
    }
}

float AudioEffect::getParameterEntry(AEffect* e, int32_t index)
{
    AudioEffect* fx = effectOf(e);
    // Reads of indices that do not exist answer 0.0 without calling the override.
    if (fx == nullptr || index < 0 || index >= fx->numParams) {
        return 0.0f;
    }
    return fx->getParameter(index);
}
