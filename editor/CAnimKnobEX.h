#pragma once
#include "CAnimKnob.h"
#include "EditorBuild.h"

// The bitmap knob of the editors. It drags by the shared knob mode (linear or circular);
// shift turns the press the other way and makes that the shared mode for every knob; command
// drags linearly and three times finer, and can be pressed or let go during the drag without a
// jump; option-click puts the default back (asked of the listener first, so the DAE build
// resets there). The wheel moves it by 0.01667 per step, 40 times less with command. A frame
// one pixel short of its top in the strip already shows: the frame is floor((v x t + 1) / h).
class CAnimKnobEX : public CAnimKnob {
public:
    CAnimKnobEX(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                CPoint& offset);
#if !ZK_EDITOR_DAE
    CAnimKnobEX(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                CCoord heightOfOneImage, CBitmap* background, CPoint& offset);

    void setRange(float range) { dragRange = range; }
    void setLinear(bool linear) { alwaysLinear = linear; }
    bool mouseDown() { return dragging; }
#endif

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;

    // What the last press did (tests and callers that watch a drag).
    bool isLinearDrag() const { return linearDrag; }
    bool isDragging() const { return dragging; }

protected:
    void initialise();

    float dragRange;    // pixels of linear travel for the whole range
    bool alwaysLinear;  // every press drags linearly; shift toggles nothing
};
