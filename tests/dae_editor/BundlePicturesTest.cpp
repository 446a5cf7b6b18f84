// Pictures of both editors as the DAE bundle shows them, loaded by the simulated host the way a
// host loads it (dlopen, the library's interfaces) and drawn without a window: with audio
// rendered (meters), settings and the host's highlights; compared with stored references.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "CDaeEditorWindow.h"
#include "CDaeHostSession.h"
#include "HostAudio.h"
#include "KitTestSupport.h"

namespace {

// A step either sets a control, by its four-character ID and a value text, or, when the control is
// null, highlights a control by index with a colour.
struct Step {
    const char* control; // ID; null: a highlight
    const char* value;
    int32_t highlight;
    int16_t colour;
};

Step Set(const char* id, const char* value)
{
    return {id, value, 0, 0};
}
Step Highlight(int32_t index, int16_t colour)
{
    return {nullptr, nullptr, index, colour};
}

// Builds a session at 44100 Hz and renders audio first so the meters have levels. It then opens
// the editor without a window and applies the steps in the order given. After ten idle passes it
// writes the view's picture and compares it with the stored reference named name, within a
// tolerance of 0.01.
void Picture(const char* type, const char* signal, double seconds, const std::vector<Step>& steps,
             const std::string& name)
{
    OSType id = 0;
    ParseTypeID(type, &id);
    CDaeHostSession s(ZK_DAE_PLUGIN, id, 44100, 0);
    HostAudio in;
    HostAudio out;
    std::string error;
    ASSERT_TRUE(GenerateSignal(signal, s.Channels(), 44100, seconds, 1000.0, -6.0, in));
    ASSERT_TRUE(s.Render(in, out, error)) << error;
    CDaeEditorWindow view(s);
    ASSERT_TRUE(view.ShowHeadless(error)) << error;
    for (const Step& step : steps) {
        if (step.control != nullptr) {
            int32_t value = 0;
            const int32_t index = s.FindControl(step.control);
            // Value texts go through the control's own parser, so forms such as "norm:0.75" or
            // "on" work. A text the parser rejects stops the test.
            ASSERT_TRUE(s.ParseValue(index, step.value, &value, error)) << error;
            s.SetControl(index, value);
        } else {
            s.Highlight(step.highlight, true, step.colour);
        }
    }
    // Several idle passes let the editor take up the control and highlight changes before the
    // picture is taken.
    for (int i = 0; i < 10; ++i)
        view.RunOnce(true);
    const std::string file = std::string(ZK_DAE_EDITOR_OUTPUT_DIR) + "/" + name + "-written.png";
    ASSERT_EQ(s.Instance().WriteViewPicture(file.c_str()), kDAENoError);
    // The PNG just written is read back, so the comparison sees exactly what the library produced.
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_TRUE(kittest::LikeReference(image, name, ZK_DAE_EDITOR_REFERENCE_DIR, ZK_DAE_EDITOR_OUTPUT_DIR, 0.01));
    cairo_surface_destroy(image);
}

TEST(BundlePictures, Mono)
{
    Picture("mRTA", "sine", 0.3,
            {Set("lLfG", "norm:0.75"), Set("lHmF", "norm:0.4"), Set("lHmG", "norm:0.3"), Highlight(15, 0),
             Highlight(16, 1), Highlight(2, 2), Highlight(31, 3)},
            "dae-mono");
}

TEST(BundlePictures, MonoPanelHidden)
{
    Picture("nTDM", "sine", 0.2, {Set("PaSw", "on"), Highlight(7, 0)}, "dae-mono-hidden");
}

TEST(BundlePictures, Stereo)
{
    Picture("sRTA", "noise", 0.6,
            {Set("lLfG", "norm:0.7"), Set("AllL", "off"), Set("rHpF", "norm:0.35"), Set("rSol", "on"),
             Highlight(6, 0), Highlight(28, 3), Highlight(73, 2), Highlight(24, 1), Highlight(3, 0)},
            "dae-stereo");
}

} // namespace
