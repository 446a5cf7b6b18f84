/*
 * Adapts one effect process to the host's IDAEInstance calls. Most calls forward to the process
 * inside Guarded, which turns exceptions into error codes. Others check their arguments first so
 * that a bad index or null pointer returns a code before the process is touched. The control,
 * meter and view calls fill zeroed host records. Discrete-control positions are translated into
 * control values. The RTAS-only calls go through fRTAS, a cached cast that is null for other
 * kinds. Destroying the instance destroys the process and then returns the DSP memory to the host.
 */
#include "CPlugInInstance.h"

#include <cstring>
#include <new>
#include <string>

#include "CEffectProcess.h"
#include "CEffectProcessRTAS.h"
#include "CPlugInLibrary.h"
#include "CPlugInMeter.h"
#include "CPlugInView.h"
#include "CPluginControl.h"
#include "CPluginControl_Continuous.h"
#include "CPluginControl_Discrete.h"
#include "CPluginControl_Linear.h"
#include "CPluginControl_List.h"
#include "CPluginControl_OnOff.h"
#include "ControlText.h"

namespace {

// A bad_alloc becomes kDAENoMemory; any other exception becomes kDAEPlugInFailed.
template <typename Call>
int32_t Guarded(Call call)
{
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return kDAENoMemory;
    } catch (...) {
        return kDAEPlugInFailed;
    }
}

// The checks run in the order shown, and the first cast that matches decides the reported name. A
// control that matches none is reported as "CPluginControl".
const char* LibraryClassOf(const CPluginControl* control)
{
    if (dynamic_cast<const CPluginControl_OnOff*>(control) != nullptr)
        return "CPluginControl_OnOff";
    if (dynamic_cast<const CPluginControl_List*>(control) != nullptr)
        return "CPluginControl_List";
    if (dynamic_cast<const CPluginControl_Discrete*>(control) != nullptr)
        return "CPluginControl_Discrete";
    if (dynamic_cast<const CPluginControl_Linear*>(control) != nullptr)
        return "CPluginControl_Linear";
    if (dynamic_cast<const CPluginControl_Continuous*>(control) != nullptr)
        return "CPluginControl_Continuous";
    return "CPluginControl";
}

} // namespace

CPlugInInstance::CPlugInInstance(CPlugInLibrary& library, OSType typeID, CEffectProcess* process,
                                 IDAEHost* host, IDAEDSPMemory* memory)
    : fLibrary(library),
      fTypeID(typeID),
      fProcess(process),
      fRTAS(dynamic_cast<CEffectProcessRTAS*>(process)),
      fHost(host),
      fMemory(memory)
{
}

CPlugInInstance::~CPlugInInstance()
{
    // The process is destroyed before the DSP memory is returned, so the process never exists
    // without its memory.
    fProcess.reset();
    if (fMemory != nullptr && fHost != nullptr)
        fHost->DeleteDSPInstance(fMemory);
}

void CPlugInInstance::Delete()
{
    fLibrary.DeleteInstance(this);
}

int32_t CPlugInInstance::GetNumControls()
{
    return fProcess->GetNumControls();
}

int32_t CPlugInInstance::GetControlInfo(int32_t index, DAEControlInfo* info)
{
    const CPluginControl* control = fProcess->GetControl(index);
    // The index is checked before info, so a bad index reports kDAEBadIndex even when info is
    // null.
    if (control == nullptr)
        return kDAEBadIndex;
    if (info == nullptr)
        return kDAEBadParam;
    return Guarded([&] {
        std::memset(info, 0, sizeof *info);
        info->id = control->GetID();
        CopyControlText(info->names, kDAENameRoom - 1, control->GetName());
        CopyControlText(info->kind, kDAEShortNameRoom - 1, LibraryClassOf(control));
        info->automatable = control->IsAutomatable() ? 1 : 0;
        info->steps = control->GetNumSteps();
        // Only discrete controls report positions; all other controls keep the 0 set by memset.
        if (const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control))
            info->positions = discrete->GetNumValues();
        info->value = control->GetValue();
        info->defaultValue = control->GetDefaultValue();
        return kDAENoError;
    });
}

int32_t CPlugInInstance::GetControlValue(int32_t index, int32_t* value)
{
    return Guarded([&] { return fProcess->GetControlValue(index, value); });
}

int32_t CPlugInInstance::GetValueString(int32_t index, int32_t value, unsigned char* text,
                                        int32_t maxLength)
{
    return Guarded([&] { return fProcess->GetValueString(index, value, text, maxLength); });
}

int32_t CPlugInInstance::GetPositionValue(int32_t index, int32_t position, int32_t* value)
{
    // A control index that exists but is not discrete is treated as a bad index as well.
    const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(fProcess->GetControl(index));
    if (discrete == nullptr)
        return kDAEBadIndex;
    // Valid positions run from 0 to GetNumValues() - 1. For example, a control with 3 values
    // accepts positions 0, 1 and 2.
    if (value == nullptr || position < 0 || position >= discrete->GetNumValues())
        return kDAEBadParam;
    *value = discrete->ConvertDiscreteToControl(position);
    return kDAENoError;
}

int32_t CPlugInInstance::GetPositionText(int32_t index, int32_t position, char* text,
                                         int32_t maxLength)
{
    const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(fProcess->GetControl(index));
    if (discrete == nullptr)
        return kDAEBadIndex;
    if (text == nullptr || maxLength < 0 || position < 0 || position >= discrete->GetNumValues())
        return kDAEBadParam;
    return Guarded([&] {
        // The position is converted to a control value first, and the text is then produced for
        // that value.
        discrete->GetValueString(text, maxLength, discrete->ConvertDiscreteToControl(position));
        return kDAENoError;
    });
}

int32_t CPlugInInstance::SetControlValue(int32_t index, int32_t value)
{
    return Guarded([&] { return fProcess->UpdateControlValue(index, value); });
}

int32_t CPlugInInstance::TouchControl(int32_t index)
{
    return Guarded([&] { return fProcess->TouchControl(index); });
}

int32_t CPlugInInstance::ReleaseControl(int32_t index)
{
    return Guarded([&] { return fProcess->ReleaseControl(index); });
}

int32_t CPlugInInstance::DoTokenIdle()
{
    return Guarded([&] { return fProcess->DoTokenIdle(); });
}

int32_t CPlugInInstance::GetMaximumRTASQuantum(int32_t* frames)
{
    // This is reached by any process that is not RTAS, such as a MultiShell process.
    if (fRTAS == nullptr)
        return kDAEWrongKind;
    if (frames == nullptr)
        return kDAEBadParam;
    *frames = fRTAS->GetMaximumRTASQuantum();
    return kDAENoError;
}

int32_t CPlugInInstance::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
    if (fRTAS == nullptr)
        return kDAEWrongKind;
    // Frames must lie between 0 and the process's maximum quantum, inclusive. Larger blocks are
    // refused rather than split.
    if (frames < 0 || frames > fRTAS->GetMaximumRTASQuantum())
        return kDAEBadParam;
    fRTAS->RenderAudio(inputs, outputs, frames);
    return kDAENoError;
}

int32_t CPlugInInstance::GetNumMeters()
{
    return fProcess->GetNumMeters();
}

int32_t CPlugInInstance::GetMeterInfo(int32_t position, DAEMeterInfo* info)
{
    const CPlugInMeter* meter = fProcess->GetMeter(position);
    if (meter == nullptr)
        return kDAEBadIndex;
    if (info == nullptr)
        return kDAEBadParam;
    // Zeroing leaves unused name characters and fields at zero.
    std::memset(info, 0, sizeof *info);
    CopyControlText(info->name, kDAEShortNameRoom - 1, meter->GetName());
    info->type = meter->GetType();
    info->orientation = meter->GetOrientation();
    return kDAENoError;
}

int32_t CPlugInInstance::GetMetersAndClipIndicators(int32_t* meters, bool* clips)
{
    return Guarded([&] { return fProcess->GetMetersAndClipIndicators(meters, clips); });
}

int32_t CPlugInInstance::GetClipState(bool* clipped)
{
    return fProcess->GetClipState(clipped);
}

int32_t CPlugInInstance::ClearClipState()
{
    // Clearing cannot fail here, so kDAENoError is always returned.
    fProcess->ClearClipped();
    return kDAENoError;
}

int32_t CPlugInInstance::GetDelaySamples(int32_t* delay)
{
    return Guarded([&] { return fProcess->GetDelaySamplesLong(delay); });
}

int32_t CPlugInInstance::GetChunkSize(OSType chunkID, int32_t* size)
{
    return Guarded([&] { return fProcess->GetChunkSize(chunkID, size); });
}

int32_t CPlugInInstance::GetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bytes)
{
    return Guarded([&] { return fProcess->GetChunk(chunkID, chunk, bytes); });
}

int32_t CPlugInInstance::SetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bytes)
{
    return Guarded([&] { return fProcess->SetChunk(chunkID, chunk, bytes); });
}

int32_t CPlugInInstance::CompareActiveChunk(SFicPlugInChunk* chunk, unsigned char* isEqual,
                                            int32_t bytes)
{
    return Guarded([&] { return fProcess->CompareActiveChunk(chunk, isEqual, bytes); });
}

int32_t CPlugInInstance::CountChunkControls(SFicPlugInChunk* chunk, int32_t bytes, int32_t* held,
                                            int32_t* restorable)
{
    return Guarded([&] { return fProcess->CountChunkControls(chunk, bytes, held, restorable); });
}

int32_t CPlugInInstance::GetHostReference(int32_t* reference)
{
    if (reference == nullptr)
        return kDAEBadParam;
    *reference = fProcess->GetHostReference();
    return kDAENoError;
}

int32_t CPlugInInstance::GetViewRect(Rect* rect)
{
    return Guarded([&] { return fProcess->GetViewRect(rect); });
}

int32_t CPlugInInstance::SetViewPort(void* port)
{
    return Guarded([&] { return fProcess->SetViewPort(port); });
}

int32_t CPlugInInstance::DrawView(const Rect* area)
{
    CPlugInView* view = fProcess->GetPlugInView();
    // A process without a view gets kDAENoView for the drawing and click calls.
    if (view == nullptr)
        return kDAENoView;
    return Guarded([&] {
        view->Draw(area);
        return kDAENoError;
    });
}

int32_t CPlugInInstance::ViewMouseDown(int16_t h, int16_t v, uint16_t modifiers)
{
    CPlugInView* view = fProcess->GetPlugInView();
    if (view == nullptr)
        return kDAENoView;
    return Guarded([&] {
        EventRecord event{};
        event.what = kMouseDownEvent;
        // Point holds the vertical coordinate first, so v and h are swapped from the parameter
        // order.
        event.where = Point{v, h};
        event.modifiers = modifiers;
        view->Click(event);
        return kDAENoError;
    });
}

int32_t CPlugInInstance::WriteViewPicture(const char* path)
{
    CPlugInView* view = fProcess->GetPlugInView();
    if (view == nullptr)
        return kDAENoView;
    if (path == nullptr)
        return kDAEBadParam;
    // A failed write is reported as kDAENoView. The int32_t{} wrapping gives both branches of the
    // conditional the same type.
    return Guarded([&] { return view->WritePicture(path) ? int32_t{kDAENoError} : int32_t{kDAENoView}; });
}

int32_t CPlugInInstance::SetControlHighlight(int32_t index, int16_t on, int16_t colour)
{
    return Guarded([&] { return fProcess->SetControlHighliteInfo(index, on, colour); });
}

int32_t CPlugInInstance::ChooseControl(int16_t h, int16_t v, int32_t* index)
{
    if (index == nullptr)
        return kDAEBadParam;
    // As in ViewMouseDown, Point is built vertical first.
    return Guarded([&] { return fProcess->ChooseControl(Point{v, h}, index); });
}
