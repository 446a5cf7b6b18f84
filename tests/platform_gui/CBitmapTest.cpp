// Pictures by ID from the resource folder, the transparent colour, alpha, and the listener's
// operations in this (VST) flavour of the kit.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <string>
#include <type_traits>

#include "CBitmap.h"
#include "CControlListener.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CView.h"
#include "CViewSnapshot.h"
#include "KitTestSupport.h"

using namespace kittest;

namespace {

template <typename T, typename = void>
struct HasTextBoxHook : std::false_type {};
template <typename T>
struct HasTextBoxHook<T, std::void_t<decltype(&T::SetTextBoxAsCurrentControl)>> : std::true_type {};
static_assert(HasTextBoxHook<CControlListener>::value,
              "the VST flavour's listener declares SetTextBoxAsCurrentControl");

TEST(Bitmap, LoadsByIdFromTheResourceFolder)
{
    ResourceFolder folder;
    folder.writeStrip(48, 12, 45, 2, {kRedCColor, kBlueCColor});
    EXPECT_EQ(CBitmap::resourcePath(48), folder.path() + "/bmp00048.png");
    auto* bitmap = new CBitmap(48);
    EXPECT_TRUE(bitmap->isLoaded());
    EXPECT_EQ(bitmap->getWidth(), 12);
    EXPECT_EQ(bitmap->getHeight(), 90);
    EXPECT_EQ(bitmap->getResourceID(), 48);
    EXPECT_EQ(bitmap->getNbReference(), 1);
    bitmap->forget();

    auto* missing = new CBitmap(47);
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_EQ(missing->getWidth(), 0);
    CFrame frame(CRect(0, 0, 10, 10), nullptr, nullptr);
    CDrawContext* context = frame.createDrawContext();
    missing->draw(context, CRect(0, 0, 10, 10));   // draws nothing, harmlessly
    context->forget();
    missing->forget();
}

// A picture whose file is there but cannot be read (as when memory runs out while cairo reads
// it) draws nothing and makes the drawing fail: a snapshot with it is no picture of the view.
// A missing file stays a picture of nothing that fails nothing.
TEST(Bitmap, APictureThatCouldNotBeReadFailsTheDrawingNotTheHost)
{
    ResourceFolder folder;
    std::FILE* garbage = std::fopen((folder.path() + "/bmp00049.png").c_str(), "wb");
    ASSERT_NE(garbage, nullptr);
    std::fputs("not a picture", garbage);
    std::fclose(garbage);
    for (const long id : {47L, 49L}) {
        auto* bitmap = new CBitmap(id);
        EXPECT_FALSE(bitmap->isLoaded());
        EXPECT_EQ(bitmap->isBroken(), id == 49);
        CFrame frame(CRect(0, 0, 10, 10), nullptr, nullptr);
        frame.setBackground(bitmap);
        CDrawContext* context = frame.createDrawContext();
        bitmap->drawTransparent(context, CRect(0, 0, 10, 10));
        EXPECT_EQ(context->hasFailed(), id == 49);
        context->forget();
        cairo_surface_t* picture = CViewSnapshot::render(&frame);
        EXPECT_EQ(picture == nullptr, id == 49);
        if (picture != nullptr)
            cairo_surface_destroy(picture);
        const std::string png = folder.path() + "/snapshot.png";
        EXPECT_EQ(CViewSnapshot::writePng(&frame, png.c_str()), id == 47);
        EXPECT_EQ(std::remove(png.c_str()) == 0, id == 47);
        bitmap->forget();
    }
}

TEST(Bitmap, FolderBesideTheObjectThatHoldsTheKit)
{
    CBitmap::setResourceFolder("");
    // This test program holds the kit: "<program>.resources/".
    const std::string folder = CBitmap::getResourceFolder();
    EXPECT_NE(folder.find("platform_gui_tests.resources/"), std::string::npos) << folder;
}

TEST(Bitmap, TransparentColourAndAlpha)
{
    ResourceFolder folder;
    // Left half black (the transparent colour), right half half-transparent white.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 2);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 2, 2);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_rectangle(cr, 2, 0, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(image, (folder.path() + "/bmp00025.png").c_str());
    cairo_surface_destroy(image);

    auto* bitmap = new CBitmap(25);
    bitmap->setTransparentColor(kBlackCColor);
    CFrame frame(CRect(0, 0, 4, 4), nullptr, nullptr);
    auto* plain = new CView(CRect(0, 0, 4, 2));
    plain->setBackground(bitmap);
    auto* keyed = new CView(CRect(0, 2, 4, 4));
    keyed->setBackground(bitmap);
    keyed->setTransparency(true);
    frame.addView(plain);
    frame.addView(keyed);
    frame.idle();
    EXPECT_EQ(framePixel(&frame, 0, 0), kBlackCColor) << "draw paints the picture as it is";
    EXPECT_EQ(framePixel(&frame, 0, 2).alpha, 0) << "drawTransparent leaves the colour out";
    EXPECT_NEAR(framePixel(&frame, 3, 3).alpha, 128, 1) << "alpha is honoured";
    EXPECT_EQ(bitmap->getNbReference(), 3);
    bitmap->forget();
}

}  // namespace
