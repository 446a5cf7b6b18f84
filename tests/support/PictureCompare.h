#pragma once

// Pictures compared pixel by pixel with each other and with stored references.

#include <gtest/gtest.h>

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace kittest {

// One pixel of an ARGB32 image, its colour unpremultiplied.
struct Rgba {
    unsigned char red, green, blue, alpha;
};
Rgba rgbaAt(cairo_surface_t* image, int x, int y);

// The pixels that differ between two pictures of one size: one of their channels, alpha
// included, more than 24 away.
long differingPixels(cairo_surface_t* a, cairo_surface_t* b);
// Their share of all pixels; 1 when the sizes differ.
double differingShare(cairo_surface_t* a, cairo_surface_t* b);

// Writes the picture to outputDir/name.png for looking at and compares it with
// referenceDir/name.png (ZK_GUI_UPDATE_REFERENCES=1 writes the reference instead). The picture
// matches when it has the reference's size and at most maxDifferingShare of its pixels differ.
::testing::AssertionResult LikeReference(cairo_surface_t* image, const std::string& name,
                                         const std::string& referenceDir,
                                         const std::string& outputDir, double maxDifferingShare);

}  // namespace kittest
