/*
 * Defines an RGBA colour with byte channels, equality over all four channels, a free factory
 * function and a set of named constant colours usable at compile time.
 */
#pragma once

// A colour as red, green, blue and alpha bytes; alpha 255 is opaque, 0 fully transparent.
struct CColor {
    // With no arguments the colour is opaque black: all three colour channels 0, alpha 255.
    constexpr CColor() : red(0), green(0), blue(0), alpha(255) {}
    constexpr CColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255)
        : red(r), green(g), blue(b), alpha(a)
    {
    }

    // Alpha counts, so colours with equal RGB but different alpha are unequal: kTransparentCColor
    // != kWhiteCColor.
    bool operator==(const CColor& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const CColor& o) const { return !(*this == o); }

    unsigned char red;
    unsigned char green;
    unsigned char blue;
    unsigned char alpha;
};

// Gives the same result as the four-argument constructor; alpha defaults to opaque.
inline constexpr CColor MakeCColor(unsigned char r, unsigned char g, unsigned char b,
                                   unsigned char a = 255)
{
    return CColor(r, g, b, a);
}

// The kit's named colours.
constexpr CColor kTransparentCColor(255, 255, 255, 0);
constexpr CColor kBlackCColor(0, 0, 0, 255);
constexpr CColor kWhiteCColor(255, 255, 255, 255);
constexpr CColor kGreyCColor(127, 127, 127, 255);
constexpr CColor kRedCColor(255, 0, 0, 255);
constexpr CColor kGreenCColor(0, 255, 0, 255);
constexpr CColor kBlueCColor(0, 0, 255, 255);
constexpr CColor kYellowCColor(255, 255, 0, 255);
constexpr CColor kMagentaCColor(255, 0, 255, 255);
constexpr CColor kCyanCColor(0, 255, 255, 255);
