/*
 * Ties the mono variant into the shared process: the mono control and meter lists, UI factory and
 * view name, four remembered Q values for the Q/type couplings, and the mapping of each control
 * onto the mono engine. A host change switches the panel first, then runs the coupling and the
 * store within one engine step; the engine later applies the stored value according to the row's
 * role.
 */
#include "CZktovrin10Process.h"

#include "CZktovrin10UI.h"
#include "HostMeters.h"
#include "ParameterLaws.h"
#include "QTypeCoupling.h"

namespace {
IZktovrin10UI* CreateUI(void* process) { return CreateCZktovrin10UI(process); }

const CZktovrin10Process::Variant kMono = {MonoControlList, MonoMeterList, CreateUI, "!zktovrin10View[('NoID')]",
                                           585, 283, 1024, 283};
}  // namespace

// Pass bands and shelf/peak bands start their remembered Q from different constants.
CZktovrin10Process::CZktovrin10Process()
    : CZktovrinProcess(kMono),
      lastHpQ(kRememberedPassQStart),
      lastLfQ(kRememberedShelfPeakQStart),
      lastHfQ(kRememberedShelfPeakQStart),
      lastLpQ(kRememberedPassQStart)
{
}

CZktovrin10Process::~CZktovrin10Process() = default;

void CZktovrin10Process::PutHostMeters(const float levels[2], int32_t* meters, bool* clips)
{
    meters[0] = HostLevel(levels[0], &clips[0]);
    meters[1] = HostLevel(levels[1], &clips[1]);
    // Only the output clip latches the clip state; an input clip shows on its own meter alone.
    if (clips[1])
        SetClipped(true);
}

int32_t* CZktovrin10Process::RememberedQ(const ControlRow& row)
{
    switch (row.section) {
    case ControlSection::HP: return &lastHpQ;
    case ControlSection::LF: return &lastLfQ;
    case ControlSection::HF: return &lastHfQ;
    case ControlSection::LP: return &lastLpQ;
    default: return nullptr;
    }
}

int32_t CZktovrin10Process::UpdateControlValue(int32_t index, int32_t value)
{
    const ControlRow* row = ControlRowAt(MonoControlList(), index);
    // The panel switch has no partner: its window request comes first, outside the step.
    if (row != nullptr && row->role == ControlRole::Panel)
        SwitchPanel(value);
    // The step lasts until the return, so the coupling and the store fall within one step.
    EngineStep step(*this);
    if (row != nullptr)
        CoupleQAndType(*row, index, value);
    return StoreAndApply(index, value);
}

void CZktovrin10Process::ReconcileRestore(RestoredControls& state)
{
    const ControlList& rows = MonoControlList();
    // Stops one row short of the end so that index + 1, the type switch, stays in the list.
    for (int32_t index = 1; index < static_cast<int32_t>(rows.size()); ++index) {
        const ControlRow& row = *ControlRowAt(rows, index);
        // The type switch follows its Q in the list.
        if (IsCoupledQ(row) && state.Get(index + 1) != kHostOff && !IsKeptQ(row.section, state.Get(index)))
            state.Set(index + 1, kHostOff);
    }
}

void CZktovrin10Process::UpdateControlValueInAlgorithm(int32_t index)
{
    const ControlRow* row = ControlRowAt(MonoControlList(), index);
    const CPluginControl* control = GetControl(index);
    if (row == nullptr || control == nullptr)
        return;
    double v;
    int32_t d;
    ReadControlValue(control, &v, &d);
    switch (row->role) {
    case ControlRole::AutoListen: SetAutoListenEnabled(d != 0); break;
    case ControlRole::AutoMode: SetAutoListenMode(d); break;
    case ControlRole::EqOn: SetEqOn(d != 0); break;
    case ControlRole::InputGain: SetInputGain(InOutGain(v)); break;
    case ControlRole::OutputGain: SetOutputGain(InOutGain(v)); break;
    // A switch value of 0 gives polarity +1, a value of 1 gives -1.
    case ControlRole::Phase: SetPolarity(1.0 - 2.0 * static_cast<double>(d)); break;
    default: ApplySectionControl(*row, v, d); break;
    }
}
