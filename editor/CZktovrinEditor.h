#pragma once
#include <cstdint>
#include <vector>

#include "AEffGUIEditor.h"
#include "CColor.h"
#include "CFont.h"
#include "CRect.h"
#include "CZktovrinControlListener.h"
#include "CZkUiMailbox.h"
#include "EditorBuild.h"

class AudioEffect;
class CAnimJoystick;
class CAnimKnobEX;
class CBitmap;
class COnOffButton;
class CTextButton;
class CTextLabel;
class CVuMeterEX;
class CZkTextEdit;
#if ZK_EDITOR_DAE
class IZktovrinProcess;
struct Rect;
#endif

// Base of the mono and stereo editors, one source for both host families:
// - the DAE build is made with its process (IZktovrinProcess, not owned) and a dummy effect;
//   values cross as host control values, and touches, releases and drag-time idle go to the
//   process;
// - the VST builds are made with their effect alone, read values with getParameter and keep
//   the kit's edit and idle behaviour.
// It makes the controls (every one reports to the editor as its listener), looks values and
// defaults up by tag and scales meter levels. Every editor made puts the shared knob mode
// back to linear.
class CZktovrinEditor : public AEffGUIEditor, public CZktovrinControlListener {
public:
#if ZK_EDITOR_DAE
    CZktovrinEditor(IZktovrinProcess* process, AudioEffect* effect);
#else
    explicit CZktovrinEditor(AudioEffect* effect);
#endif
    ~CZktovrinEditor() override;

    void idle() override;
#if ZK_EDITOR_DAE
    // The DAE host's view asks for a rectangle (null: everything) to be drawn now.
    void draw(ERect* rect) override;
    // Touches and releases go to the process; each touched tag is released once.
    void beginEdit(int32_t tag) override;
    void endEdit(int32_t tag) override;
    // During drags the process runs the plug-in library's idle, and nothing else.
    void doIdleStuff() override;
#endif

    using CZktovrinControlListener::SetTextBoxAsCurrentControl;
    // A value box takes the keyboard focus; the variant editors tell the engine.
    virtual void SetTextBoxAsCurrentControl();
    // A level (linear, or dB with isDb) as a meter value: 0 below -60 dB (and for NaN),
    // (log10 x + 3.1) / 3.12 up to full scale, 1 above it.
    virtual float CalcMeters(float value, bool isDb);

    // The factories: made, bound to this editor as listener (labels and meters excepted), set
    // up, made transparent or not, and added to the frame, which keeps the reference.
    virtual CAnimJoystick* NewCAnimJoystick(const CRect& rect, long tagX, long tagY, CBitmap* bitmap,
                                            bool transparent, CFrame* frame);
    // The default argument counts in the VST builds only; the DAE build asks the process.
    virtual CAnimKnobEX* NewCAnimKnobEX(const CRect& rect, long tag, CBitmap* bitmap, bool transparent,
                                        float defaultValue, CFrame* frame);
    // Always the 9-point font (the font argument is not used).
    virtual CZkTextEdit* NewCZkTextEdit(const CRect& rect, long tag, CFrame* frame, CFont font,
                                        CColor colour);
    virtual COnOffButton* NewCOnOffButton(const CRect& rect, long tag, CBitmap* bitmap, bool transparent,
                                          float defaultValue, CFrame* frame);
    virtual CTextLabel* NewCTextLabel(const CRect& rect, const char* text, CFrame* frame, CFont font,
                                      CColor colour);
    virtual CTextButton* NewCTextButton(const CRect& rect, long tag, const char* text, CFrame* frame,
                                        CColor colour, CFont font);
    virtual CVuMeterEX* NewCVuMeterEX(const CRect& rect, CBitmap* bitmap, long ledCount, bool transparent,
                                      bool offscreen, CFrame* frame);

    // The parameter's normalised value now, and its default (0.5 for every tag in the VST
    // builds).
    virtual float GetValue(long tag);
    virtual float GetDefaultValue(long tag);

    // A picture by ID, loaded now (each load counted by ID, for the tests of open and close).
    CBitmap* LoadBitmap(long id);
    int bitmapLoads(long id) const;

#if ZK_EDITOR_DAE
    // The editor rectangle exchanged with the DAE host's UI object (top, left, bottom, right
    // as they are); setting it does not resize the frame.
    void GetBackgroundRect(Rect* r);
    void SetBackgroundRect(Rect* r);
#endif

protected:
    CZktovrinControlListener* listenerPart() { return this; }

    static constexpr long kCountedBitmaps = 64;
    int loads[kCountedBitmaps] = {};

    // The editor's rectangle from its background picture (the layout's size when the picture
    // cannot be read); the picture is the caller's to keep.
    CBitmap* LoadBackground(long id, int width, int height);
    // The value-box focus goes to the process (DAE) or to the effect's engine part (VST).
    void TellEngineOfTextBox();
#if ZK_EDITOR_DAE
    // A user's value to the process as a host control value; the frame is drawn again.
    void SendToProcess(long tag, float value);
#else
    // The host's rate as the editor keeps it (truncated), and the effect's meter values.
    int32_t HostSampleRate();
    void ReadMeters(float* values, int32_t count);

    // Calls from threads other than the UI thread wait here for its idle (CZkUiMailbox).
    CZkUiMailbox mailbox;
#endif

    // The host sample rate as last stored by a variant editor's open; 0 until then.
    int32_t currentSampleRate = 0;
#if ZK_EDITOR_DAE
    // A touch waits for its release.
    bool touchPending = false;
    IZktovrinProcess* processInterface = nullptr;

private:
    // The tags touched and not yet released (a joystick touches two at once).
    std::vector<int32_t> pendingTouches;
#else
    // The panel was hidden or shown: the next idle redraws the whole frame.
    bool panelResized = false;
#endif
};
