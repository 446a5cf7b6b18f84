#pragma once
#include <cstddef>

#include "CColor.h"
#include "CZkEditorViews.h"
#include "CZkInfoPages.h"
#include "EditorLayout.h"

class CBitmap;
class CFrame;
class CZktovrinEditor;

// What an open editor window holds besides its frame: the pictures loaded at open, the views
// made from the layout table and the info pages. One source for both editors; each gives its
// layout.
class CZkEditorWindow {
public:
    struct Layout {
        const zk::layout::View* views;
        size_t viewCount;
        const zk::layout::BitmapUse* bitmaps;   // loaded at open, in this order
        size_t bitmapCount;
        const zk::layout::BitmapUse* pageBackgrounds;   // three
        int knobModeBitmap;
        int pageButtonBitmap;
        int (*bitmapOf)(zk::layout::Kind);
        int tableWidth;
        zk::layout::Tag specialTag;
        int meterTag;
        const int* rightDbX;
        const zk::layout::Rgb* curveLine;   // by side
        const zk::layout::Rgb* curveFill;
        int curves;
    };

    // The pictures (where not loaded yet), the views in table order, then the pages (not on the
    // frame), their left edge at pageLeft.
    void build(CZktovrinEditor& editor, CFrame* frame, const Layout& layout, int width, int pageLeft,
               zk::layout::RateClass rate, const CColor* highlights);
    // Takes the pages off the frame and releases them and their views.
    void releasePages(CFrame* frame);
    // After the frame: the pictures, and every pointer.
    void releasePictures();

    CZkEditorViews views;
    CZkInfoPages pages;

private:
    static constexpr int kMaxBitmaps = 16;
    CBitmap* picture(int id) const;

    CBitmap* bitmaps[kMaxBitmaps] = {};
    int bitmapIds[kMaxBitmaps] = {};
};
