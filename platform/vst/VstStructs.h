#pragma once

// The records the VST 2.4 dispatcher passes besides AEffect, with their flag bits, the plug-in
// categories and the text lengths of the interface. The lengths count characters without the
// terminator: a buffer for a text of length n has n + 1 bytes (hosts commonly offer more).

#include <cstddef>
#include <cstdint>

namespace vstlen {
constexpr int32_t programName = 24;   // program names
constexpr int32_t paramText = 8;      // parameter name, label and display (the guaranteed room)
constexpr int32_t effectName = 32;
constexpr int32_t vendor = 64;
constexpr int32_t product = 64;
constexpr int32_t label = 64;         // long labels of parameter and pin properties
constexpr int32_t shortLabel = 8;     // short labels: 7 characters and a terminator in 8 bytes
constexpr int32_t categoryLabel = 24;
}  // namespace vstlen

// Answers of effop::getPlugCategory.
namespace plugcategory {
constexpr int32_t unknown = 0;
constexpr int32_t effect = 1;
constexpr int32_t synth = 2;
constexpr int32_t analysis = 3;
constexpr int32_t mastering = 4;
constexpr int32_t spacializer = 5;
constexpr int32_t roomFx = 6;
constexpr int32_t surroundFx = 7;
constexpr int32_t restoration = 8;
constexpr int32_t offlineProcess = 9;
constexpr int32_t shell = 10;
constexpr int32_t generator = 11;
}  // namespace plugcategory

// An editor's rectangle in pixels.
struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(ERect) == 8, "ERect layout");

// Bits of VstParameterProperties::flags.
namespace paramflags {
constexpr int32_t isSwitch = 1 << 0;
constexpr int32_t usesIntegerMinMax = 1 << 1;
constexpr int32_t usesFloatStep = 1 << 2;
constexpr int32_t usesIntStep = 1 << 3;
constexpr int32_t supportsDisplayIndex = 1 << 4;
constexpr int32_t supportsDisplayCategory = 1 << 5;
constexpr int32_t canRamp = 1 << 6;
}  // namespace paramflags

// What a plug-in tells about one parameter (effop::getParameterProperties).
struct VstParameterProperties {
    float floatStep;
    float floatSmallStep;
    float floatLargeStep;
    char label[vstlen::label];            // long name
    int32_t flags;                        // paramflags
    int32_t integerMin;
    int32_t integerMax;
    int32_t integerStep;
    int32_t integerLargeStep;
    char shortLabel[vstlen::shortLabel];  // 7 characters and a terminator
    int16_t displayIndex;
    int16_t category;                     // 0: none, else from 1
    int16_t parametersInCategory;
    int16_t reserved;
    char categoryLabel[vstlen::categoryLabel];
    char future[16];
};
static_assert(offsetof(VstParameterProperties, label) == 12, "VstParameterProperties layout");
static_assert(offsetof(VstParameterProperties, flags) == 76, "VstParameterProperties layout");
static_assert(offsetof(VstParameterProperties, shortLabel) == 96, "VstParameterProperties layout");
static_assert(offsetof(VstParameterProperties, displayIndex) == 104, "VstParameterProperties layout");
static_assert(offsetof(VstParameterProperties, categoryLabel) == 112, "VstParameterProperties layout");
static_assert(sizeof(VstParameterProperties) == 152, "VstParameterProperties layout");

// Bits of VstPinProperties::flags.
namespace pinflags {
constexpr int32_t isActive = 1 << 0;
constexpr int32_t isStereo = 1 << 1;   // first of a stereo pair
constexpr int32_t useSpeaker = 1 << 2;
}  // namespace pinflags

// What a plug-in tells about one input or output (effop::getInputProperties, getOutputProperties).
struct VstPinProperties {
    char label[vstlen::label];
    int32_t flags;                        // pinflags
    int32_t arrangementType;
    char shortLabel[vstlen::shortLabel];
    char future[48];
};
static_assert(offsetof(VstPinProperties, flags) == 64, "VstPinProperties layout");
static_assert(offsetof(VstPinProperties, shortLabel) == 72, "VstPinProperties layout");
static_assert(sizeof(VstPinProperties) == 128, "VstPinProperties layout");

// A key the host passes to an open editor (effop::editKeyDown, editKeyUp).
struct VstKeyCode {
    int32_t character;     // ASCII, or 0 for a virtual key
    unsigned char virt;    // vstkey
    unsigned char modifier; // vstmodifier bits
};

// Virtual keys of VstKeyCode::virt (the arrows are the ones editors use).
namespace vstkey {
constexpr unsigned char back = 1;
constexpr unsigned char tab = 2;
constexpr unsigned char returnKey = 4;
constexpr unsigned char escape = 6;
constexpr unsigned char space = 7;
constexpr unsigned char left = 11;
constexpr unsigned char up = 12;
constexpr unsigned char right = 13;
constexpr unsigned char down = 14;
constexpr unsigned char enter = 19;
constexpr unsigned char deleteKey = 22;
}  // namespace vstkey

// Bits of VstKeyCode::modifier.
namespace vstmodifier {
constexpr unsigned char shift = 1 << 0;
constexpr unsigned char alternate = 1 << 1;
constexpr unsigned char command = 1 << 2;
constexpr unsigned char control = 1 << 3;
}  // namespace vstmodifier
