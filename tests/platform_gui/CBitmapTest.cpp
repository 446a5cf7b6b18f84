// Pictures by ID from the resource folder, the transparent colour, alpha, and the listener's
// operations in this (VST) flavour of the kit.

#include <gtest/gtest.h>

#include <cairo.h>

#include <type_traits>

#include "CBitmap.h"
#include "CControlListener.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CView.h"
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
