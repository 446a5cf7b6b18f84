/*
 * Connects the mono engine to the host's parameter calls. The Variant names one channel each way,
 * the mono table, two meters and the effect name. The constructor replays every parameter through
 * setParameter inside one EngineStep, then attaches the editor. setParameter clamps the value and
 * sends it through its table row to one engine setter, with the editor's redraw queued in the
 * Entry. getParameter reads the field back through ReadField and passes it through KindValue for
 * the row's kind.
 */
#include "CZktovrin10VST.h"

#include "ParameterLaws.h"

namespace {
// With lastUnautomatable at 1, canParameterBeAutomated answers false for parameters 0 and 1 and
// true from 2 on.
const CZktovrin10VST::Variant kMono = {vstFourCC("zkt1"), 1, kMonoParameters, MonoParameter, 2, 1u, "zk_tovrin 1.0"};
}  // namespace

CZktovrin10VST::CZktovrin10VST(audioMasterCallback audioMaster) : CZktovrinVSTEffect(audioMaster, kMono)
{
    {
        // Every parameter once, as one step.
        EngineStep step(*this);
        // Writing back what getParameter reads runs each engine setter once with its current
        // value.
        for (int index = 0; index < kMonoParameters; ++index)
            setParameter(index, getParameter(index));
    }
    setEditor(new CZktovrin10Editor(this));
}

CZktovrin10VST::~CZktovrin10VST() = default;

void CZktovrin10VST::setParameter(int32_t index, float v)
{
    // A NaN returns here, before any Entry opens, so neither the engine nor the editor changes.
    if (!TakeNormalised(v))
        return;
    // The editor hears of the change after the step, from the same entry.
    Entry entry(*this);
    if (const VstParameter* row = MonoParameter(index)) {
        switch (row->field) {
        case VstField::AutoListenEnabled:
            // Between 0.05 and 0.95 the switch keeps its state, so 0.5 changes nothing, and
            // ShownValue reads that unchanged state back for the editor.
            if (v > 0.95)
                SetAutoListenEnabled(true);
            else if (v < 0.05)
                SetAutoListenEnabled(false);
            break;
        case VstField::AutoListenMode: SetAutoListenMode(::AutoListenMode(v)); break;
        case VstField::EqOn: SetEqOn(v != 0.0f); break;
        case VstField::InputGain: SetInputGain(InOutGain(v)); break;
        case VstField::OutputGain: SetOutputGain(InOutGain(v)); break;
        case VstField::Polarity: SetPolarity(::Polarity(v)); break;
        case VstField::PanelHidden: SetPanelHidden(v != 0.0f); break;
        case VstField::Band: SetBand(row->band, row->bandField, BandRowValue(*row, v)); break;
        default: break;
        }
    }
    TellEditor(index, ShownValue(index, v));
}

double CZktovrin10VST::ReadField(const VstParameter& row)
{
    switch (row.field) {
    case VstField::AutoListenEnabled: return AutoListenEnabled() ? 1.0 : 0.0;
    case VstField::AutoListenMode: return AutoListenMode();
    case VstField::EqOn: return EqOn() ? 1.0 : 0.0;
    case VstField::InputGain: return InputGain();
    case VstField::OutputGain: return OutputGain();
    case VstField::Polarity: return Polarity();
    case VstField::PanelHidden: return PanelHidden() ? 1.0 : 0.0;
    case VstField::Band: return BandFieldValue(Bands(), row.band, row.bandField);
    default: return 0.0;
    }
}

float CZktovrin10VST::getParameter(int32_t index)
{
    const VstParameter* row = MonoParameter(index);
    // An index outside the table reads 0.
    return row != nullptr ? KindValue(row->kind, Read(*row)) : 0.0f;
}
