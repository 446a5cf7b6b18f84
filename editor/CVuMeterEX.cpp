#include "CVuMeterEX.h"

CVuMeterEX::CVuMeterEX(const CRect& size, CBitmap* onBitmap, long ledCount, long style)
    : CVuMeter(size, onBitmap, nullptr, ledCount, style)
{
}

#if !ZK_EDITOR_DAE
CVuMeterEX::CVuMeterEX(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long ledCount, long style)
    : CVuMeter(size, onBitmap, offBitmap, ledCount, style)
{
}
#endif

CVuMeterEX::~CVuMeterEX() {}

void CVuMeterEX::draw(CDrawContext* context)
{
    // The kit's meter already takes what lies under a transparent meter into its offscreen
    // before drawing (a step that changes nothing for an offscreen of its own), and draws the
    // lit picture from the top of the lit LED steps; without an off picture the rest stays.
    CVuMeter::draw(context);
}
