/*
 * Connects the stereo engine to the host's parameter calls and keeps eleven per-section link flags
 * plus linkAll. These flags are the state shared by the host setters, the editor's right-hand
 * buttons and the engine, which queries GetLinkStatus and GetLinkedControl. setParameter sets a
 * control and, when its section is linked, its twin on the other side. SetParameter does the
 * actual work for one index and queues the editor's redraw. LinkSwitch turns a section on from
 * either side and copies that side's values across. RestoreState replays a saved chunk with the
 * links first, so that linked twins are not written twice.
 */
#include "CZktovrin20VST.h"

#include "ParameterLaws.h"

namespace {
// Parameters 0 to 3 are not automatable, and getMeterValues hands out at most eight meters.
const CZktovrin20VST::Variant kStereo = {vstFourCC("zkt2"), 2, kStereoParameters, StereoParameter, 8, 3u,
                                         "zk_tovrin 2.0"};
}  // namespace

CZktovrin20VST::CZktovrin20VST(audioMasterCallback audioMaster) : CZktovrinVSTEffect(audioMaster, kStereo)
{
    // All links start on before the replay. The replay calls SetParameter, which, unlike
    // setParameter, never sets a linked twin.
    linkAll = linkGainIn = linkGainOut = linkHp = linkLf = linkLmf = linkMf = linkHmf = linkHf = linkLp =
        linkBs = linkPs = true;
    {
        // Every parameter once, as one step.
        EngineStep step(*this);
        for (int index = 0; index < kStereoParameters; ++index)
            SetParameter(index, getParameter(index));
    }
    setEditor(new CZktovrin20Editor(this));
}

CZktovrin20VST::~CZktovrin20VST() = default;

bool& CZktovrin20VST::LinkFlag(int section)
{
    // Section numbers run gain in, gain out, then the filter sections; linkAll is not among them.
    // The section is indexed as given, so callers pass 0 to kLinkSections - 1.
    bool* const flags[kLinkSections] = {&linkGainIn, &linkGainOut, &linkHp, &linkLf, &linkLmf, &linkMf,
                                        &linkHmf,    &linkHf,      &linkLp, &linkBs, &linkPs};
    return *flags[section];
}

// Setting

void CZktovrin20VST::setParameter(int32_t index, float value)
{
    if (!TakeNormalised(value))
        return;
    Entry entry(*this);
    SetParameter(index, value);
    // The twin goes through SetParameter, so setting it does not bounce back to index.
    if (GetLinkStatus(index) != 0)
        SetParameter(static_cast<int>(GetLinkedControl(index)), value);
}

void CZktovrin20VST::SetParameter(int index, float v)
{
    if (!TakeNormalised(v))
        return;
    Entry entry(*this);
    // A right-hand button has no table row; its offset from kFirstRightButton is its section, and
    // it switches that section's link from the right side.
    if (index >= kFirstRightButton && index <= kLastRightButton) {
        LinkSwitch(index - kFirstRightButton, true, index, v);
    } else if (const VstParameter* row = StereoParameter(index)) {
        switch (row->field) {
        case VstField::SoloMode: {
            // Solo left drives switch 1 and solo right switch 2. The opposite control (index 1
            // after a left press, 0 after a right one) then shows on only while SoloMode reports
            // that other side's number.
            const bool left = row->kind == VstKind::SoloLeft;
            SetSoloSwitch(left ? 1 : 2, v != 0.0f);
            // The other switch shows what the engine plays.
            SetThisParameterOnly(left ? 1 : 0, SoloMode() == (left ? 2 : 1) ? 1.0f : 0.0f);
            break;
        }
        case VstField::AutoListenEnabled:
            if (v > 0.95)
                SetAutoListenEnabled(true);
            else if (v < 0.05)
                SetAutoListenEnabled(false);
            break;
        case VstField::AutoListenMode: SetAutoListenMode(::AutoListenMode(v)); break;
        case VstField::EqOn: SetEqOn(v != 0.0f); break;
        // Each section's link goes through setParameter, so each LinkSwitch that turns on copies
        // its values across.
        case VstField::LinkAll:
            for (int k = 0; k < kLinkSections; ++k)
                setParameter(kFirstLinkParameter + k, v);
            // Stored after the loop; the sections' UpdateLinkAllValue calls only redraw Link All
            // and never write linkAll.
            linkAll = v == 1.0f;
            LinksChanged();
            break;
        case VstField::Link: LinkSwitch(row->linkSection, false, index, v); break;
        case VstField::InputGainL: SetInputGain(0, InOutGain(v)); break;
        case VstField::OutputGainL: SetOutputGain(0, InOutGain(v)); break;
        case VstField::InputGainR: SetInputGain(1, InOutGain(v)); break;
        case VstField::OutputGainR: SetOutputGain(1, InOutGain(v)); break;
        case VstField::MonoMakerFrequency: SetMonoMakerFrequency(MonoMaker(v)); break;
        case VstField::MonoMakerOn: SetMonoMakerOn(v != 0.0f); break;
        case VstField::StereoWidth: SetStereoWidth(::StereoWidth(v)); break;
        case VstField::StereoWidthOn: SetStereoWidthOn(v != 0.0f); break;
        case VstField::PanelHidden: SetPanelHidden(v != 0.0f); break;
        case VstField::Band: SetBand(row->channel, row->band, row->bandField, BandRowValue(*row, v)); break;
        // These mono fields change nothing here and read back 0.
        case VstField::InputGain:
        case VstField::OutputGain:
        case VstField::Polarity: break;
        }
    }
    // A right-hand button shows its link, as a switch does.
    const bool rightButton = index >= kFirstRightButton && index <= kLastRightButton;
    // A right-hand button is redrawn with the link state it now reads, not the raw value it was
    // sent.
    SetThisParameterOnly(index, rightButton ? getParameter(index) : ShownValue(index, v));
}

// Link switch of a section, from its link parameter (left to right) or from the editor's
// right-hand button (right to left). Only exactly 1.0 links; the buttons and Link All show the
// link as it then is.
void CZktovrin20VST::LinkSwitch(int section, bool fromRight, int index, float v)
{
    const VstLinkSection& s = LinkSection(section);
    // A value of 0.99 therefore unlinks, and getParameter then reports the section as off.
    const bool on = v == 1.0f;
    LinkFlag(section) = on;
    LinksChanged();
    if (on) {
        // The side that was pressed is copied onto the other: the link parameter copies left onto
        // right, a right-hand button copies right onto left. Each copy uses SetParameter, so it
        // redraws without following links.
        const int32_t* source = fromRight ? s.right : s.left;
        const int32_t* destination = fromRight ? s.left : s.right;
        for (int k = 0; k < s.count; ++k)
            SetParameter(destination[k], getParameter(source[k]));
    }
    const float shown = on ? 1.0f : 0.0f;
    // The two switches mirror each other; the one that was pressed is redrawn afterwards by
    // SetParameter.
    SetThisParameterOnly(fromRight ? s.linkParameter : s.rightButton, shown);
    UpdateLinkAllValue(index, shown);
}

void CZktovrin20VST::SetThisParameterOnly(int index, float value)
{
    TellEditor(index, value);
}

void CZktovrin20VST::UpdateLinkAllValue(int, float value)
{
    // Any link turning on shows Link All as on; LinkSwitch passes only 1 or 0.
    if (value >= 0.05f) {
        SetThisParameterOnly(kLinkAllParameter, 1.0f);
        return;
    }
    // Turning a link off clears Link All's display only once no section reads as linked.
    for (int k = 0; k < kLinkSections; ++k) {
        // Gain in and Gain out are read through their right-hand buttons.
        const int32_t tag = k < 2 ? LinkSection(k).rightButton : LinkSection(k).linkParameter;
        if (getParameter(tag) != 0.0f)
            return;
    }
    SetThisParameterOnly(kLinkAllParameter, 0.0f);
}

// Returns 1 only for a control inside a section (LinkSectionOf not negative) whose flag is on.
uint8_t CZktovrin20VST::GetLinkStatus(long index)
{
    const int section = LinkSectionOf(index);
    return section >= 0 && LinkFlag(section) ? 1 : 0;
}

// Returns the control at the same position in the section's other list, so the k-th left control
// gives the k-th right one. It returns 0 when index lies in no section; setParameter asks only
// after GetLinkStatus is non-zero.
long CZktovrin20VST::GetLinkedControl(long index)
{
    const int section = LinkSectionOf(index);
    if (section < 0)
        return 0;
    const VstLinkSection& s = LinkSection(section);
    for (int k = 0; k < s.count; ++k) {
        if (s.left[k] == index)
            return s.right[k];
        if (s.right[k] == index)
            return s.left[k];
    }
    return 0;
}

// Resets only the link flags to on, as the constructor does; engine values are left as they are.
void CZktovrin20VST::InitParameters()
{
    linkAll = linkGainIn = linkGainOut = linkHp = linkLf = linkLmf = linkMf = linkHmf = linkHf = linkLp =
        linkBs = linkPs = true;
}

// A stored state in the order a DAE host restores its controls chunk: Link All and the link
// switches first, so that every other value meets the links it was saved with; then the rest
// in index order, where a right value of a linked section follows its left twin (the two were
// saved alike).
void CZktovrin20VST::RestoreState(const float* values)
{
    setParameter(kLinkAllParameter, values[kLinkAllParameter]);
    const int lastLink = kFirstLinkParameter + kLinkSections - 1;
    for (int index = kFirstLinkParameter; index <= lastLink; ++index)
        setParameter(index, values[index]);
    // The link switches were set above. A control whose linked twin has a lower index is skipped,
    // because setParameter on that twin already wrote it with the same saved value.
    for (int index = 0; index < kStereoParameters; ++index) {
        const bool linkSwitch = index >= kLinkAllParameter && index <= lastLink;
        const bool followsTwin = GetLinkStatus(index) != 0 && GetLinkedControl(index) < index;
        if (!linkSwitch && !followsTwin)
            setParameter(index, values[index]);
    }
}

// Reading

double CZktovrin20VST::ReadField(const VstParameter& row)
{
    switch (row.field) {
    case VstField::SoloMode: return SoloMode();
    case VstField::AutoListenEnabled: return AutoListenEnabled() ? 1.0 : 0.0;
    case VstField::AutoListenMode: return AutoListenMode();
    case VstField::EqOn: return EqOn() ? 1.0 : 0.0;
    // This is the stored flag, which can differ from the Link All display that UpdateLinkAllValue
    // draws.
    case VstField::LinkAll: return linkAll ? 1.0 : 0.0;
    case VstField::Link: return LinkFlag(row.linkSection) ? 1.0 : 0.0;
    case VstField::InputGainL: return InputGain(0);
    case VstField::OutputGainL: return OutputGain(0);
    case VstField::InputGainR: return InputGain(1);
    case VstField::OutputGainR: return OutputGain(1);
    case VstField::MonoMakerFrequency: return MonoMakerFrequency();
    case VstField::MonoMakerOn: return MonoMakerOn() ? 1.0 : 0.0;
    case VstField::StereoWidth: return StereoWidth();
    case VstField::StereoWidthOn: return StereoWidthOn() ? 1.0 : 0.0;
    case VstField::PanelHidden: return PanelHidden() ? 1.0 : 0.0;
    // Band rows carry their channel, so each side reads its own band set.
    case VstField::Band: return BandFieldValue(Bands(row.channel), row.band, row.bandField);
    case VstField::InputGain:
    case VstField::OutputGain:
    case VstField::Polarity: return 0.0;
    }
    return 0.0;
}

float CZktovrin20VST::getParameter(int32_t index)
{
    // The editor's right-hand link buttons read as their link parameters.
    if (index >= kFirstRightButton && index <= kLastRightButton)
        index = LinkSection(index - kFirstRightButton).linkParameter;
    const VstParameter* row = StereoParameter(index);
    return row != nullptr ? KindValue(row->kind, Read(*row)) : 0.0f;
}
