/*
 * Builds a GUI-kit editor whose frame, the size of the editor rectangle, holds a text display of
 * the gain and a bar view of the channel peaks. idle pulls the peaks from the effect into the
 * bars, and setParameter pushes gain changes into the display. close drops both view pointers
 * before the base editor closes. Both update paths test those pointers, so they do nothing between
 * close and the next open.
 */
#include "TestGainKitEditor.h"

#include "CDrawContext.h"
#include "CFrame.h"
#include "CParamDisplay.h"
#include "TestGainEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Bars of the channels' output peaks: full height at 1.0, green on a dark well.
class TestLevelBars : public CView {
public:
    explicit TestLevelBars(const CRect& size) : CView(size) {}

    void setLevels(const float* values, int count)
    {
        // Channels beyond count read as 0 and values are clamped to 0..1, so a bar never overflows
        // its view.
        for (int c = 0; c < TestGainEffect::kChannels; ++c)
            levels[c] = c < count ? std::clamp(values[c], 0.0f, 1.0f) : 0.0f;
        setDirty(true);
    }

    void draw(CDrawContext* context) override
    {
        context->setFillColor(CColor(16, 18, 20));
        context->fillRect(size);
        // Each channel gets an equal column inset by 2 on both sides. In the 90 x 100 view made in
        // open, stereo columns are 45 wide, and a level of 0.5 rises 50 from the bottom.
        const CCoord width = size.width() / TestGainEffect::kChannels;
        for (int c = 0; c < TestGainEffect::kChannels; ++c) {
            const CCoord top = size.bottom - std::floor(levels[c] * size.height());
            context->setFillColor(CColor(53, 200, 90));
            context->fillRect(CRect(size.left + c * width + 2, top, size.left + (c + 1) * width - 2, size.bottom));
        }
        setDirty(false);
    }

private:
    float levels[TestGainEffect::kChannels] = {};
};

namespace {

void gainText(float value, char* text)
{
    // The value is shown as the factor 2v in dB, as the effect shows it: 0.5 gives +0.0 dB, and
    // zero or less gives -oo dB instead of log10 of 0.
    const double gain = 2.0 * value;
    if (gain <= 0.0)
        std::snprintf(text, CParamDisplay::kStringSize, "-oo dB");
    else
        std::snprintf(text, CParamDisplay::kStringSize, "%+.1f dB", 20.0 * std::log10(gain));
}

}  // namespace

TestGainKitEditor::TestGainKitEditor(AudioEffect* effect) : AEffGUIEditor(effect)
{
    // The fields are top, left, bottom, right, giving a frame 300 wide and 120 tall.
    rect = ERect{0, 0, 120, 300};
}

bool TestGainKitEditor::open(void* ptr)
{
    AEffGUIEditor::open(ptr);
    frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
    frame->setBackgroundColor(CColor(38, 41, 45));
    gain = new CParamDisplay(CRect(10, 10, 190, 40));
    gain->setStringConvert(gainText);
    gain->setFont(2);
    gain->setFontColor(CColor(240, 160, 48));
    gain->setBackColor(CColor(27, 29, 32));
    gain->setFrameColor(CColor(70, 75, 82));
    gain->setValue(effect->getParameter(0));
    frame->addView(gain);
    bars = new TestLevelBars(CRect(200, 10, 290, 110));
    frame->addView(bars);
    return true;
}

void TestGainKitEditor::close()
{
    // Cleared before the base close so that idle and setParameter stop touching the views.
    gain = nullptr;
    bars = nullptr;
    AEffGUIEditor::close();
}

void TestGainKitEditor::idle()
{
    if (bars != nullptr) {
        float values[TestGainEffect::kChannels + 2] = {};
        // A capacity of kChannels asks only for the peaks, leaving out the two block diagnostics
        // that follow them.
        const int count = static_cast<TestGainEffect*>(effect)->getMeterValues(values, TestGainEffect::kChannels);
        bars->setLevels(values, count);
    }
    AEffGUIEditor::idle();
}

void TestGainKitEditor::setParameter(int32_t index, float value)
{
    if (index == 0 && gain != nullptr)
        gain->setValue(value);
}
