#pragma once

// Request numbers of the VST 2.4 interface. `effop` are the effect dispatcher's requests (host
// to plug-in), `hostop` the host callback's (plug-in to host). Numbers left out belong to
// older versions of the interface; a plug-in answers them with 0 and never sends them.
// In the comments: what index, value, ptr and opt carry, and what the answer is.

#include <cstdint>

namespace effop {
constexpr int32_t open = 0;                   // after the entry point returned
constexpr int32_t close = 1;                  // the plug-in deletes itself
constexpr int32_t setProgram = 2;             // value: program
constexpr int32_t getProgram = 3;             // answer: program
constexpr int32_t setProgramName = 4;         // ptr: text, at most 24 characters
constexpr int32_t getProgramName = 5;         // ptr: buffer for 24 characters and terminator
constexpr int32_t getParamLabel = 6;          // index; ptr: buffer for 8 characters and terminator
constexpr int32_t getParamDisplay = 7;        // index; ptr: as above
constexpr int32_t getParamName = 8;           // index; ptr: as above (hosts often offer more)
constexpr int32_t setSampleRate = 10;         // opt: rate in Hz
constexpr int32_t setBlockSize = 11;          // value: largest block in frames
constexpr int32_t mainsChanged = 12;          // value: 1 resume, 0 suspend
constexpr int32_t editGetRect = 13;           // ptr: ERect** to fill; answer 1 when filled
constexpr int32_t editOpen = 14;              // ptr: host window (an X11 window id on Linux)
constexpr int32_t editClose = 15;
constexpr int32_t editIdle = 19;
constexpr int32_t getChunk = 23;              // index: 1 program, 0 bank; ptr: void**; answer size
constexpr int32_t setChunk = 24;              // index as above; value: size; ptr: data
constexpr int32_t processEvents = 25;         // ptr: the host's event list
constexpr int32_t canBeAutomated = 26;        // index; answer 1 or 0
constexpr int32_t string2parameter = 27;      // index; ptr: text; answer 1 when taken
constexpr int32_t getProgramNameIndexed = 29; // index: program; value: category; ptr: buffer
constexpr int32_t getInputProperties = 33;    // index: pin; ptr: VstPinProperties*
constexpr int32_t getOutputProperties = 34;   // index: pin; ptr: VstPinProperties*
constexpr int32_t getPlugCategory = 35;       // answer: plugcategory
constexpr int32_t offlineNotify = 38;
constexpr int32_t offlinePrepare = 39;
constexpr int32_t offlineRun = 40;
constexpr int32_t processVarIo = 41;
constexpr int32_t setSpeakerArrangement = 42; // value, ptr: input and output arrangements
constexpr int32_t setBypass = 44;             // value: 1 bypass on; answer 1 when supported
constexpr int32_t getEffectName = 45;         // ptr: buffer for 32 characters and terminator
constexpr int32_t getVendorString = 47;       // ptr: buffer for 64 characters and terminator
constexpr int32_t getProductString = 48;      // ptr: as above
constexpr int32_t getVendorVersion = 49;      // answer: version number
constexpr int32_t vendorSpecific = 50;        // all four arguments the vendor's
constexpr int32_t canDo = 51;                 // ptr: text; answer 1 yes, -1 no, 0 unknown
constexpr int32_t getTailSize = 52;           // answer: samples; 0 unknown, 1 no tail
constexpr int32_t getParameterProperties = 56; // index; ptr: VstParameterProperties*
constexpr int32_t getVstVersion = 58;         // answer: 2400
constexpr int32_t editKeyDown = 59;           // index: character; value: virtual key; opt: modifiers
constexpr int32_t editKeyUp = 60;             // as above
constexpr int32_t setEditKnobMode = 61;       // value: mode
constexpr int32_t getMidiProgramName = 62;
constexpr int32_t getCurrentMidiProgram = 63;
constexpr int32_t getMidiProgramCategory = 64;
constexpr int32_t hasMidiProgramsChanged = 65;
constexpr int32_t getMidiKeyName = 66;
constexpr int32_t beginSetProgram = 67;
constexpr int32_t endSetProgram = 68;
constexpr int32_t getSpeakerArrangement = 69;
constexpr int32_t shellGetNextPlugin = 70;
constexpr int32_t startProcess = 71;
constexpr int32_t stopProcess = 72;
constexpr int32_t setTotalSampleToProcess = 73;
constexpr int32_t setPanLaw = 74;
constexpr int32_t beginLoadBank = 75;
constexpr int32_t beginLoadProgram = 76;
constexpr int32_t setProcessPrecision = 77;   // value: precision::single or precision::dual
constexpr int32_t getNumMidiInputChannels = 78;
constexpr int32_t getNumMidiOutputChannels = 79;
}  // namespace effop

namespace hostop {
constexpr int32_t automate = 0;               // index: parameter; opt: new value
constexpr int32_t version = 1;                // answer: host's interface version (2400), 0 none
constexpr int32_t currentId = 2;              // answer: unique ID of the plug-in being loaded
constexpr int32_t idle = 3;
constexpr int32_t getTime = 7;                // value: wanted fields; answer: time info or 0
constexpr int32_t processEvents = 8;          // ptr: event list
constexpr int32_t ioChanged = 13;             // channels, latency or flags changed
constexpr int32_t sizeWindow = 15;            // index: width; value: height
constexpr int32_t getSampleRate = 16;         // answer: rate in Hz
constexpr int32_t getBlockSize = 17;          // answer: frames
constexpr int32_t getInputLatency = 18;
constexpr int32_t getOutputLatency = 19;
constexpr int32_t getCurrentProcessLevel = 23;
constexpr int32_t getAutomationState = 24;
constexpr int32_t getVendorString = 32;       // ptr: buffer for 64 characters and terminator
constexpr int32_t getProductString = 33;      // as above
constexpr int32_t getVendorVersion = 34;
constexpr int32_t vendorSpecific = 35;
constexpr int32_t canDo = 37;                 // ptr: text; answer 1 yes, -1 no, 0 unknown
constexpr int32_t getLanguage = 38;
constexpr int32_t getDirectory = 41;
constexpr int32_t updateDisplay = 42;         // names or texts changed
constexpr int32_t beginEdit = 43;             // index: parameter the user starts to change
constexpr int32_t endEdit = 44;               // index: parameter the user stops changing
constexpr int32_t openFileSelector = 45;
constexpr int32_t closeFileSelector = 46;
}  // namespace hostop

// Arguments of effop::setProcessPrecision.
namespace precision {
constexpr intptr_t single = 0;
constexpr intptr_t dual = 1;
}  // namespace precision

// The version both sides report.
constexpr int32_t kVstVersion = 2400;
