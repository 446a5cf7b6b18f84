/*
 * Implements a gain effect with one program, three parameters and kChannels inputs and outputs.
 * resume sizes a double work buffer to the host block size, suspend frees it, and the float and
 * double entry points share one template that scales each channel through that buffer. The
 * remaining methods answer the host's queries for parameter texts, properties, the program name
 * and the identity strings. getMeterValues exposes the per-channel peaks of the last block, plus
 * the longest block seen and the buffer length, so tests can see how blocks were sliced and how
 * the buffer was sized.
 */
#include "TestGainEffect.h"

#include "TestGainEditor.h"
#if ZK_TEST_GAIN_EDITOR == 2
#include "TestGainKitEditor.h"
#endif
#include "VstPluginEntry.h"
#include "VstStrings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char* const kNames[TestGainEffect::kNumParams] = {"Gain", "Invert", "Amount"};

}  // namespace

TestGainEffect::TestGainEffect(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, 1, kNumParams)
{
    canProcessReplacing(true);
    canDoubleReplacing(true);
    setNumInputs(kChannels);
    setNumOutputs(kChannels);
    // The ID differs between the mono and stereo builds, so the two bundles are told apart.
    setUniqueID(vstFourCC(kChannels == 1 ? "zkG1" : "zkG2"));
#if ZK_TEST_GAIN_EDITOR == 2
    new TestGainKitEditor(this);   // the kit's editor registers itself
#elif ZK_TEST_GAIN_EDITOR == 1
    setEditor(new TestGainEditor(this));
#endif
}

void TestGainEffect::resume()
{
    // Zero-filled to exactly the block size; process skips any block longer than this.
    work.assign(static_cast<size_t>(getBlockSize()), 0.0);
}

void TestGainEffect::suspend()
{
    work.clear();
    work.shrink_to_fit();
}

template <typename Sample>
void TestGainEffect::process(Sample** inputs, Sample** outputs, int32_t frames)
{
    // Recorded before the size check, so a skipped block still shows in the meters.
    longestBlock = std::max(longestBlock, frames);
    if (work.size() < static_cast<size_t>(frames)) {
        return;   // never resumed, or handed more than the block size
    }
    // A stored gain v becomes a factor of 2v: the default 0.5 gives unity, and 0.75 with Invert at
    // or above 0.5 gives -1.5.
    const double factor = (invert >= 0.5f ? -2.0 : 2.0) * static_cast<double>(gain);
    for (int32_t c = 0; c < kChannels; ++c) {
        float peak = 0.0f;
        for (int32_t i = 0; i < frames; ++i) {
            // One work buffer is reused for every channel; products are formed in double for both
            // sample types and are rounded to Sample only on output.
            work[static_cast<size_t>(i)] = static_cast<double>(inputs[c][i]) * factor;
        }
        for (int32_t i = 0; i < frames; ++i) {
            outputs[c][i] = static_cast<Sample>(work[static_cast<size_t>(i)]);
            // The peak comes from the double product before rounding, and it replaces the previous
            // block's value; a block of zero frames leaves it at 0.
            peak = std::max(peak, static_cast<float>(std::fabs(work[static_cast<size_t>(i)])));
        }
        peaks[c] = peak;
    }
}

void TestGainEffect::processReplacing(float** inputs, float** outputs, int32_t sampleFrames)
{
    process(inputs, outputs, sampleFrames);
}

void TestGainEffect::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames)
{
    process(inputs, outputs, sampleFrames);
}

// Indices other than 0 to 2 change nothing.
void TestGainEffect::setParameter(int32_t index, float value)
{
    if (index == 0) {
        gain = value;
    } else if (index == 1) {
        invert = value;
    } else if (index == 2) {
        amount = value;
    }
#if ZK_TEST_GAIN_EDITOR == 2
    // Every index is forwarded; the kit editor acts only on the gain.
    if (editor != nullptr)
        static_cast<TestGainKitEditor*>(editor)->setParameter(index, value);
#endif
}

float TestGainEffect::getParameter(int32_t index)
{
    // Out-of-range indices read as 0.
    return index == 0 ? gain : index == 1 ? invert : index == 2 ? amount : 0.0f;
}

void TestGainEffect::setProgramName(char* name)
{
    // All 25 bytes are cleared first, so the stored name ends after at most 24 characters; a
    // 30-character name keeps its first 24.
    std::memset(programName, 0, sizeof programName);
    vst_strncpy(programName, name, 24);
}

void TestGainEffect::getProgramName(char* name)
{
    vst_strncpy(name, programName, 24);
}

void TestGainEffect::getParameterLabel(int32_t index, char* label)
{
    if (index == 0) {
        vst_strncpy(label, "dB", 8);
    } else if (index == 1) {
        vst_strncpy(label, invert >= 0.5f ? "on" : "off", 8);
    } else if (index == 2) {
        vst_strncpy(label, "%", 8);
    }
}

// Gain shows the factor 2v in dB, so 0.5 gives 1.0, shown as 0 dB. Amount shows v x 100 rounded,
// so 0.427 gives 43. Invert and out-of-range indices write nothing.
void TestGainEffect::getParameterDisplay(int32_t index, char* text)
{
    if (index == 0) {
        dB2string(2.0f * gain, text, 8);
    } else if (index == 2) {
        int2string(static_cast<int32_t>(std::lround(amount * 100.0f)), text, 8);
    }
}

void TestGainEffect::getParameterName(int32_t index, char* text)
{
    if (index >= 0 && index < kNumParams) {
        // At most seven characters, which every name in kNames fits.
        vst_strncpy(text, kNames[index], 7);
    }
}

bool TestGainEffect::canParameterBeAutomated(int32_t index)
{
    // Only Amount is excluded; any other index reports true.
    return index != 2;
}

bool TestGainEffect::getParameterProperties(int32_t index, VstParameterProperties* properties)
{
    if (index < 0 || index >= kNumParams) {
        return false;
    }
    vst_strncpy(properties->label, kNames[index], 63);
    vst_strncpy(properties->shortLabel, kNames[index], 7);
    // Only the switch bit is OR-ed in, so every other flag bit keeps whatever the caller left in
    // the record.
    if (index == 1) {
        properties->flags |= paramflags::isSwitch;
    }
    return true;
}

bool TestGainEffect::getEffectName(char* name)
{
    vst_strncpy(name, kChannels == 1 ? "zk test gain mono" : "zk test gain stereo", 32);
    return true;
}

bool TestGainEffect::getVendorString(char* text)
{
    vst_strncpy(text, "zk_tovrin tests", 64);
    return true;
}

bool TestGainEffect::getProductString(char* text)
{
    vst_strncpy(text, "zk test gain", 64);
    return true;
}

int32_t TestGainEffect::getVendorVersion()
{
    return 1000;
}

// Fills the per-channel peaks, then the longest block, then the buffer length, and copies the
// first min(capacity, kChannels + 2) of them. For stereo with capacity 2, that is just the two
// peaks, and 2 is returned.
int32_t TestGainEffect::getMeterValues(float* values, int32_t capacity)
{
    float all[kChannels + 2];
    std::copy(peaks, peaks + kChannels, all);
    all[kChannels] = static_cast<float>(longestBlock);
    all[kChannels + 1] = static_cast<float>(work.size());
    const int32_t count = std::min<int32_t>(capacity, kChannels + 2);
    std::copy(all, all + count, values);
    return count;
}

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new TestGainEffect(audioMaster);
}
