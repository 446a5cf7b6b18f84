// The layout tables: the editors' rectangles as the pictures are drawn against them, and the
// furniture the backgrounds add (plates, grooves), which must hold every view without cutting one.

#include "PictureTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>

namespace zk::test {
namespace {

using layout::Groove;
using layout::Plate;
using layout::View;

// One editor's tables together with their lengths, so each test loops over both editors alike. The
// window is the editor's full rectangle at the origin.
struct Editor {
    const char* name;
    const View* views;
    std::size_t viewCount;
    const Plate* plates;
    std::size_t plateCount;
    const Groove* grooves;
    std::size_t grooveCount;
    Box window;
};

// Built fresh on each call. The pointers refer to the layout arrays, and std::size gives their
// element counts.
std::vector<Editor> editors()
{
    namespace mono = layout::mono;
    namespace stereo = layout::stereo;
    return {
        {"mono", mono::kViews, std::size(mono::kViews), mono::kPlates, std::size(mono::kPlates), mono::kGrooves,
         std::size(mono::kGrooves), {0, 0, mono::kWidth, mono::kHeight}},
        {"stereo", stereo::kViews, std::size(stereo::kViews), stereo::kPlates, std::size(stereo::kPlates),
         stereo::kGrooves, std::size(stereo::kGrooves), {0, 0, stereo::kWidth, stereo::kHeight}},
    };
}

// Each value box lies under its knob: centred on it, 3 pixels below.
TEST(LayoutTables, ValueBoxesSitCentredUnderTheirKnobs)
{
    for (const Editor& e : editors()) {
        int pairs = 0;
        // Relies on table order: each knob is immediately followed by its value box. The bound i +
        // 1 < viewCount means a knob in the final slot is never paired.
        for (std::size_t i = 0; i + 1 < e.viewCount; ++i) {
            const View& knob = e.views[i];
            const View& box = e.views[i + 1];
            if (knob.kind != Kind::KnobSmall && knob.kind != Kind::KnobLarge) continue;
            ASSERT_EQ(box.kind, Kind::ValueBox) << e.name << " knob at " << knob.box.left << ", " << knob.box.top;
            // Integer centre. Example: knob left 10, right 51 gives centre 30; a 40-wide box must
            // then start at 10 and have its top 3 rows below the knob's bottom.
            const int centre = (knob.box.left + knob.box.right) / 2;
            EXPECT_EQ(box.box.left, centre - box.box.width() / 2) << e.name << " box at " << box.box.left;
            EXPECT_EQ(box.box.top, knob.box.bottom + 3) << e.name << " box at " << box.box.left;
            ++pairs;
        }
        // Pins the knob count of each editor, 21 in mono and 44 in stereo. Adding or removing a
        // knob means updating these numbers.
        EXPECT_EQ(pairs, std::string(e.name) == "mono" ? 21 : 44);
    }
}

TEST(LayoutTables, EveryViewLiesInsideItsWindow)
{
    for (const Editor& e : editors())
        for (std::size_t i = 0; i < e.viewCount; ++i)
            EXPECT_TRUE(e.window.contains(e.views[i].box)) << e.name << " view " << i;
}

bool keyOrOverlay(Kind k)
{
    // The kinds that PlatesHoldEveryViewWhole skips.
    return k == Kind::SampleRateMask || k == Kind::PanelEdge || k == Kind::PanelSwitch || k == Kind::InfoButton;
}

// Controls and their texts sit wholly on one plate: no plate edge runs under a view.
TEST(LayoutTables, PlatesHoldEveryViewWhole)
{
    for (const Editor& e : editors()) {
        for (std::size_t i = 0; i < e.viewCount; ++i) {
            const View& v = e.views[i];
            if (keyOrOverlay(v.kind)) continue;
            int holders = 0;
            // Each bool adds 0 or 1. Counting instead of stopping at the first match also catches
            // a view held by two plates.
            for (std::size_t p = 0; p < e.plateCount; ++p) holders += e.plates[p].box.contains(v.box);
            EXPECT_EQ(holders, 1) << e.name << " view " << i << " at " << v.box.left << ", " << v.box.top;
        }
        // Every pair of plates is checked once, p before q, and no two may overlap.
        for (std::size_t p = 0; p < e.plateCount; ++p)
            for (std::size_t q = p + 1; q < e.plateCount; ++q)
                EXPECT_FALSE(e.plates[p].box.overlaps(e.plates[q].box)) << e.name << " plates " << p << ", " << q;
    }
}

TEST(LayoutTables, GroovesCutNoView)
{
    for (const Editor& e : editors()) {
        for (std::size_t g = 0; g < e.grooveCount; ++g) {
            const Groove& groove = e.grooves[g];
            // A groove is a vertical strip 2 pixels wide, from x up to x + 2, spanning top to
            // bottom.
            const Box line{groove.x, groove.top, groove.x + 2, groove.bottom};
            int holders = 0;
            // The strip must lie wholly on exactly one plate, just as views must.
            for (std::size_t p = 0; p < e.plateCount; ++p) holders += e.plates[p].box.contains(line);
            EXPECT_EQ(holders, 1) << e.name << " groove at " << groove.x;
            for (std::size_t i = 0; i < e.viewCount; ++i) {
                const View& v = e.views[i];
                if (v.kind == Kind::Label) continue; // label boxes are wider than their text
                EXPECT_FALSE(line.overlaps(v.box)) << e.name << " groove at " << groove.x << ", view " << i;
            }
        }
    }
}

} // namespace
} // namespace zk::test
