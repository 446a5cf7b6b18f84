// Headless pictures of every kit control kind, compared with stored references.
//
// Tolerance: a pixel differs when one of its channels (alpha included) is more than 24 away from
// the reference; a picture matches when its size is the reference's and at most 1 % of its
// pixels differ (room for glyph rendering, not for a wrong frame or colour). The pictures are
// written to the build folder (pictures/) to be looked at; ZK_GUI_UPDATE_REFERENCES=1 writes
// them over the references instead.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CKnob.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CTextEdit.h"
#include "CTextLabel.h"
#include "CViewContainer.h"
#include "CViewSnapshot.h"
#include "CVuMeter.h"
#include "KitTestSupport.h"

using namespace kittest;

namespace {

// Only used for the arc angles below, in radians, since cairo measures angles that way.
constexpr double kPi = 3.14159265358979323846;

// Takes 0–255 channel values and scales them to cairo's 0–1 range; alpha is already in 0–1 and
// defaults to opaque.
void setRgb(cairo_t* cr, int r, int g, int b, double a = 1.0)
{
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

// Names the file from the id zero-padded to five digits, so id 20 becomes folder +
// "/bmp00020.png". It then destroys the surface, so the caller must not touch it afterwards. The
// ids used are the same numbers the test later hands to CBitmap.
void savePicture(cairo_surface_t* image, const std::string& folder, long id)
{
    char name[32];
    std::snprintf(name, sizeof(name), "/bmp%05ld.png", id);
    cairo_surface_write_to_png(image, (folder + name).c_str());
    cairo_surface_destroy(image);
}

// Small test pictures in the look of the editors: a knob strip, a two-state key, an LED strip,
// a three-frame movie and a panel background.
void drawTestPictures(const std::string& folder)
{
    {   // knob strip: 31 frames of 30 x 30
        // Frames are stacked vertically: the surface is 30 wide and 31 × 30 = 930 tall, and frame
        // i fills rows i·30 to i·30 + 29.
        const int n = 31, s = 30;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s, s * n);
        cairo_t* cr = cairo_create(img);
        for (int i = 0; i < n; ++i) {
            const double cx = s / 2.0, cy = i * s + s / 2.0;
            // The sweep starts at 0.75π, lower left with cairo's y axis pointing down, and spans
            // 1.5π over 30 steps. Frame 0 draws a zero-length arc, frame 15 ends at 1.5π (straight
            // up) and frame 30 at 2.25π (lower right).
            const double a0 = 0.75 * kPi, a = a0 + 1.5 * kPi * i / (n - 1);
            // Each frame is a dark disc, an orange arc of the swept angle at radius 13, a smaller
            // grey cap, then a light pointer from radius 3 to 9 along the current angle.
            setRgb(cr, 30, 33, 37);
            cairo_arc(cr, cx, cy, 13, 0, 2 * kPi);
            cairo_fill(cr);
            setRgb(cr, 240, 160, 48);
            cairo_set_line_width(cr, 2);
            cairo_arc(cr, cx, cy, 13, a0, a);
            cairo_stroke(cr);
            setRgb(cr, 72, 77, 84);
            cairo_arc(cr, cx, cy, 9, 0, 2 * kPi);
            cairo_fill(cr);
            setRgb(cr, 223, 231, 239);
            cairo_move_to(cr, cx + 3 * std::cos(a), cy + 3 * std::sin(a));
            cairo_line_to(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a));
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        savePicture(img, folder, 20);
    }
    {   // two-state key, 25 x 25 halves
        // The top half (rows 0–24) is the off look with a dim dot; the bottom half (rows 25–49) is
        // the on look with a bright dot.
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 25, 50);
        cairo_t* cr = cairo_create(img);
        for (int half = 0; half < 2; ++half) {
            setRgb(cr, 49, 53, 58);
            // The 21-pixel square is inset by 2, so a border is left untouched, and a new cairo
            // image surface starts fully transparent there.
            cairo_rectangle(cr, 2, half * 25 + 2, 21, 21);
            cairo_fill(cr);
            if (half == 0)
                setRgb(cr, 80, 60, 30);
            else
                setRgb(cr, 240, 160, 48);
            cairo_arc(cr, 12.5, half * 25 + 12.5, 4, 0, 2 * kPi);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        savePicture(img, folder, 23);
    }
    {   // LED strip: 20 LEDs in 7 x 60, green to amber to red from the bottom
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 7, 60);
        cairo_t* cr = cairo_create(img);
        for (int led = 0; led < 20; ++led) {
            // LED 0 sits at the bottom: y = 60 − 3·1 = 57, and LED 19 at y = 0. Each LED is 2 rows
            // high with a 1-row gap. LEDs 0–13 are green, 14–17 amber and 18–19 red.
            const int y = 60 - 3 * (led + 1);
            if (led < 14)
                setRgb(cr, 53, 200, 90);
            else if (led < 18)
                setRgb(cr, 232, 176, 48);
            else
                setRgb(cr, 229, 72, 63);
            cairo_rectangle(cr, 0, y, 7, 2);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        savePicture(img, folder, 31);
    }
    {   // movie: three frames of 40 x 12, a bar growing
        // Three 40 × 12 frames are stacked into 40 × 36; frame f's bar is 12·(f + 1) wide, so 12,
        // 24 and 36.
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 36);
        cairo_t* cr = cairo_create(img);
        for (int f = 0; f < 3; ++f) {
            setRgb(cr, 27, 29, 32);
            cairo_rectangle(cr, 0, f * 12, 40, 12);
            cairo_fill(cr);
            setRgb(cr, 140, 145, 152);
            cairo_rectangle(cr, 2, f * 12 + 3, 12 * (f + 1), 6);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        savePicture(img, folder, 12);
    }
    {   // background: graphite with a faint gradient
        // The surface has the same 240 × 120 size as the frame SetUp creates, and the gradient
        // runs from top to bottom.
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 120);
        cairo_t* cr = cairo_create(img);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 120);
        cairo_pattern_add_color_stop_rgb(g, 0, 46 / 255.0, 49 / 255.0, 54 / 255.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 38 / 255.0, 41 / 255.0, 45 / 255.0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_destroy(cr);
        savePicture(img, folder, 10);
    }
}

// Compares with the reference (or writes it); writes the picture for looking at.
void expectLikeReference(cairo_surface_t* image, const std::string& name)
{
    // 0.01 is the 1 % pixel allowance expressed as a fraction; the reference and output folders
    // come from build definitions.
    EXPECT_TRUE(LikeReference(image, name, ZK_GUI_REFERENCE_DIR, ZK_GUI_OUTPUT_DIR, 0.01));
}

// Every test gets freshly drawn pictures in its own resource folder, plus a 240 × 120 frame with
// no window and no editor, carrying bitmap 10 as background.
class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures have to exist before any CBitmap is made from their ids, so drawing comes
        // first.
        drawTestPictures(folder.path());
        frame = new CFrame(CRect(0, 0, 240, 120), nullptr, nullptr);
        background = new CBitmap(10);
        frame->setBackground(background);
    }
    // Deletes the frame, then releases the fixture's own hold on the background with forget(),
    // pairing with the new in SetUp.
    void TearDown() override
    {
        delete frame;
        background->forget();
    }
    // Adds the view to the frame and returns it with its own type, so a control can be created,
    // placed and configured in one chain.
    template <typename V>
    V* add(V* view)
    {
        frame->addView(view);
        return view;
    }

    ResourceFolder folder;
    CFrame* frame = nullptr;
    CBitmap* background = nullptr;
};

TEST_F(PicturesTest, EveryControlKind)
{
    // These are the test's own references to the four pictures; the loop at the end releases them
    // with forget().
    CBitmap* knobStrip = new CBitmap(20);
    CBitmap* key = new CBitmap(23);
    CBitmap* leds = new CBitmap(31);
    CBitmap* movie = new CBitmap(12);
    // Black in the key picture counts as transparent.
    key->setTransparentColor(kBlackCColor);

    struct Shot {
        const char* name;
        CView* view;
    };
    std::vector<Shot> shots;
    // Three knobs sit 34 pixels apart (x = 8, 42, 76), each 30 wide, showing the first, middle and
    // last values.
    const float knobValues[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        auto* knob = add(new CAnimKnob(CRect(8 + 34 * i, 8, 38 + 34 * i, 38), nullptr, 1, knobStrip));
        knob->setTransparency(true);
        knob->setValue(knobValues[i]);
        static const char* names[] = {"animknob-0", "animknob-half", "animknob-1"};
        shots.push_back({names[i], knob});
    }
    // A CKnob with neither handle nor background bitmap, set to a quarter of its range.
    auto* vector = add(new CKnob(CRect(110, 8, 140, 38), nullptr, 1, nullptr, nullptr));
    vector->setValue(0.25f);
    shots.push_back({"knob-handle", vector});
    // The off button sits at x = 150 and the on button at x = 180, each 25 pixels square and both
    // using the two-state key.
    for (int i = 0; i < 2; ++i) {
        auto* button = add(new COnOffButton(CRect(150 + 30 * i, 10, 175 + 30 * i, 35), nullptr, 1, key));
        button->setTransparency(true);
        button->setValue(static_cast<float>(i));
        shots.push_back({i == 0 ? "onoff-off" : "onoff-on", button});
    }
    // The 7 × 60 size and the count of 20 match the LED strip drawn as picture 31.
    auto* meter = add(new CVuMeter(CRect(214, 8, 221, 68), leds, nullptr, 20, kVertical));
    meter->setTransparency(true);
    meter->setValue(0.8f);
    shots.push_back({"vumeter", meter});
    auto* mov = add(new CMovieBitmap(CRect(8, 46, 48, 58), nullptr, 1, movie));
    mov->setValue(0.5f);
    shots.push_back({"moviebitmap", mov});
    auto* label = add(new CTextLabel(CRect(56, 46, 120, 58), "Auto listen"));
    label->setFont(kNormalFontSmaller);
    label->setTransparency(true);
    shots.push_back({"textlabel", label});
    auto* display = add(new CParamDisplay(CRect(128, 44, 200, 60)));
    display->setFont(kNormalFontSmall);
    display->setBackColor(kGreyCColor);
    display->setFrameColor(kWhiteCColor);
    display->setValue(0.75f);
    shots.push_back({"paramdisplay", display});
    auto* box = add(new CTextEdit(CRect(8, 66, 52, 80), nullptr, 1, "1.50 kHz"));
    box->setFont(kNormalFontSmaller);
    box->setHoriAlign(kRightText);
    box->setTransparency(true);
    shots.push_back({"textedit", box});
    // Value 6 is the index of the last of the seven entries, "Q f G".
    auto* menu = add(new COptionMenu(CRect(60, 66, 100, 78), nullptr, 1, nullptr, nullptr, kCheckStyle));
    for (const char* e : {"Q - -", "- f -", "- - G", "Q f -", "Q - G", "- f G", "Q f G"})
        menu->addEntry(e);
    menu->setFont(kNormalFontSmaller);
    menu->setValue(6.0f);
    menu->setTransparency(true);
    shots.push_back({"optionmenu", menu});
    auto* page = add(new CViewContainer(CRect(110, 70, 200, 112), frame));
    page->setBackgroundColor(CColor(49, 53, 58));
    // The label is added to the container, not through add(), so it is rendered as part of the
    // container's picture.
    auto* inner = new CTextLabel(CRect(4, 4, 86, 20), "1.0.9");
    inner->setFont(kNormalFontSmall);
    inner->setHoriAlign(kLeftText);
    inner->setTransparency(true);
    page->addView(inner);
    shots.push_back({"viewcontainer", page});

    // One idle runs before any rendering; the back-buffer comparison below depends on the frame
    // having drawn.
    frame->idle();
    // Each listed view is rendered on its own and compared with the reference of its name; the
    // rendered surface belongs to this loop and is destroyed after use.
    for (const Shot& s : shots) {
        cairo_surface_t* image = CViewSnapshot::render(s.view);
        expectLikeReference(image, s.name);
        cairo_surface_destroy(image);
    }
    cairo_surface_t* whole = CViewSnapshot::render(frame);
    expectLikeReference(whole, "gallery");
    cairo_surface_destroy(whole);
    // The frame's own image after idle is the same picture.
    expectLikeReference(frame->getBackBuffer(), "gallery");

    // The value box while it edits, the whole text selected, and the menu's pop-up.
    box->takeFocus();
    frame->idle();
    cairo_surface_t* editing = CViewSnapshot::render(box);
    expectLikeReference(editing, "textedit-editing");
    cairo_surface_destroy(editing);
    // Editing is cancelled before the click so that the box no longer holds focus while the menu
    // is used.
    box->cancelEditing();
    // The point (70, 70) falls inside the menu's rectangle 60–100 × 66–78, which is what brings up
    // the pop-up compared next.
    headless(frame)->input().click(70, 70).chooseMenu(-1);
    frame->idle();
    expectLikeReference(headless(frame)->lastPopupImage(), "optionmenu-popup");

    // Releases the four pictures created at the start of the test.
    for (CBitmap* b : {knobStrip, key, leds, movie})
        b->forget();
}

}  // namespace
