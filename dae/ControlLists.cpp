/*
 * Holds the mono and stereo control and meter tables, and turns their rows into the library's
 * controls and meters. Each table is built once, on first request, and kept for the program's
 * life. A control's index is its 1-based position in its table, and ControlRowAt and
 * DeclareControlsAndMeters both count that way. The stereo table is a head of shared controls,
 * then a left band set, then its right twin made row by row by RightOf, then the panel switch.
 * CreateControl maps each row's class to a control constructor, and ReadControlValue reads back
 * either kind of value.
 */
#include "ControlLists.h"

#include "CEffectProcess.h"
#include "CPlugInMeter.h"
#include "CPluginControl_List.h"
#include "CPluginControl_OnOff.h"
#include "CPluginControl_zkBSFrequency.h"
#include "CPluginControl_zkEqFrequency20_1000.h"
#include "CPluginControl_zkEqFrequency20_26000.h"
#include "CPluginControl_zkEqFrequency400_26000.h"
#include "CPluginControl_zkEqGain.h"
#include "CPluginControl_zkEqHiShelvPeakQ.h"
#include "CPluginControl_zkEqLoShelvPeakQ.h"
#include "CPluginControl_zkEqNotchPassQ.h"
#include "CPluginControl_zkEqPeakQ.h"
#include "CPluginControl_zkISGain.h"
#include "CPluginControl_zkInOutGain.h"
#include "CPluginControl_zkMonoMaker.h"
#include "CPluginControl_zkPSFrequency.h"
#include "CPluginControl_zkStereoWidth.h"

namespace {

using K = ControlClass;
using R = ControlRole;
using S = ControlSection;

// Names for the automatable column of Row, so each row reads as auto or not.
constexpr bool kAuto = true;
constexpr bool kNoAuto = false;

// Defaults of the band controls, exact as stored by earlier instances.
constexpr double kLfFrequency = 0.411408089932;   // 100 Hz
constexpr double kLmfQ = 0.319753650568;          // Q 1.05
constexpr double kLmfFrequency = 0.704709650594;  // 315 Hz
constexpr double kMfQ = 0.484946019554;           // Q 2.0
constexpr double kMfFrequency = 0.70562637451;    // 3150 Hz
constexpr double kHmfQ = 0.58859191006;           // Q 3.0
constexpr double kHmfFrequency = 0.64060866338;   // 5800 Hz
constexpr double kHfFrequency = 0.81477763364;    // 12000 Hz
constexpr double kPassQ = 0.7;                    // 12 dB/oct.

// Seven auto modes; the AutoMode rows default to 6, the last item, "Q f G".
const std::vector<std::string> kModeItems = {"Q - -", "- f -", "- - G", "Q f -",
                                             "Q - G", "- f G", "Q f G"};
// Type switch items. HP and LP default to 1 ("HiPass", "LoPass"); LF and HF default to 0
// ("LoShelv", "HiShelv").
const std::vector<std::string> kHpItems = {"Notch", "HiPass"};
const std::vector<std::string> kLoItems = {"LoShelv", "Peak"};
const std::vector<std::string> kHiItems = {"HiShelv", "Peak"};
const std::vector<std::string> kLpItems = {"Notch", "LoPass"};

// Builds one table row. section defaults to None and channel to 0 (the mono or left side). items
// defaults to empty, and only List rows fill it.
ControlRow Row(const char (&id)[5], const char* name, ControlClass kind, double defaultValue,
               bool automatable, ControlRole role, ControlSection section = S::None,
               int channel = 0, const std::vector<std::string>& items = {})
{
    return {FourCharID(id), name, kind, defaultValue, automatable, role, section, channel, items};
}

// 44 rows. Master bypass comes first, so it takes index 1, and the bands follow in HP, LF, LMF,
// MF, HMF, HF, LP, BS, PS order. Example: index 8 is HP Q, which ControlRowAt(list, 8) returns as
// list[7].
ControlList BuildMono()
{
    return {
        Row("bypa", "Master Bypass\nBypass", K::OnOff, 0, kAuto, R::MasterBypass),
        Row("auto", "Auto on/off", K::OnOff, 1, kNoAuto, R::AutoListen),
        Row("aMod", "Auto mode", K::List, 6, kNoAuto, R::AutoMode, S::None, 0, kModeItems),
        Row("eqOn", "EQ on/off", K::OnOff, 1, kAuto, R::EqOn),
        Row("lInG", "Input Gain", K::InOutGain, 0.5, kAuto, R::InputGain, S::GainIn),
        Row("lOuG", "Output Gain", K::InOutGain, 0.5, kAuto, R::OutputGain, S::GainOut),
        Row("phRv", "Phase Rev. on/off", K::OnOff, 0, kAuto, R::Phase),
        Row("lHpQ", "HP Q", K::EqNotchPassQ, kPassQ, kAuto, R::Q, S::HP),
        Row("lHpS", "HP type switch", K::List, 1, kNoAuto, R::TypeSwitch, S::HP, 0, kHpItems),
        Row("lHpF", "HP Frequency", K::EqFrequency20_26000, 0.0, kAuto, R::Frequency, S::HP),
        Row("lHpO", "HP on/off", K::OnOff, 1, kAuto, R::On, S::HP),
        Row("lLfQ", "LF Q", K::EqLoShelvPeakQ, 0.0, kAuto, R::Q, S::LF),
        Row("lLoS", "LF type switch", K::List, 0, kNoAuto, R::TypeSwitch, S::LF, 0, kLoItems),
        Row("lLfF", "LF Frequency", K::EqFrequency20_1000, kLfFrequency, kAuto, R::Frequency, S::LF),
        Row("lLfG", "LF Gain", K::EqGain, 0.5, kAuto, R::Gain, S::LF),
        Row("lLfO", "LF on/off", K::OnOff, 1, kAuto, R::On, S::LF),
        Row("lLmQ", "LMF Q", K::EqPeakQ, kLmfQ, kAuto, R::Q, S::LMF),
        Row("lLmF", "LMF Frequency", K::EqFrequency20_1000, kLmfFrequency, kAuto, R::Frequency, S::LMF),
        Row("lLmG", "LMF Gain", K::EqGain, 0.5, kAuto, R::Gain, S::LMF),
        Row("lLmO", "LMF on/off", K::OnOff, 1, kAuto, R::On, S::LMF),
        Row("lMfQ", "MF Q", K::EqPeakQ, kMfQ, kAuto, R::Q, S::MF),
        Row("lMfF", "MF Frequency", K::EqFrequency20_26000, kMfFrequency, kAuto, R::Frequency, S::MF),
        Row("lMfG", "MF Gain", K::EqGain, 0.5, kAuto, R::Gain, S::MF),
        Row("lMfO", "MF on/off", K::OnOff, 1, kAuto, R::On, S::MF),
        Row("lHmQ", "HMF Q", K::EqPeakQ, kHmfQ, kAuto, R::Q, S::HMF),
        Row("lHmF", "HMF Frequency", K::EqFrequency400_26000, kHmfFrequency, kAuto, R::Frequency, S::HMF),
        Row("lHmG", "HMF Gain", K::EqGain, 0.5, kAuto, R::Gain, S::HMF),
        Row("lHmO", "HMF on/off", K::OnOff, 1, kAuto, R::On, S::HMF),
        Row("lHfQ", "HF Q", K::EqHiShelvPeakQ, 0.0, kAuto, R::Q, S::HF),
        Row("lHiS", "HF type switch", K::List, 0, kNoAuto, R::TypeSwitch, S::HF, 0, kHiItems),
        Row("lHfF", "HF Frequency", K::EqFrequency400_26000, kHfFrequency, kAuto, R::Frequency, S::HF),
        Row("lHfG", "HF Gain", K::EqGain, 0.5, kAuto, R::Gain, S::HF),
        Row("lHfO", "HF on/off", K::OnOff, 1, kAuto, R::On, S::HF),
        Row("lLpQ", "LP Q", K::EqNotchPassQ, kPassQ, kAuto, R::Q, S::LP),
        Row("lLpS", "LP type switch", K::List, 1, kNoAuto, R::TypeSwitch, S::LP, 0, kLpItems),
        Row("lLpF", "LP Frequency", K::EqFrequency20_26000, 1.0, kAuto, R::Frequency, S::LP),
        Row("lLpO", "LP on/off", K::OnOff, 1, kAuto, R::On, S::LP),
        Row("lBsF", "BS Frequency", K::BSFrequency, 0.5, kAuto, R::Frequency, S::BS),
        Row("lBsG", "BS Gain", K::ISGain, 0.5, kAuto, R::Gain, S::BS),
        Row("lBsO", "BS on/off", K::OnOff, 1, kAuto, R::On, S::BS),
        Row("lPsF", "PS Frequency", K::PSFrequency, 0.5, kAuto, R::Frequency, S::PS),
        Row("lPsG", "PS Gain", K::ISGain, 0.5, kAuto, R::Gain, S::PS),
        Row("lPsO", "PS on/off", K::OnOff, 1, kAuto, R::On, S::PS),
        Row("PaSw", "Panel switch", K::OnOff, 0, kNoAuto, R::Panel),
    };
}

// The left band set of the stereo list; the right set is made from it.
ControlList StereoLeftBands()
{
    // 45 rows, all on channel 0. They keep the mono band order, with a Link row before each
    // section's on/off.
    return {
        Row("lHpQ", "HP left Q", K::EqNotchPassQ, kPassQ, kAuto, R::Q, S::HP),
        Row("lHpS", "HP left type switch", K::List, 1, kNoAuto, R::TypeSwitch, S::HP, 0, kHpItems),
        Row("lHpF", "HP left Frequency", K::EqFrequency20_26000, 0.0, kAuto, R::Frequency, S::HP),
        Row("lHpL", "Link HP on/off (left)", K::OnOff, 1, kAuto, R::Link, S::HP),
        Row("lHpO", "HP left on/off", K::OnOff, 1, kAuto, R::On, S::HP),
        Row("lLfQ", "LF left Q", K::EqLoShelvPeakQ, 0.0, kAuto, R::Q, S::LF),
        Row("lLoS", "LF left type switch", K::List, 0, kNoAuto, R::TypeSwitch, S::LF, 0, kLoItems),
        Row("lLfF", "LF left Frequency", K::EqFrequency20_1000, kLfFrequency, kAuto, R::Frequency, S::LF),
        Row("lLfG", "LF left Gain", K::EqGain, 0.5, kAuto, R::Gain, S::LF),
        Row("lLfL", "Link LF on/off (left)", K::OnOff, 1, kAuto, R::Link, S::LF),
        Row("lLfO", "LF left on/off", K::OnOff, 1, kAuto, R::On, S::LF),
        Row("lLmQ", "LMF left Q", K::EqPeakQ, kLmfQ, kAuto, R::Q, S::LMF),
        Row("lLmF", "LMF left Frequency", K::EqFrequency20_1000, kLmfFrequency, kAuto, R::Frequency, S::LMF),
        Row("lLmG", "LMF left Gain", K::EqGain, 0.5, kAuto, R::Gain, S::LMF),
        Row("lLmL", "Link LMF on/off (left)", K::OnOff, 1, kAuto, R::Link, S::LMF),
        Row("lLmO", "LMF left on/off", K::OnOff, 1, kAuto, R::On, S::LMF),
        Row("lMfQ", "MF left Q", K::EqPeakQ, kMfQ, kAuto, R::Q, S::MF),
        Row("lMfF", "MF left Frequency", K::EqFrequency20_26000, kMfFrequency, kAuto, R::Frequency, S::MF),
        Row("lMfG", "MF left Gain", K::EqGain, 0.5, kAuto, R::Gain, S::MF),
        Row("lMfL", "Link MF on/off (left)", K::OnOff, 1, kAuto, R::Link, S::MF),
        Row("lMfO", "MF left on/off", K::OnOff, 1, kAuto, R::On, S::MF),
        Row("lHmQ", "HMF left Q", K::EqPeakQ, kHmfQ, kAuto, R::Q, S::HMF),
        Row("lHmF", "HMF left Frequency", K::EqFrequency400_26000, kHmfFrequency, kAuto, R::Frequency, S::HMF),
        Row("lHmG", "HMF left Gain", K::EqGain, 0.5, kAuto, R::Gain, S::HMF),
        Row("lHmL", "Link HMF on/off (left)", K::OnOff, 1, kAuto, R::Link, S::HMF),
        Row("lHmO", "HMF left on/off", K::OnOff, 1, kAuto, R::On, S::HMF),
        Row("lHfQ", "HF left Q", K::EqHiShelvPeakQ, 0.0, kAuto, R::Q, S::HF),
        Row("lHiS", "HF left type switch", K::List, 0, kNoAuto, R::TypeSwitch, S::HF, 0, kHiItems),
        Row("lHfF", "HF left Frequency", K::EqFrequency400_26000, kHfFrequency, kAuto, R::Frequency, S::HF),
        Row("lHfG", "HF left Gain", K::EqGain, 0.5, kAuto, R::Gain, S::HF),
        Row("lHfL", "Link HF on/off (left)", K::OnOff, 1, kAuto, R::Link, S::HF),
        Row("lHfO", "HF left on/off", K::OnOff, 1, kAuto, R::On, S::HF),
        Row("lLpQ", "LP left Q", K::EqNotchPassQ, kPassQ, kAuto, R::Q, S::LP),
        Row("lLpS", "LP left type switch", K::List, 1, kNoAuto, R::TypeSwitch, S::LP, 0, kLpItems),
        Row("lLpF", "LP left Frequency", K::EqFrequency20_26000, 1.0, kAuto, R::Frequency, S::LP),
        Row("lLpL", "Link LP on/off (left)", K::OnOff, 1, kAuto, R::Link, S::LP),
        Row("lLpO", "LP left on/off", K::OnOff, 1, kAuto, R::On, S::LP),
        Row("lBsF", "BS left Frequency", K::BSFrequency, 0.5, kAuto, R::Frequency, S::BS),
        Row("lBsG", "BS left Gain", K::ISGain, 0.5, kAuto, R::Gain, S::BS),
        Row("lBsL", "Link BS on/off (left)", K::OnOff, 1, kAuto, R::Link, S::BS),
        Row("lBsO", "BS left on/off", K::OnOff, 1, kAuto, R::On, S::BS),
        Row("lPsF", "PS left Frequency", K::PSFrequency, 0.5, kAuto, R::Frequency, S::PS),
        Row("lPsG", "PS left Gain", K::ISGain, 0.5, kAuto, R::Gain, S::PS),
        Row("lPsL", "Link PS on/off (left)", K::OnOff, 1, kAuto, R::Link, S::PS),
        Row("lPsO", "PS left on/off", K::OnOff, 1, kAuto, R::On, S::PS),
    };
}

// The right twin of a left band row: 'r' for the leading 'l' ('lMfO' becomes 'rMFO'), "right"
// for "left" in the name, channel 1.
ControlRow RightOf(const ControlRow& left)
{
    // The copy keeps kind, default, automation flag, role, section and items; only id, name and
    // channel change.
    ControlRow right = left;
    // Outside the one exception, the low three bytes are kept and the top byte is set to 'r', so
    // 'lHpQ' becomes 'rHpQ'.
    right.id = left.id == FourCharID("lMfO") ? FourCharID("rMFO")
                                              : (left.id & 0x00FFFFFFu) | (OSType('r') << 24);
    // Only the first "left" is replaced. Each left name holds it once, as in "HP left Q" to "HP
    // right Q" or "(left)" to "(right)".
    const std::string::size_type at = right.name.find("left");
    if (at != std::string::npos)
        right.name.replace(at, 4, "right");
    right.channel = 1;
    return right;
}

ControlList BuildStereo()
{
    // 19 head rows, with master bypass first. The solos and the gain rows carry their channel
    // here, while the band rows get theirs from StereoLeftBands and RightOf.
    ControlList list = {
        Row("bypa", "Master Bypass\nBypass", K::OnOff, 0, kAuto, R::MasterBypass),
        Row("lSol", "Solo left", K::OnOff, 0, kNoAuto, R::Solo, S::None, 0),
        Row("rSol", "Solo right", K::OnOff, 0, kNoAuto, R::Solo, S::None, 1),
        Row("auto", "Auto on/off", K::OnOff, 1, kNoAuto, R::AutoListen),
        Row("aMod", "Auto mode", K::List, 6, kNoAuto, R::AutoMode, S::None, 0, kModeItems),
        Row("AllL", "Link All on/off", K::OnOff, 1, kAuto, R::LinkAll),
        Row("eqOn", "EQ on/off", K::OnOff, 1, kAuto, R::EqOn),
        Row("lInG", "Input Gain left", K::InOutGain, 0.5, kAuto, R::InputGain, S::GainIn, 0),
        Row("lInL", "Link Gain in on/off (left)", K::OnOff, 1, kAuto, R::Link, S::GainIn, 0),
        Row("lOuG", "Output Gain left", K::InOutGain, 0.5, kAuto, R::OutputGain, S::GainOut, 0),
        Row("lOuL", "Link Gain out on/off (left)", K::OnOff, 1, kAuto, R::Link, S::GainOut, 0),
        Row("rInG", "Input Gain right", K::InOutGain, 0.5, kAuto, R::InputGain, S::GainIn, 1),
        Row("rInL", "Link Gain in on/off (right)", K::OnOff, 1, kAuto, R::Link, S::GainIn, 1),
        Row("rOuG", "Output Gain right", K::InOutGain, 0.5, kAuto, R::OutputGain, S::GainOut, 1),
        Row("rOuL", "Link Gain out on/off (right)", K::OnOff, 1, kAuto, R::Link, S::GainOut, 1),
        Row("MoMk", "Mono-Maker", K::MonoMaker, 0.0, kAuto, R::MonoMakerFrequency),
        Row("MoMO", "Mono-Maker on/off", K::OnOff, 1, kAuto, R::MonoMakerOn),
        Row("StWi", "Stereo-Width", K::StereoWidth, 0.5, kAuto, R::StereoWidth),
        Row("StWO", "Stereo-Width on/off", K::OnOff, 1, kAuto, R::StereoWidthOn),
    };
    // The left rows take indexes 20 to 64 and their twins 65 to 109, in the same order. A left
    // control at index i therefore has its right twin at i + 45; for example, HP left Q is 20 and
    // HP right Q is 65.
    const ControlList left = StereoLeftBands();
    list.insert(list.end(), left.begin(), left.end());
    for (const ControlRow& row : left)
        list.push_back(RightOf(row));
    // The panel switch ends the stereo table at index 110, as it ends the mono table at 44.
    list.push_back(Row("PaSw", "Panel switch", K::OnOff, 0, kNoAuto, R::Panel));
    return list;
}

} // namespace

// Built on the first call only. Later calls return the same table, so row pointers from
// ControlRowAt stay valid.
const ControlList& MonoControlList()
{
    static const ControlList list = BuildMono();
    return list;
}

const ControlList& StereoControlList()
{
    static const ControlList list = BuildStereo();
    return list;
}

// One input and one output meter, each given as name, type and orientation in the order
// CPlugInMeter takes them.
const std::vector<MeterRow>& MonoMeterList()
{
    static const std::vector<MeterRow> meters = {{"in_G", 0, 0}, {"outG", 1, 0}};
    return meters;
}

const std::vector<MeterRow>& StereoMeterList()
{
    // Two inputs, four outputs and the two stereo readings, in the order they are added to the
    // process.
    static const std::vector<MeterRow> meters = {{"in_L", 0, 0}, {"in_R", 0, 0}, {"outM", 1, 0},
                                                 {"outS", 1, 0}, {"outL", 1, 0}, {"outR", 1, 0},
                                                 {"bala", 4, 2}, {"corr", 4, 2}};
    return meters;
}

// Gives the band and field of a band row. It returns false for rows outside HP..PS and for other
// roles such as TypeSwitch or Link. The band is written before the role is checked, so after a
// false *band may already hold the section's band.
bool SectionFieldOf(const ControlRow& row, Band* band, BandField* field)
{
    switch (row.section) {
    case S::HP: *band = Band::HP; break;
    case S::LF: *band = Band::LF; break;
    case S::LMF: *band = Band::LMF; break;
    case S::MF: *band = Band::MF; break;
    case S::HMF: *band = Band::HMF; break;
    case S::HF: *band = Band::HF; break;
    case S::LP: *band = Band::LP; break;
    case S::BS: *band = Band::BS; break;
    case S::PS: *band = Band::PS; break;
    default: return false;
    }
    switch (row.role) {
    case ControlRole::Q: *field = BandField::Q; return true;
    case ControlRole::Frequency: *field = BandField::Frequency; return true;
    case ControlRole::Gain: *field = BandField::Gain; return true;
    case ControlRole::On: *field = BandField::On; return true;
    default: return false;
    }
}

// Turns a 1-based control index into its row. 0, negatives and anything past the table's size give
// null. Example: in the mono table, 44 is the panel switch and 45 is null.
const ControlRow* ControlRowAt(const ControlList& list, int32_t index)
{
    if (index < 1 || static_cast<std::size_t>(index) > list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index) - 1];
}

// The class name of each of CreateControl's constructors, one per ControlClass. A value outside
// the enum falls through to the final return.
const char* ControlClassName(ControlClass kind)
{
    switch (kind) {
    case K::OnOff: return "CPluginControl_OnOff";
    case K::List: return "CPluginControl_List";
    case K::InOutGain: return "CPluginControl_zkInOutGain";
    case K::EqGain: return "CPluginControl_zkEqGain";
    case K::ISGain: return "CPluginControl_zkISGain";
    case K::EqPeakQ: return "CPluginControl_zkEqPeakQ";
    case K::EqLoShelvPeakQ: return "CPluginControl_zkEqLoShelvPeakQ";
    case K::EqHiShelvPeakQ: return "CPluginControl_zkEqHiShelvPeakQ";
    case K::EqNotchPassQ: return "CPluginControl_zkEqNotchPassQ";
    case K::EqFrequency20_1000: return "CPluginControl_zkEqFrequency20_1000";
    case K::EqFrequency20_26000: return "CPluginControl_zkEqFrequency20_26000";
    case K::EqFrequency400_26000: return "CPluginControl_zkEqFrequency400_26000";
    case K::BSFrequency: return "CPluginControl_zkBSFrequency";
    case K::PSFrequency: return "CPluginControl_zkPSFrequency";
    case K::MonoMaker: return "CPluginControl_zkMonoMaker";
    case K::StereoWidth: return "CPluginControl_zkStereoWidth";
    }
    return "";
}

// True for exactly the classes that CreateControl builds through Continuous; OnOff and List are
// the discrete ones.
bool IsContinuousClass(ControlClass kind)
{
    return kind != K::OnOff && kind != K::List;
}

namespace {
// Every continuous control spans 0 to 1 in steps of 0.001 and starts at the row's normalised
// default.
template <typename Control>
CPluginControl* Continuous(const ControlRow& row)
{
    return new Control(row.id, row.name.c_str(), 0.0, 1.0, 0.001, row.defaultValue, true);
}
} // namespace

CPluginControl* CreateControl(const ControlRow& row)
{
    // The continuous classes take the automation flag true: every continuous control is
    // automatable.
    switch (row.kind) {
    case K::OnOff:
        // An on/off control starts on for any nonzero default. Only here and for lists is the
        // row's automatable flag passed on.
        return new CPluginControl_OnOff(row.id, row.name.c_str(), row.defaultValue != 0.0,
                                        row.automatable, nullptr, nullptr);
    case K::List:
        // A list's default is an item index, truncated to an integer: 6 picks the seventh auto
        // mode.
        return new CPluginControl_List(row.id, row.name.c_str(), row.items,
                                       static_cast<int32_t>(row.defaultValue), row.automatable);
    // Every other class goes through Continuous with the same range and step; only the constructor
    // type differs.
    case K::InOutGain: return Continuous<CPluginControl_zkInOutGain>(row);
    case K::EqGain: return Continuous<CPluginControl_zkEqGain>(row);
    case K::ISGain: return Continuous<CPluginControl_zkISGain>(row);
    case K::EqPeakQ: return Continuous<CPluginControl_zkEqPeakQ>(row);
    case K::EqLoShelvPeakQ: return Continuous<CPluginControl_zkEqLoShelvPeakQ>(row);
    case K::EqHiShelvPeakQ: return Continuous<CPluginControl_zkEqHiShelvPeakQ>(row);
    case K::EqNotchPassQ: return Continuous<CPluginControl_zkEqNotchPassQ>(row);
    case K::EqFrequency20_1000: return Continuous<CPluginControl_zkEqFrequency20_1000>(row);
    case K::EqFrequency20_26000: return Continuous<CPluginControl_zkEqFrequency20_26000>(row);
    case K::EqFrequency400_26000: return Continuous<CPluginControl_zkEqFrequency400_26000>(row);
    case K::BSFrequency: return Continuous<CPluginControl_zkBSFrequency>(row);
    case K::PSFrequency: return Continuous<CPluginControl_zkPSFrequency>(row);
    case K::MonoMaker: return Continuous<CPluginControl_zkMonoMaker>(row);
    case K::StereoWidth: return Continuous<CPluginControl_zkStereoWidth>(row);
    }
    // Reached only for a value outside the enum. DeclareControlsAndMeters would then pass this
    // null to AddControl.
    return nullptr;
}

// Both outputs start at 0, so a control of neither kind, or a null control (dynamic_cast of null
// gives null), leaves 0 and 0. A continuous control sets only v and a discrete one only d, the
// same split ApplyBandControl takes.
void ReadControlValue(const CPluginControl* control, double* v, int32_t* d)
{
    *v = 0.0;
    *d = 0;
    if (const auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(control))
        *v = continuous->GetContinuous();
    else if (const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control))
        *d = discrete->GetDiscrete();
}

void DeclareControlsAndMeters(CEffectProcess& process, const ControlList& controls,
                              const std::vector<MeterRow>& meters)
{
    // Controls are added in table order. The returned index is checked only for 1.
    for (const ControlRow& row : controls) {
        const int32_t index = process.AddControl(CreateControl(row));
        // Only the control added at index 1 is defined as master bypass. Both tables put the
        // bypass row first, and the UI object does not forward index 1 to the editor.
        if (index == 1)
            process.DefineMasterBypassControlIndex(1);
    }
    // Meters are added after every control, in table order.
    for (const MeterRow& meter : meters)
        process.AddMeter(new CPlugInMeter(meter.name, meter.type, meter.orientation));
}
