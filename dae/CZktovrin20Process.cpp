/*
 * The stereo process: the stereo lists and view, eight remembered Q values split by channel, and
 * the link logic. A host change switches the panel first, then within one engine step handles
 * exclusive solo, Link All and section link copies, Q/type coupling and the linked twin before
 * storing the change itself. Link answers come from the stored left link switches and the
 * StereoLinks table the constructor builds; ReconcileRestore applies the same rules to a restored
 * state.
 */
#include "CZktovrin20Process.h"

#include "CZktovrin20UI.h"
#include "HostMeters.h"
#include "ParameterLaws.h"
#include "QTypeCoupling.h"
#include "StereoLinks.h"

namespace {
IZktovrin20UI* CreateUI(void* process) { return CreateCZktovrin20UI(process); }

const CZktovrin20Process::Variant kStereo = {StereoControlList, StereoMeterList, CreateUI,
                                             "!zktovrin20View[('NoID')]", 1024, 283, 1024, 530};
}  // namespace

CZktovrin20Process::CZktovrin20Process()
    : CZktovrinProcess(kStereo),
      lastHpQL(kRememberedPassQStart),
      lastLfQL(kRememberedShelfPeakQStart),
      lastHfQL(kRememberedShelfPeakQStart),
      lastLpQL(kRememberedPassQStart),
      lastHpQR(kRememberedPassQStart),
      lastLfQR(kRememberedShelfPeakQStart),
      lastHfQR(kRememberedShelfPeakQStart),
      lastLpQR(kRememberedPassQStart)
{
    // Built here, so that no engine step builds it.
    GetStereoLinks();
}

CZktovrin20Process::~CZktovrin20Process() = default;

void CZktovrin20Process::PutHostMeters(const float values[kMeters], int32_t* meters, bool* clips)
{
    // Every meter from kInL through kOutR is a level; only the two outputs latch the clip state.
    for (int i = kInL; i <= kOutR; ++i)
        meters[i] = HostLevel(values[i], &clips[i]);
    if (clips[kOutL] || clips[kOutR])
        SetClipped(true);
    // Balance and correlation are ratios and go through HostRatio instead.
    meters[kBalance] = HostRatio(values[kBalance], &clips[kBalance]);
    meters[kCorrelation] = HostRatio(values[kCorrelation], &clips[kCorrelation]);
}

int32_t* CZktovrin20Process::RememberedQ(const ControlRow& row)
{
    const bool left = row.channel == 0;
    switch (row.section) {
    case ControlSection::HP: return left ? &lastHpQL : &lastHpQR;
    case ControlSection::LF: return left ? &lastLfQL : &lastLfQR;
    case ControlSection::HF: return left ? &lastHfQL : &lastHfQR;
    case ControlSection::LP: return left ? &lastLpQL : &lastLpQR;
    default: return nullptr;
    }
}

int32_t CZktovrin20Process::StoredValue(int32_t index)
{
    int32_t value = kHostOff;
    CProcess::GetControlValue(index, &value);
    return value;
}

void CZktovrin20Process::Copy(int32_t from, int32_t to)
{
    // Copies the stored value of one control onto another, applied as a host change would be.
    StoreAndApply(to, StoredValue(from));
}

int32_t CZktovrin20Process::UpdateControlValue(int32_t index, int32_t value)
{
    const StereoLinks& links = GetStereoLinks();
    const bool on = value != kHostOff;
    const ControlRow* row = ControlRowAt(StereoControlList(), index);
    // The panel switch has no partner or twin: its window request comes first, outside the step.
    if (row != nullptr && row->role == ControlRole::Panel)
        SwitchPanel(value);
    EngineStep step(*this);
    if (row != nullptr) {
        switch (row->role) {
        case ControlRole::Solo:
            if (on)
                StoreAndApply(row->channel == 0 ? index + 1 : index - 1, kHostOff);
            break;
        case ControlRole::LinkAll:
            // Link All on copies every section's left controls onto the right; on or off, each
            // link switch then takes its value.
            if (on)
                for (const LinkSection& s : links.sections)
                    for (std::size_t i = 0; i < s.left.size(); ++i)
                        Copy(s.left[i], s.right[i]);
            for (int32_t linkSwitch : links.linkSwitches)
                StoreAndApply(linkSwitch, value);
            break;
        case ControlRole::Link:
            // A link switched on copies its own side onto the other: a left switch copies left to
            // right, a right switch right to left.
            if (on) {
                const LinkSection* s = links.SectionOf(index);
                const bool fromLeft = row->channel == 0;
                const std::vector<int32_t>& from = fromLeft ? s->left : s->right;
                const std::vector<int32_t>& to = fromLeft ? s->right : s->left;
                for (std::size_t i = 0; i < from.size(); ++i)
                    Copy(from[i], to[i]);
            }
            // Link All follows the link whether it went on or off.
            UpdateLinkAllValue(index, value);
            break;
        case ControlRole::Q:
        case ControlRole::TypeSwitch:
            CoupleQAndType(*row, index, value);
            break;
        default:
            break;
        }
    }
    // Forwarding to the twin comes after the role handling and before the control's own store; the
    // qualified calls use this class's answers even under an override. A twin of 0 means none.
    if (CZktovrin20Process::GetLinkStatus(index) != 0) {
        const long twin = CZktovrin20Process::GetLinkedControl(index);
        if (twin != 0)
            StoreAndApply(static_cast<int32_t>(twin), value);
    }
    return StoreAndApply(index, value);
}

// Any link going on turns Link All on. A link going off turns it off only when no other section's
// left switch is stored on; the changed switch's own section is skipped, since its new value is
// stored only after this call.
void CZktovrin20Process::UpdateLinkAllValue(int32_t index, int32_t value)
{
    const StereoLinks& links = GetStereoLinks();
    if (value != kHostOff) {
        StoreAndApply(links.linkAll, value);
        return;
    }
    for (const LinkSection& s : links.sections) {
        if (s.leftLink == index || s.rightLink == index)
            continue;
        if (StoredValue(s.leftLink) != kHostOff)
            return;
    }
    StoreAndApply(links.linkAll, kHostOff);
}

uint8_t CZktovrin20Process::GetLinkStatus(long index)
{
    const StereoLinks& links = GetStereoLinks();
    // Indices outside the link table report unlinked.
    if (index < 0 || index >= StereoLinks::kSlots)
        return 0;
    const int32_t i = static_cast<int32_t>(index);
    // A link switch always reports linked; another control in a section reports its section's left
    // link switch, stored above zero meaning linked, and a control outside every section reports
    // unlinked.
    if (links.IsLinkSwitch(i))
        return 1;
    const LinkSection* s = links.SectionOf(i);
    if (s == nullptr)
        return 0;
    return StoredValue(s->leftLink) > 0 ? 1 : 0;
}

long CZktovrin20Process::GetLinkedControl(long index)
{
    if (index < 0 || index >= StereoLinks::kSlots)
        return 0;
    return GetStereoLinks().TwinOf(static_cast<int32_t>(index));
}

void CZktovrin20Process::UpdateControlValueInAlgorithm(int32_t index)
{
    const ControlRow* row = ControlRowAt(StereoControlList(), index);
    const CPluginControl* control = GetControl(index);
    if (row == nullptr || control == nullptr)
        return;
    double v;
    int32_t d;
    ReadControlValue(control, &v, &d);
    const int ch = row->channel;
    switch (row->role) {
    // The engine takes the solo channel as 1 for left, 2 for right.
    case ControlRole::Solo: SetSoloSwitch(ch == 0 ? 1 : 2, d != 0); break;
    case ControlRole::AutoListen: SetAutoListenEnabled(d != 0); break;
    case ControlRole::AutoMode: SetAutoListenMode(d); break;
    case ControlRole::EqOn: SetEqOn(d != 0); break;
    case ControlRole::InputGain: SetInputGain(ch, InOutGain(v)); break;
    case ControlRole::OutputGain: SetOutputGain(ch, InOutGain(v)); break;
    case ControlRole::MonoMakerFrequency: SetMonoMakerFrequency(MonoMakerDae(v)); break;
    case ControlRole::MonoMakerOn: SetMonoMakerOn(d != 0); break;
    case ControlRole::StereoWidth: SetStereoWidth(StereoWidthDae(v)); break;
    case ControlRole::StereoWidthOn: SetStereoWidthOn(d != 0); break;
    case ControlRole::Link:
    // A link change only tells the engine; the copies were made in UpdateControlValue.
    case ControlRole::LinkAll: LinksChanged(); break;
    default: ApplySectionControl(*row, v, d); break;
    }
}

void CZktovrin20Process::ReconcileRestore(RestoredControls& state)
{
    const StereoLinks& links = GetStereoLinks();
    const ControlList& rows = StereoControlList();
    bool anyLinked = false;
    for (const LinkSection& s : links.sections) {
        const int32_t link = state.Get(s.leftLink);
        // The right link switch is set to the left one's value.
        if (state.Get(s.rightLink) != link)
            state.Set(s.rightLink, link);
        if (link <= 0)
            continue;
        anyLinked = true;
        for (std::size_t i = 0; i < s.left.size(); ++i) {
            const int32_t l = s.left[i];
            const int32_t r = s.right[i];
            // Controls with no twin and coupled Qs keep their restored values.
            if (links.TwinOf(l) == 0 || IsCoupledQ(*ControlRowAt(rows, l)))
                continue;
            if (state.Get(r) != state.Get(l))
                state.Set(r, state.Get(l));
        }
    }
    // Link All changes only when its on/off state disagrees with whether any section is linked.
    if ((state.Get(links.linkAll) != kHostOff) != anyLinked)
        state.Set(links.linkAll, anyLinked ? kHostOn : kHostOff);
    int32_t solo[2] = {0, 0};
    // Indices run from 1 to the list size; the last Solo row found for each channel is kept.
    for (int32_t index = 1; index <= static_cast<int32_t>(rows.size()); ++index)
        if (ControlRowAt(rows, index)->role == ControlRole::Solo)
            solo[ControlRowAt(rows, index)->channel] = index;
    if (state.Get(solo[0]) != kHostOff && state.Get(solo[1]) != kHostOff)
        state.Set(solo[0], kHostOff);
}
