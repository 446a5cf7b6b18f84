#pragma once

// Font numbers of the kit. Every font is Liberation Sans (Helvetica's metrics) at one point per
// pixel; the system font is bold.
typedef int CFont;
enum : int {
    kSystemFont = 0,       // 12 pt bold
    kNormalFontVeryBig,    // 18 pt
    kNormalFontBig,        // 14 pt
    kNormalFont,           // 12 pt
    kNormalFontSmall,      // 10 pt
    kNormalFontSmaller,    // 9 pt
    kNormalFontVerySmall,  // 8 pt
    kSymbolFont,           // 12 pt
    kNumStandardFonts
};

// Text faces (bits).
enum CTxtFace { kNormalFace = 0, kBoldFace = 1, kItalicFace = 2, kUnderlineFace = 4 };

// Horizontal alignment of a text in its rectangle.
enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };

// Point size of a font number (the system font's for numbers out of range).
int kitFontSize(CFont font);
