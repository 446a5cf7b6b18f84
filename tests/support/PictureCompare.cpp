/*
 * Compares cairo ARGB32 pictures pixel by pixel for tests. rgbaAt reads one pixel and undoes
 * cairo's premultiplied alpha. differingPixels uses it to count the pixels where any channel is
 * more than 24 away. differingShare and LikeReference turn that count into a share of all pixels,
 * or into a pass or fail against a stored PNG. LikeReference always saves the picture under
 * outputDir first, then either rewrites the reference or loads it and compares.
 */
#include "PictureCompare.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace kittest {

Rgba rgbaAt(cairo_surface_t* image, int x, int y)
{
    // The buffer is flushed so that pending drawing shows in the data; this happens again for
    // every pixel read.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Rows lie stride bytes apart, and stride can exceed 4 * width. A pixel is one native-endian
    // 32-bit word with alpha in the top byte.
    const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
    const unsigned a = p >> 24;
    // Unpremultiplies with rounding: with a = 128 and a stored 64, (64 * 255 + 64) / 128 = 128. A
    // fully transparent pixel reads as black.
    auto un = [a](unsigned v) { return static_cast<unsigned char>(a == 0 ? 0 : (v * 255 + a / 2) / a); };
    return {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), static_cast<unsigned char>(a)};
}

long differingPixels(cairo_surface_t* a, cairo_surface_t* b)
{
    // Only a's size bounds the loops, so b must be at least as large. differingShare and
    // LikeReference check the sizes before calling.
    const int w = cairo_image_surface_get_width(a);
    const int h = cairo_image_surface_get_height(a);
    long differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba p = rgbaAt(a, x, y);
            const Rgba q = rgbaAt(b, x, y);
            const int d = std::max({std::abs(p.red - q.red), std::abs(p.green - q.green),
                                    std::abs(p.blue - q.blue), std::abs(p.alpha - q.alpha)});
            // Only the largest channel difference decides: red 100 against 130 (30) counts, while
            // 100 against 124 (24) does not.
            if (d > 24)
                ++differing;
        }
    }
    return differing;
}

double differingShare(cairo_surface_t* a, cairo_surface_t* b)
{
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    // Pictures of different sizes count as wholly different and are never scanned.
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b))
        return 1.0;
    // For example, 50 differing pixels in 200x100 give 50 / 20000 = 0.0025.
    return static_cast<double>(differingPixels(a, b)) / (static_cast<double>(w) * h);
}

::testing::AssertionResult LikeReference(cairo_surface_t* image, const std::string& name,
                                         const std::string& referenceDir,
                                         const std::string& outputDir, double maxDifferingShare)
{
    if (image == nullptr)
        return ::testing::AssertionFailure() << name << ": no picture";
    const std::string out = outputDir + "/" + name + ".png";
    // The picture is saved before any comparison, so a failure message can point at it.
    std::filesystem::create_directories(outputDir);
    cairo_surface_flush(image);
    cairo_surface_write_to_png(image, out.c_str());
    const std::string ref = referenceDir + "/" + name + ".png";
    const char* update = std::getenv("ZK_GUI_UPDATE_REFERENCES");
    // Only a value beginning with '1' switches to updating, and the test then passes without
    // comparing.
    if (update != nullptr && update[0] == '1') {
        cairo_surface_write_to_png(image, ref.c_str());
        return ::testing::AssertionSuccess();
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(ref.c_str());
    // A missing or unreadable PNG still yields a surface, in an error state, which must be
    // destroyed.
    if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(expected);
        return ::testing::AssertionFailure() << "no reference " << ref;
    }
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    if (cairo_image_surface_get_width(expected) != w || cairo_image_surface_get_height(expected) != h) {
        cairo_surface_destroy(expected);
        return ::testing::AssertionFailure() << name << ": size differs from " << ref;
    }
    const long differing = differingPixels(image, expected);
    cairo_surface_destroy(expected);
    // The allowance is truncated: 0.001 of 1024x530 is 542.72, which allows 542 pixels.
    const long allowed = static_cast<long>(maxDifferingShare * w * h);
    if (differing <= allowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, " << allowed
                                         << " allowed (see " << out << ")";
}

}  // namespace kittest
