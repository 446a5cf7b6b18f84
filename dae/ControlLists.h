#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "BandLayout.h"
#include "DAETypes.h"

class CEffectProcess;
class CPluginControl;

// The DAE control lists as data. A control's index is its position in its list, from 1; every
// other fact about it (ID, name, class, default, automation, what it drives) is its row.
// The processes, the host tools and the tests all read these rows.

enum class ControlClass {
    OnOff,
    List,
    InOutGain,
    EqGain,
    ISGain,
    EqPeakQ,
    EqLoShelvPeakQ,
    EqHiShelvPeakQ,
    EqNotchPassQ,
    EqFrequency20_1000,
    EqFrequency20_26000,
    EqFrequency400_26000,
    BSFrequency,
    PSFrequency,
    MonoMaker,
    StereoWidth
};

// What a control drives.
enum class ControlRole {
    MasterBypass,
    Solo,
    AutoListen,
    AutoMode,
    LinkAll,
    EqOn,
    InputGain,
    OutputGain,
    Phase,
    MonoMakerFrequency,
    MonoMakerOn,
    StereoWidth,
    StereoWidthOn,
    Q,
    TypeSwitch,
    Frequency,
    Gain,
    Link,
    On,
    Panel
};

// The section a control belongs to; the gains count as the sections "Gain in" and "Gain out",
// which the stereo links treat like the bands.
enum class ControlSection { None, GainIn, GainOut, HP, LF, LMF, MF, HMF, HF, LP, BS, PS };

struct ControlRow {
    OSType id;
    std::string name;  // several names of decreasing length separated by "\n"
    ControlClass kind;
    // Continuous: the normalised default. On/off: 0 off, 1 on. List: the item index.
    double defaultValue;
    bool automatable;
    ControlRole role;
    ControlSection section;
    int channel;                     // 0 left (or mono), 1 right
    std::vector<std::string> items;  // list controls only
};

struct MeterRow {
    const char* name;
    char type;
    char orientation;
};

using ControlList = std::vector<ControlRow>;

const ControlList& MonoControlList();    // 44 controls
const ControlList& StereoControlList();  // 110 controls
const std::vector<MeterRow>& MonoMeterList();
const std::vector<MeterRow>& StereoMeterList();

// The row of a control index; null outside 1..size.
const ControlRow* ControlRowAt(const ControlList& list, int32_t index);

// The section and field a row sets on the engine (HP .. PS: Q, frequency, gain, on/off); false
// for every other row.
bool SectionFieldOf(const ControlRow& row, Band* band, BandField* field);

const char* ControlClassName(ControlClass kind);
bool IsContinuousClass(ControlClass kind);

// A new control object for the row; the caller hands it to the library.
CPluginControl* CreateControl(const ControlRow& row);

// The value of a control as the mapping reads it: v the normalised value of a continuous
// control, d the state or item index of a discrete one (0 for the other kind).
void ReadControlValue(const CPluginControl* control, double* v, int32_t* d);

// Adds every control of the list (the first is the master bypass) and then the meters.
void DeclareControlsAndMeters(CEffectProcess& process, const ControlList& controls,
                              const std::vector<MeterRow>& meters);
