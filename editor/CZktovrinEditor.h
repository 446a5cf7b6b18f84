#pragma once
#include <cstdint>
#include <memory>

#include "AEffGUIEditor.h"
#include "CColor.h"
#include "CFont.h"
#include "CRect.h"
#include "CZkEditorHost.h"
#include "CZkEditorVariant.h"
#include "CZkEditorWindow.h"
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
class IZktovrinProcess;
struct Rect;

// Base of the mono and stereo editors, one source for both host families. What the host family
// changes sits behind the host side (CZkEditorHost, one file per build): the DAE build is made
// with its process (IZktovrinProcess, not owned) and a dummy effect, the VST builds with their
// effect alone. What the variant changes is its description (CZkEditorVariant): the variant
// editors keep their operations, whose bodies live here.
// The base makes the controls (every one reports to the editor as its listener), looks values
// and defaults up by tag and scales meter levels. Every editor made puts the shared knob mode
// back to linear.
class CZktovrinEditor : public AEffGUIEditor, public CZktovrinControlListener {
public:
#if ZK_EDITOR_DAE
    CZktovrinEditor(IZktovrinProcess* process, AudioEffect* effect);
    // The DAE host's view asks for a rectangle (null: everything) to be drawn now.
    void draw(ERect* rect) override;
    // The editor rectangle exchanged with the DAE host's UI object (top, left, bottom, right
    // as they are); setting it does not resize the frame.
    void GetBackgroundRect(Rect* r);
    void SetBackgroundRect(Rect* r);
#else
    explicit CZktovrinEditor(AudioEffect* effect);
#endif
    ~CZktovrinEditor() override;

    void idle() override;
    // Touches, releases and the idle during drags go to the host side (the DAE process gets
    // each touched tag released once).
    void beginEdit(int32_t tag) override;
    void endEdit(int32_t tag) override;
    void doIdleStuff() override;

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

    // What a variant editor's window holds (null while closed), for the host's view and the tests.
    const CZkEditorViews& views() const { return window.views; }
    const CZkInfoPages& infoPages() const { return window.pages; }
    const CColor& highlightColour(int entry) const { return highlights[entry]; }

protected:
    CZktovrinControlListener* listenerPart() { return this; }

    static constexpr long kCountedBitmaps = 64;
    int loads[kCountedBitmaps] = {};

    // The editor's rectangle from its background picture (the layout's size when the picture
    // cannot be read); the picture is the caller's to keep.
    CBitmap* LoadBackground(long id, int width, int height);
    // The value-box focus goes to the engine (through the process or the effect).
    void TellEngineOfTextBox();

    // The variant editors' operations, driven by their description. BindVariant, from the
    // variant's constructor, loads the background and whitens the highlight colours.
    void BindVariant(const CZkEditorVariant& description);
    void ForgetViews();
    // open: the window as wide (mono) or as high (stereo) as the panel switch says (in the DAE
    // build the host's rectangle unless folded), its views from the layout, drawn at once.
    bool OpenWindow(void* ptr);
    void CloseWindow();
    // setParameter: from another thread than the UI thread (VST) the value waits for the UI
    // thread's idle; then the control, its box and curve, or the panel switch.
    void ShowFromHost(int32_t tag, float value);
    // valueChanged: pages and their buttons, else the user's value (parsed, snapped, limited) to
    // the host side; the panel switch folds the window (VST) at once.
    void SendUserChange(CControl* control);
    // DrawAutoListen: the fill of the curve the control's section lies on.
    void ShowAutoListenFromHost(bool on, int control);
    void ShowMeters(const float* values, bool isDb);
    // idle (VST): waiting values shown; the rate's mask and labels followed; false when there
    // are no meter values to show, else they are in meters (CZkEditorVariant::kMaxMeters).
    bool FollowHost(float* meters);
    // HidePanel (VST): the window folded or unfolded, the host's window drawn again, and the
    // whole frame at the next idle.
    void FoldPanel(bool fold);
    // getRect: while closed, the size the next open makes (VST).
    bool RectOfWindow(ERect** rect);
    // The DAE host's highlighting and hit testing (nothing while closed).
    void HighlightControl(int32_t controlIndex, int16_t on, int16_t colour);
    void FindControl(int32_t x, int32_t y, int32_t* controlIndex);

    // The host side of this build.
    std::unique_ptr<CZkEditorHost> host;
    // The host sample rate as last stored by a variant editor's open; 0 until then.
    int32_t currentSampleRate = 0;
    // The panel was folded (VST): the next idle redraws the whole frame.
    bool panelResized = false;
    // The text colour of each highlightable element (white until the host highlights it).
    CColor highlights[CZkEditorViews::kMaxHighlights];
#if ZK_EDITOR_DAE
    // A touch waits for its release.
    bool touchPending = false;
    IZktovrinProcess* processInterface = nullptr;
#endif

private:
    void ShowParameter(int32_t tag, float value);
    void ShowAutoListen(bool on, int control);
    // The curve (0 left, 1 right) that an auto-listen control's section lies on.
    int CurveOf(int control) const;
    // The window's full extent along the folding axis, and the editor rectangle's edge there.
    int FullExtent() const;
    int16_t& FoldingEdge();

    const CZkEditorVariant* variant = nullptr;
    CBitmap* background = nullptr;
    CZkEditorWindow window;
    // Calls from threads other than the UI thread wait here for its idle (VST).
    CZkUiMailbox mailbox;
};
