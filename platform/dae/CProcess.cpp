/*
 * Implements the process base: controls indexed from 1, a two-stage path for host changes, and
 * defaults for meters, chunks, views and highlights. SetControlValue, TouchControl and
 * ReleaseControl queue requests. AnswerHostRequests applies them in order and records notices, and
 * DoTokenIdle later hands those notices to the graphic and touch hooks. The host sample rate is a
 * process-wide static that each process copies when it is constructed.
 */
#include "CProcess.h"

#include <cstring>

#include "CPlugInView.h"
#include "CPluginControl.h"

namespace {
// Stays 44100 until SetHostSampleRate is called. Each process copies it at construction, so a
// later change leaves existing processes alone.
int32_t gHostSampleRate = 44100;
}

void CProcess::SetHostSampleRate(int32_t hz)
{
    gHostSampleRate = hz;
}

int32_t CProcess::GetHostSampleRate()
{
    return gHostSampleRate;
}

CProcess::CProcess() : fSampleRate(gHostSampleRate) {}

CProcess::~CProcess() = default;

int32_t CProcess::Initialize()
{
    fInitialized = true;
    return kDAENoError;
}

// The process takes ownership. Returns the control's 1-based index, for example 1 for the first
// control, or 0 for null.
int32_t CProcess::AddControl(CPluginControl* control)
{
    if (control == nullptr)
        return 0;
    fControls.emplace_back(control);
    return GetNumControls();
}

CPluginControl* CProcess::GetControl(int32_t index) const
{
    if (index < 1 || index > GetNumControls())
        return nullptr;
    // Index 1 is the first stored control.
    return fControls[static_cast<std::size_t>(index - 1)].get();
}

int32_t CProcess::GetControlValue(int32_t index, int32_t* value)
{
    const CPluginControl* control = GetControl(index);
    if (control == nullptr)
        return kDAEBadIndex;
    if (value == nullptr)
        return kDAEBadParam;
    *value = control->GetValue();
    return kDAENoError;
}

int32_t CProcess::GetControlDefaultValue(int32_t index, int32_t* value)
{
    const CPluginControl* control = GetControl(index);
    if (control == nullptr)
        return kDAEBadIndex;
    if (value == nullptr)
        return kDAEBadParam;
    *value = control->GetDefaultValue();
    return kDAENoError;
}

int32_t CProcess::GetNumControlSteps(int32_t index, int32_t* steps) const
{
    const CPluginControl* control = GetControl(index);
    if (control == nullptr)
        return kDAEBadIndex;
    if (steps == nullptr)
        return kDAEBadParam;
    *steps = control->GetNumSteps();
    return kDAENoError;
}

// Writes a length-prefixed string: a length byte followed by the characters. "1.0 dB" becomes 6
// and its six bytes. The room is capped at 255 because one byte holds the length. valueString
// needs maxLength + 1 bytes.
int32_t CProcess::GetValueString(int32_t index, int32_t value, unsigned char* valueString,
                                 int32_t maxLength) const
{
    const CPluginControl* control = GetControl(index);
    if (control == nullptr)
        return kDAEBadIndex;
    if (valueString == nullptr || maxLength < 0)
        return kDAEBadParam;
    if (maxLength > 255)
        maxLength = 255;
    char text[256];
    control->GetValueString(text, maxLength, value);
    const std::size_t length = std::strlen(text);
    valueString[0] = static_cast<unsigned char>(length);
    std::memcpy(valueString + 1, text, length);
    return kDAENoError;
}

int32_t CProcess::MapControlValToString(int32_t index, int32_t value, char* text,
                                        int32_t maxLength) const
{
    const CPluginControl* control = GetControl(index);
    if (control == nullptr)
        return kDAEBadIndex;
    if (text == nullptr || maxLength < 0)
        return kDAEBadParam;
    control->GetValueString(text, maxLength, value);
    return kDAENoError;
}

int32_t CProcess::SetControlValue(int32_t index, int32_t value)
{
    if (GetControl(index) == nullptr)
        return kDAEBadIndex;
    // The value isn't stored here. It is applied when the queue is answered.
    QueueRequest({HostRequest::kSetValue, index, value});
    return kDAENoError;
}

int32_t CProcess::TouchControl(int32_t index)
{
    if (GetControl(index) == nullptr)
        return kDAEBadIndex;
    QueueRequest({HostRequest::kTouch, index, 0});
    return kDAENoError;
}

int32_t CProcess::ReleaseControl(int32_t index)
{
    if (GetControl(index) == nullptr)
        return kDAEBadIndex;
    QueueRequest({HostRequest::kRelease, index, 0});
    return kDAENoError;
}

void CProcess::QueueRequest(const HostRequest& request)
{
    fRequests.push_back(request);
    // When fAnswerAtOnce is set, each request is applied before the call returns.
    if (fAnswerAtOnce)
        AnswerHostRequests();
}

void CProcess::AnswerHostRequests()
{
    // A request made while answering joins the queue and is answered by the outer loop.
    if (fAnswering)
        return;
    fAnswering = true;
    // Requests are answered first in, first out.
    while (!fRequests.empty()) {
        const HostRequest request = fRequests.front();
        fRequests.pop_front();
        switch (request.kind) {
        case HostRequest::kSetValue:
            UpdateControlValue(request.index, request.value);
            break;
        case HostRequest::kTouch:
            fNotices.push_back({HostNotice::kTouched, request.index, 0});
            break;
        case HostRequest::kRelease:
            fNotices.push_back({HostNotice::kReleased, request.index, 0});
            break;
        }
    }
    fAnswering = false;
}

int32_t CProcess::UpdateControlValue(int32_t index, int32_t value)
{
    CPluginControl* control = GetControl(index);
    if (control == nullptr)
        return kDAEBadIndex;
    control->SetValue(value);
    // The hook runs after the new value is stored, so it reads the new value. The notice lets the
    // next idle update the graphic.
    UpdateControlValueInAlgorithm(index);
    fNotices.push_back({HostNotice::kValueChanged, index, value});
    return kDAENoError;
}

void CProcess::UpdateControlValueInAlgorithm(int32_t) {}

int32_t CProcess::UpdateControlGraphic(int32_t, int32_t)
{
    return kDAENoError;
}

void CProcess::ControlTouched(int, int) {}

int32_t CProcess::DoTokenIdle()
{
    // Only what was queued before this idle: a notice raised while delivering waits for the
    // next one.
    std::deque<HostNotice> notices;
    // Swapping empties fNotices, so the loop works on its own copy while new notices collect.
    notices.swap(fNotices);
    for (const HostNotice& notice : notices) {
        switch (notice.kind) {
        case HostNotice::kValueChanged:
            UpdateControlGraphic(notice.index, notice.value);
            break;
        case HostNotice::kTouched:
            ControlTouched(notice.index, 1);
            break;
        case HostNotice::kReleased:
            ControlTouched(notice.index, 0);
            break;
        }
    }
    return kDAENoError;
}

int32_t CProcess::DoIdle(EventRecord*)
{
    return DoTokenIdle();
}

int32_t CProcess::GetDelaySamplesLong(int32_t* delay)
{
    if (delay == nullptr)
        return kDAEBadParam;
    *delay = 0;
    return kDAENoError;
}

void CProcess::GetMetersFromDSPorRTAS(int32_t*, bool*) {}

// A false argument leaves the flag as it is, so a clip stays reported once set.
void CProcess::SetClipped(bool clipped)
{
    if (clipped)
        fClipped = true;
}

// The base process has no chunks, so every chunk call answers kDAEUnknownChunk.
int32_t CProcess::GetChunkSize(OSType, int32_t*)
{
    return kDAEUnknownChunk;
}

int32_t CProcess::GetChunk(OSType, SFicPlugInChunk*, int32_t)
{
    return kDAEUnknownChunk;
}

int32_t CProcess::SetChunk(OSType, SFicPlugInChunk*, int32_t)
{
    return kDAEUnknownChunk;
}

void CProcess::InitializeView()
{
    // Only the first call creates the view. A null from CreateCPlugInView leaves no view, and
    // later calls don't try again.
    if (fViewInitialized)
        return;
    fViewInitialized = true;
    fPlugInView.reset(CreateCPlugInView());
}

int32_t CProcess::SetViewPort(GrafPtr port)
{
    fViewPort = port;
    return kDAENoError;
}

int32_t CProcess::GetViewRect(Rect* rect)
{
    if (rect == nullptr)
        return kDAEBadParam;
    *rect = Rect{0, 0, 0, 0};
    return kDAENoError;
}

CPlugInView* CProcess::CreateCPlugInView()
{
    return nullptr;
}

int32_t CProcess::SetControlHighliteInfo(int32_t index, int16_t isHighlighted, int16_t color)
{
    if (GetControl(index) == nullptr)
        return kDAEBadIndex;
    // Only a nonzero highlight is stored. Zero erases the entry, so GetControlHighlight then
    // reports false with zeros.
    if (isHighlighted != 0)
        fHighlights[index] = {isHighlighted, color};
    else
        fHighlights.erase(index);
    return kDAENoError;
}

bool CProcess::GetControlHighlight(int32_t index, int16_t* isHighlighted, int16_t* color) const
{
    const auto it = fHighlights.find(index);
    if (isHighlighted != nullptr)
        *isHighlighted = it != fHighlights.end() ? it->second.first : 0;
    if (color != nullptr)
        *color = it != fHighlights.end() ? it->second.second : 0;
    return it != fHighlights.end();
}

int32_t CProcess::ChooseControl(Point, int32_t* index)
{
    // Index 0 means no control, since controls count from 1.
    if (index != nullptr)
        *index = 0;
    return kDAENoError;
}

int32_t CProcess::DoSetCursor(EventRecord*)
{
    return kDAENoError;
}
