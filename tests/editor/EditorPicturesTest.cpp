// Headless pictures of every custom control kind in a few states, made with the editor's
// factories from the generated pictures, compared with stored references.
//
// Tolerance (the kit's comparison): a pixel differs when one of its channels, alpha included,
// is more than 24 away from the reference; a picture matches when it has the reference's size
// and at most 1 % of its pixels differ (room for glyph rendering, not for a wrong frame, step
// or colour). The pictures go to the build folder (pictures-<test program>/) to be looked at;
// ZK_GUI_UPDATE_REFERENCES=1 writes them over the references instead.

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "CAnimJoystick.h"
#include "CAnimKnobEX.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "COnOffButton.h"
#include "CTextButton.h"
#include "CTextLabel.h"
#include "CViewSnapshot.h"
#include "CVuMeterEX.h"
#include "CZkTextEdit.h"
#include "EditorTestSupport.h"
#include "ValueTexts.h"

using namespace edtest;

namespace {

void expectLikeReference(cairo_surface_t* image, const std::string& name)
{
    EXPECT_TRUE(kittest::LikeReference(image, name, ZK_EDITOR_REFERENCE_DIR, ZK_EDITOR_OUTPUT_DIR, 0.01));
}

// The fixture's editor, reopened larger over the generated pictures on a plain graphite ground.
class EditorPicturesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        CBitmap::setResourceFolder(ZK_EDITOR_BITMAP_DIR);
        editor->close();
        editor->setSize(380, 180);
        editor->open(nullptr);
        frame = editor->getFrame();
        frame->setBackgroundColor(CColor(0x26, 0x29, 0x2d));
    }
    void TearDown() override
    {
        for (CBitmap* b : bitmaps)
            b->forget();
        EditorTest::TearDown();
    }
    // A picture of the editors, black transparent as the layouts set it.
    CBitmap* picture(long id)
    {
        auto* b = new CBitmap(id);
        EXPECT_TRUE(b->isLoaded()) << "bmp" << id << " in " << ZK_EDITOR_BITMAP_DIR;
        b->setTransparentColor(kBlackCColor);
        bitmaps.push_back(b);
        return b;
    }
    void shoot(CView* view, const std::string& name)
    {
        cairo_surface_t* image = CViewSnapshot::render(view);
        expectLikeReference(image, name);
        cairo_surface_destroy(image);
    }

    std::vector<CBitmap*> bitmaps;
};

TEST_F(EditorPicturesTest, EveryCustomControlKind)
{
    CBitmap* small = picture(20);
    CBitmap* large = picture(21);
    CBitmap* joystickGrid = picture(22);
    CBitmap* toggle = picture(25);
    CBitmap* longLeds = picture(31);
    CBitmap* shortLeds = picture(30);
    const CColor white = kWhiteCColor;

    struct Shot {
        const char* name;
        CView* view;
    };
    std::vector<Shot> shots;
    const float knobValues[] = {0.0f, 0.5f, 1.0f};
    const char* knobNames[] = {"knob-small-0", "knob-small-half", "knob-small-1"};
    for (int i = 0; i < 3; ++i) {
        setParameter(1 + i, knobValues[i]);
        CView* knob = editor->NewCAnimKnobEX(CRect(10 + 35 * i, 10, 40 + 35 * i, 40), 1 + i, small, true, 0.5f, frame);
        shots.push_back({knobNames[i], knob});
    }
    setParameter(4, 0.25f);
    setParameter(5, 0.75f);
    shots.push_back({"knob-large-quarter", editor->NewCAnimKnobEX(CRect(120, 10, 170, 60), 4, large, true, 0.5f, frame)});
    shots.push_back(
        {"knob-large-three-quarters", editor->NewCAnimKnobEX(CRect(180, 10, 230, 60), 5, large, true, 0.5f, frame)});
    setParameter(6, 0.5f);
    setParameter(7, 0.5f);
    setParameter(8, 0.9f);
    setParameter(9, 0.15f);
    shots.push_back({"joystick-centre", editor->NewCAnimJoystick(CRect(240, 10, 304, 74), 6, 7, joystickGrid, true, frame)});
    shots.push_back({"joystick-corner", editor->NewCAnimJoystick(CRect(240, 96, 304, 160), 8, 9, joystickGrid, true, frame)});

    setParameter(10, 1.0f);
    setParameter(11, 0.0f);
    shots.push_back({"textbutton-on", editor->NewCTextButton(CRect(10, 70, 45, 86), 10, "LF", frame, white, kNormalFont)});
    shots.push_back({"textbutton-off", editor->NewCTextButton(CRect(50, 70, 85, 86), 11, "LMF", frame, white, kNormalFont)});
    setParameter(12, 0.0f);
    setParameter(13, 1.0f);
    shots.push_back({"switch-off", editor->NewCOnOffButton(CRect(100, 72, 112, 84), 12, toggle, true, 1.0f, frame)});
    shots.push_back({"switch-on", editor->NewCOnOffButton(CRect(120, 72, 132, 84), 13, toggle, true, 1.0f, frame)});
    shots.push_back({"label", editor->NewCTextLabel(CRect(140, 73, 195, 84), "Auto listen", frame, kNormalFontSmaller, white)});

    setParameter(14, 0.6f);
    setParameter(15, 0.411408f);
    CZkTextEdit* gainBox = editor->NewCZkTextEdit(CRect(10, 100, 50, 114), 14, frame, kNormalFont, white);
    gainBox->setStringConvert(dB2stringEq);
    CZkTextEdit* frequencyBox = editor->NewCZkTextEdit(CRect(60, 100, 100, 114), 15, frame, kNormalFont, white);
    frequencyBox->setStringConvert(frequency2string20_1000);
    shots.push_back({"valuebox-gain", gainBox});
    shots.push_back({"valuebox-frequency", frequencyBox});

    CVuMeterEX* half = editor->NewCVuMeterEX(CRect(320, 10, 327, 161), longLeds, 76, true, false, frame);
    half->setValue(editor->CalcMeters(0.1f, false));   // -20 dB
    CVuMeterEX* high = editor->NewCVuMeterEX(CRect(335, 10, 342, 161), longLeds, 76, true, false, frame);
    high->setValue(editor->CalcMeters(-1.0f, true));
    CVuMeterEX* falling = editor->NewCVuMeterEX(CRect(350, 10, 357, 113), shortLeds, 52, true, false, frame);
    falling->setValue(1.0f);
    frame->idle();
    falling->setValue(0.2f);   // one redraw later it shows 0.9
    shots.push_back({"meter-minus20", half});
    shots.push_back({"meter-minus1", high});
    shots.push_back({"meter-falling", falling});

    frame->idle();
    for (const Shot& s : shots)
        shoot(s.view, s.name);
    expectLikeReference(frame->getBackBuffer(), "gallery");

    // The value box while it edits.
    frequencyBox->takeFocus();
    frame->idle();
    shoot(frequencyBox, "valuebox-editing");
}

}  // namespace
