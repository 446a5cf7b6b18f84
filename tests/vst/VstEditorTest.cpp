// Each bundle's editor through the binary interface, as a host without a display uses it: the
// editor claimed and its rectangle in both panel states, opened, drawn before any idle, resized
// through the host for the panel switch, and opened and closed many times (the AddressSanitizer
// build checks that nothing leaks or breaks).

#include "VstTestBundle.h"

#include "AEffect.h"
#include "VstEditorPictureRequest.h"
#include "VstOpcodes.h"
#include "VstStructs.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct Variant {
    const char* path;
    int32_t panel;        // the panel switch parameter
    int32_t width, height, hiddenWidth, hiddenHeight;
    int32_t knob;         // a band gain parameter
};
const Variant kStereo{ZK_VST_STEREO_BUNDLE, 89, 1024, 530, 1024, 283, 30};
const Variant kMono{ZK_VST_MONO_BUNDLE, 38, 1024, 283, 585, 283, 11};

// The host's window handle: without a display the editor draws headless.
void* const kWindow = reinterpret_cast<void*>(uintptr_t{0x2a});

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << (v.width == v.hiddenWidth ? "stereo" : "mono");
}

class Editor : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override { unsetenv("DISPLAY"); }

    static std::pair<int, int> rect(VstTestBundle& b)
    {
        ERect* r = nullptr;
        EXPECT_EQ(b.host().dispatch(effop::editGetRect, 0, 0, &r), 1);
        if (r == nullptr)
            return {0, 0};
        EXPECT_EQ(r->top, 0);
        EXPECT_EQ(r->left, 0);
        return {r->right - r->left, r->bottom - r->top};
    }
    static std::pair<int, int> pictureSize(VstTestBundle& b, const std::string& path)
    {
        if (b.host().dispatch(effop::vendorSpecific, kEditorPictureRequest, 0, const_cast<char*>(path.c_str())) != 1)
            return {0, 0};
        cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
        const std::pair<int, int> size{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
        cairo_surface_destroy(image);
        unlink(path.c_str());
        return size;
    }
};

TEST_P(Editor, ClaimedOpenedDrawnAndResizedThroughTheHost)
{
    const Variant& v = GetParam();
    VstTestBundle b(v.path, 44100.0, 512);
    EXPECT_TRUE(b.e()->flags & effflags::hasEditor);
    EXPECT_EQ(rect(b), std::make_pair(v.width, v.height));
    const std::string picture = testing::TempDir() + "editor-" + std::to_string(getpid()) + ".png";
    // No picture while closed.
    EXPECT_EQ(pictureSize(b, picture), std::make_pair(0, 0));

    ASSERT_EQ(b.host().dispatch(effop::editOpen, 0, 0, kWindow), 1);
    // Drawn whole before any idle.
    EXPECT_EQ(pictureSize(b, picture), std::make_pair(v.width, v.height));

    // The panel switch from the host: the editor asks for its new size, and reports it.
    b.clearHostLog();
    b.setParameter(v.panel, 1.0f);
    b.host().dispatch(effop::editIdle);
    EXPECT_EQ(rect(b), std::make_pair(v.hiddenWidth, v.hiddenHeight));
    EXPECT_EQ(pictureSize(b, picture), std::make_pair(v.hiddenWidth, v.hiddenHeight));
    b.setParameter(v.panel, 0.0f);
    b.host().dispatch(effop::editIdle);
    EXPECT_EQ(rect(b), std::make_pair(v.width, v.height));
    const std::vector<std::string> sizes = {
        "sizeWindow " + std::to_string(v.hiddenWidth) + " x " + std::to_string(v.hiddenHeight) + " (no window)",
        "sizeWindow " + std::to_string(v.width) + " x " + std::to_string(v.height) + " (no window)"};
    EXPECT_EQ(b.hostLog(), sizes);

    EXPECT_EQ(b.host().dispatch(effop::editClose), 1);
    EXPECT_EQ(pictureSize(b, picture), std::make_pair(0, 0));
    // Closed, the rectangle is the size the next open makes.
    b.setParameter(v.panel, 1.0f);
    EXPECT_EQ(rect(b), std::make_pair(v.hiddenWidth, v.hiddenHeight));
    ASSERT_EQ(b.host().dispatch(effop::editOpen, 0, 0, kWindow), 1);
    EXPECT_EQ(pictureSize(b, picture), std::make_pair(v.hiddenWidth, v.hiddenHeight));
    EXPECT_EQ(b.host().dispatch(effop::editClose), 1);
    b.setParameter(v.panel, 0.0f);
    EXPECT_EQ(rect(b), std::make_pair(v.width, v.height));
    // Idle of a closed editor does nothing harmful.
    b.host().dispatch(effop::editIdle);
}

// A host opening and closing the plug-in window again and again, with the audio and parameters
// going on.
TEST_P(Editor, OpenAndCloseAHundredTimes)
{
    const Variant& v = GetParam();
    VstTestBundle b(v.path, 48000.0, 256);
    b.resume();
    const auto input = Sine(b.channels(), 256, 440.0, 48000.0, 0.25);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(b.host().dispatch(effop::editOpen, 0, 0, kWindow), 1) << i;
        b.setParameter(v.knob, static_cast<float>(i % 10) / 10.0f);
        b.process(input);
        b.host().dispatch(effop::editIdle);
        if (i % 10 == 0) {
            b.setParameter(v.panel, 1.0f);
            b.host().dispatch(effop::editIdle);
            b.setParameter(v.panel, 0.0f);
        }
        ASSERT_EQ(b.host().dispatch(effop::editClose), 1) << i;
    }
    EXPECT_EQ(rect(b), std::make_pair(v.width, v.height));
}

INSTANTIATE_TEST_SUITE_P(Bundles, Editor, ::testing::Values(kStereo, kMono),
                         [](const auto& info) { return info.param.width == info.param.hiddenWidth ? "Stereo" : "Mono"; });

}  // namespace
