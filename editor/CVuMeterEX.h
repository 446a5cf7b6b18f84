#pragma once
#include "CVuMeter.h"
#include "EditorBuild.h"

// The LED level meter of the editors: the kit's meter with a lit picture only, shown in whole
// LED steps, with the kit's fall-off of at most 0.1 per redraw. Nothing is drawn over the unlit
// part, so the background shows there.
class CVuMeterEX : public CVuMeter {
public:
    CVuMeterEX(const CRect& size, CBitmap* onBitmap, long ledCount, long style);
#if !ZK_EDITOR_DAE
    CVuMeterEX(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long ledCount, long style);
#endif
    ~CVuMeterEX() override;

    void draw(CDrawContext* context) override;

    // The shown value (the fall-off lives in it) and where the lit part began, last drawn.
    float getShownValue() const { return oldValue; }
    const CRect& getLitRect() const { return rectOn; }
};
