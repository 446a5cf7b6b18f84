// Pictures of both editors as their frames show them (the frame's own image after its idle), in
// a few states, compared with stored references: defaults, a busy setting with meters, auto-
// listen on a touched band, the panel hidden, an info page. VST build (the DAE build draws the
// same views).
//
// Tolerance (the kit's comparison): a pixel differs when a channel is more than 24 away; at
// most 0.5 % of the pixels may differ (glyph rendering), far less than a moved control, a
// wrong frame of a strip or a missing curve. The pictures go to the build folder
// (pictures-<program>/); ZK_GUI_UPDATE_REFERENCES=1 writes the references instead.

#include <gtest/gtest.h>

#include <cairo.h>

#include "CFrame.h"
#include "KitTestSupport.h"
#include "COnOffButton.h"
#include "WindowTestSupport.h"

#if !ZK_EDITOR_DAE

using namespace wintest;

namespace {

::testing::AssertionResult LooksLike(EditorWindow& w, const std::string& name)
{
    w.frame()->idle();
    cairo_surface_t* shown = w.frame()->getBackBuffer();
    return kittest::LikeReference(shown, name, ZK_EDITOR_REFERENCE_DIR, ZK_EDITOR_OUTPUT_DIR, 0.005);
}

// A busy setting: boosts and cuts in every band, a high-pass slope, a section off, both
// shifters moved, loud meters. Tags by DAE control index.
struct Setting {
    int index;
    float value;
};
const Setting kMonoBusy[] = {
    {5, 0.62f}, {6, 0.41f}, {7, 1.0f},  {8, 0.8f},  {10, 0.25f}, {12, 0.0f},  {14, 0.3f},  {15, 0.8f},
    {17, 0.2f}, {18, 0.6f}, {19, 0.3f}, {21, 0.7f}, {22, 0.55f}, {23, 0.75f}, {24, 0.0f},  {25, 0.5f},
    {26, 0.5f}, {27, 0.2f}, {29, 0.0f}, {31, 0.6f}, {32, 0.7f},  {36, 0.9f},  {38, 0.7f},  {39, 0.8f},
    {41, 0.3f}, {42, 0.25f}, {3, 1.0f},
};
const Setting kStereoBusy[] = {
    {2, 1.0f},  {8, 0.6f},  {10, 0.45f}, {9, 0.0f},  {12, 0.55f}, {16, 0.3f},  {17, 1.0f},  {18, 0.7f},
    {19, 0.0f}, {23, 0.0f}, {20, 0.9f},  {22, 0.3f}, {25, 0.0f},  {27, 0.35f}, {28, 0.85f}, {31, 0.4f},
    {32, 0.5f}, {33, 0.2f}, {37, 0.7f},  {38, 0.8f}, {40, 0.0f},  {48, 0.5f},  {49, 0.65f}, {54, 0.85f},
    {57, 0.6f}, {58, 0.7f}, {65, 0.6f},  {67, 0.2f}, {73, 0.3f},  {78, 0.9f},  {88, 0.25f}, {106, 0.5f},
    {107, 0.2f}, {5, 1.0f},
};

void busy(EditorWindow& w)
{
    if (w.stereo()) {
        for (const Setting& s : kStereoBusy)
            w.hostSets(tagOf(w.variant, s.index), s.value);
        float meters[8] = {0.5f, 0.45f, 0.6f, 0.05f, 0.7f, 0.95f, 0.62f, 0.8f};
        w.setMeters(meters, false);
    } else {
        for (const Setting& s : kMonoBusy)
            w.hostSets(tagOf(w.variant, s.index), s.value);
        float meters[2] = {0.4f, 0.9f};
        w.setMeters(meters, false);
    }
}

class EditorPictures : public ::testing::TestWithParam<Variant> {};

TEST_P(EditorPictures, DefaultsBusyAutoListenPanelHiddenAndPage)
{
    EditorWindow w(GetParam());
    const std::string name = w.stereo() ? "stereo" : "mono";
    w.open();
    EXPECT_TRUE(LooksLike(w, name + "-defaults"));

    busy(w);
    EXPECT_TRUE(LooksLike(w, name + "-busy"));

    // The user holds the LMF gain (mono) or the right MF frequency (stereo, linked to the left):
    // the engine plays the band alone and the curve shows it.
    const long held = tagOf(w.variant, w.stereo() ? 82 : 19);
    w.editor()->beginEdit(static_cast<int32_t>(held));
    w.hostSets(held, w.stereo() ? 0.62f : 0.85f);
    EXPECT_TRUE(LooksLike(w, name + "-autolisten"));
    w.editor()->endEdit(static_cast<int32_t>(held));

    w.hostSets(tagOf(w.variant, w.stereo() ? 110 : 44), 1.0f);
    w.idle();
    EXPECT_TRUE(LooksLike(w, name + "-panel-hidden"));

    w.valueChanged(w.views().infoButton());
    EXPECT_TRUE(LooksLike(w, name + "-page1"));
}

INSTANTIATE_TEST_SUITE_P(Both, EditorPictures, ::testing::Values(Variant::Mono, Variant::Stereo),
                         [](const auto& info) { return info.param == Variant::Mono ? "Mono" : "Stereo"; });

}  // namespace

#endif
