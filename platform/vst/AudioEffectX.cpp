/*
 * Extends the base dispatcher with the later VST 2.4 requests: each known opcode is checked and
 * forwarded to a virtual method, and any other opcode falls through to AudioEffect::dispatcher, so
 * the base checks still apply there. Host values wider than int32_t are saturated by clampToInt32
 * before narrowing. Two vendor indices are answered here: the meter request calls getMeterValues
 * with the host's capacity, and the picture request reaches the editor only when it is an
 * EditorPictureWriter. Outgoing calls use callHost from the base, and the flag setters change bits
 * of the shared record that getPlugCategory and setProcessPrecision read.
 */
#include "AudioEffectX.h"

#include "AEffEditor.h"
#include "VstEditorPictureRequest.h"
#include "VstMeterRequest.h"
#include "VstOpcodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Saturates instead of truncating: 5000000000 becomes 2147483647 and -5000000000 becomes
// -2147483648.
int32_t clampToInt32(intptr_t value)
{
    return static_cast<int32_t>(std::clamp<intptr_t>(value, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : AudioEffect(audioMaster, numPrograms, numParams)
{
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    char* text = static_cast<char*>(ptr);
    const bool parameterExists = index >= 0 && index < numParams;
    switch (opcode) {
    case effop::processEvents:
        return ptr != nullptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effop::canBeAutomated:
        // An index outside the parameters answers 0 without asking the override.
        return parameterExists && canParameterBeAutomated(index) ? 1 : 0;
    case effop::string2parameter:
        return parameterExists && text != nullptr && string2parameter(index, text) ? 1 : 0;
    case effop::getProgramNameIndexed:
        if (text == nullptr) {
            return 0;
        }
        text[0] = '\0';
        // Here index is the program, and value carries the category passed as the first argument;
        // the buffer is cleared before the range check, so an unknown program also leaves an empty
        // text.
        return index >= 0 && index < numPrograms &&
                       getProgramNameIndexed(clampToInt32(value), index, text)
                   ? 1
                   : 0;
    case effop::getInputProperties:
    case effop::getOutputProperties: {
        // The pin count is read from the record at request time, so it follows setNumInputs and
        // setNumOutputs.
        const int32_t pins = opcode == effop::getInputProperties ? aeffect.numInputs : aeffect.numOutputs;
        if (ptr == nullptr || index < 0 || index >= pins) {
            return 0;
        }
        auto* properties = static_cast<VstPinProperties*>(ptr);
        // The record is zeroed before the override fills it, so fields it leaves alone reach the
        // host as 0.
        std::memset(properties, 0, sizeof *properties);
        const bool known = opcode == effop::getInputProperties ? getInputProperties(index, properties)
                                                                : getOutputProperties(index, properties);
        return known ? 1 : 0;
    }
    case effop::getPlugCategory:
        return getPlugCategory();
    case effop::setBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effop::getEffectName:
    case effop::getVendorString:
    case effop::getProductString: {
        if (text == nullptr) {
            return 0;
        }
        text[0] = '\0';
        bool known = false;
        if (opcode == effop::getEffectName) {
            known = getEffectName(text);
        } else if (opcode == effop::getVendorString) {
            known = getVendorString(text);
        } else {
            known = getProductString(text);
        }
        return known ? 1 : 0;
    }
    case effop::getVendorVersion:
        return getVendorVersion();
    case effop::vendorSpecific:
        if (index == kMeterRequest) {
            if (ptr == nullptr || value <= 0) {
                return 0;
            }
            const int32_t capacity = clampToInt32(value);
            // The answer is held to 0..capacity whatever the override returns: with capacity 8, a
            // return of 12 becomes 8 and -1 becomes 0.
            return std::clamp(getMeterValues(static_cast<float*>(ptr), capacity), 0, capacity);
        }
        if (index == kEditorPictureRequest) {
            // Only an editor that also derives from EditorPictureWriter can answer; any other
            // editor, or none, gives 0.
            auto* writer = dynamic_cast<EditorPictureWriter*>(editor);
            return ptr != nullptr && writer != nullptr && writer->writeEditorPicture(static_cast<const char*>(ptr)) ? 1 : 0;
        }
        // Any other vendor index goes to the override with its arguments unchanged.
        return vendorSpecific(index, value, ptr, opt);
    case effop::canDo:
        return text != nullptr ? canDo(text) : 0;
    case effop::getTailSize:
        return getTailSize();
    case effop::getParameterProperties: {
        if (ptr == nullptr || !parameterExists) {
            return 0;
        }
        auto* properties = static_cast<VstParameterProperties*>(ptr);
        std::memset(properties, 0, sizeof *properties);
        return getParameterProperties(index, properties) ? 1 : 0;
    }
    case effop::getVstVersion:
        return getVstVersion();
    case effop::editKeyDown:
    case effop::editKeyUp: {
        if (editor == nullptr) {
            return 0;
        }
        VstKeyCode key{};
        // index carries the character, value the virtual key and opt the modifiers.
        key.character = index;
        // The virtual key is held to a byte: 300 becomes 255 and -1 becomes 0.
        key.virt = static_cast<unsigned char>(std::clamp<intptr_t>(value, 0, 255));
        // NaN or an infinity gives no modifiers; a finite value is clamped and then truncated, so
        // 3.7 becomes 3.
        key.modifier = std::isfinite(opt) ? static_cast<unsigned char>(std::clamp(opt, 0.0f, 255.0f)) : 0;
        const bool taken = opcode == effop::editKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
        return taken ? 1 : 0;
    }
    case effop::setEditKnobMode:
        return editor != nullptr && editor->setKnobMode(clampToInt32(value)) ? 1 : 0;
    case effop::startProcess:
        return startProcess();
    case effop::stopProcess:
        return stopProcess();
    case effop::setProcessPrecision:
        return setProcessPrecision(clampToInt32(value)) ? 1 : 0;
    default:
        // The base dispatcher handles the first-generation opcodes, close included, so no member
        // is touched here after it returns.
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

int32_t AudioEffectX::processEvents(VstEvents*)
{
    return 0;
}

bool AudioEffectX::canParameterBeAutomated(int32_t)
{
    return true;
}

bool AudioEffectX::string2parameter(int32_t, char*)
{
    return false;
}

bool AudioEffectX::getProgramNameIndexed(int32_t, int32_t, char*)
{
    return false;
}

bool AudioEffectX::getInputProperties(int32_t, VstPinProperties*)
{
    return false;
}

bool AudioEffectX::getOutputProperties(int32_t, VstPinProperties*)
{
    return false;
}

int32_t AudioEffectX::getPlugCategory()
{
    // The category follows the isSynth bit of the record, so calling isSynth(true) is enough to
    // report a synth.
    return (aeffect.flags & effflags::isSynth) != 0 ? plugcategory::synth : plugcategory::effect;
}

bool AudioEffectX::setBypass(bool)
{
    return false;
}

bool AudioEffectX::getEffectName(char*)
{
    return false;
}

bool AudioEffectX::getVendorString(char*)
{
    return false;
}

bool AudioEffectX::getProductString(char*)
{
    return false;
}

int32_t AudioEffectX::getVendorVersion()
{
    return 0;
}

intptr_t AudioEffectX::vendorSpecific(int32_t, intptr_t, void*, float)
{
    return 0;
}

int32_t AudioEffectX::canDo(char*)
{
    return 0;
}

int32_t AudioEffectX::getTailSize()
{
    return 0;
}

bool AudioEffectX::getParameterProperties(int32_t, VstParameterProperties*)
{
    return false;
}

int32_t AudioEffectX::getVstVersion()
{
    return kVstVersion;
}

int32_t AudioEffectX::startProcess()
{
    return 0;
}

int32_t AudioEffectX::stopProcess()
{
    return 0;
}

bool AudioEffectX::setProcessPrecision(int32_t mode)
{
    // Only a precision whose processing flag the record declares is accepted, so
    // canProcessReplacing and canDoubleReplacing must be set before the host asks.
    if (mode == precision::single) {
        return (aeffect.flags & effflags::canReplacing) != 0;
    }
    if (mode == precision::dual) {
        return (aeffect.flags & effflags::canDoubleReplacing) != 0;
    }
    return false;
}

int32_t AudioEffectX::getMeterValues(float*, int32_t)
{
    return 0;
}

bool AudioEffectX::ioChanged()
{
    return callHost(hostop::ioChanged, 0, 0, nullptr, 0.0f) != 0;
}

bool AudioEffectX::sizeWindow(int32_t width, int32_t height)
{
    return callHost(hostop::sizeWindow, width, height, nullptr, 0.0f) != 0;
}

bool AudioEffectX::updateDisplay()
{
    return callHost(hostop::updateDisplay, 0, 0, nullptr, 0.0f) != 0;
}

int32_t AudioEffectX::canHostDo(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    // The host callback takes a non-const pointer, hence the cast; its answer is saturated into
    // int32_t.
    return clampToInt32(callHost(hostop::canDo, 0, 0, const_cast<char*>(text), 0.0f));
}

void AudioEffectX::isSynth(bool state)
{
    // Sets or clears only the isSynth bit, leaving the other flags as they are.
    aeffect.flags = state ? (aeffect.flags | effflags::isSynth) : (aeffect.flags & ~effflags::isSynth);
}

void AudioEffectX::noTail(bool state)
{
    // Sets or clears only the noSoundInStop bit, leaving the other flags as they are.
    aeffect.flags = state ? (aeffect.flags | effflags::noSoundInStop)
                          : (aeffect.flags & ~effflags::noSoundInStop);
}
