/*
 * Loads the layout's pictures, then builds a window's views and info pages from them, and later
 * releases the pictures. build resolves every picture through picture(), by its build's ID. The
 * bitmaps therefore load before the per-kind table, the curve colours and the page pictures are
 * looked up. releasePictures drops the bitmaps and clears the views' pointers.
 */
#include "CZkEditorWindow.h"

#include "CBitmap.h"
#include "CZktovrinEditor.h"

using zk::layout::BitmapUse;
using zk::layout::Kind;

namespace {

// A picture's ID in this build.
int buildId(const BitmapUse& use)
{
    return ZK_EDITOR_DAE ? use.dae : use.vst;
}

// One picture slot for each view kind up to Correlation.
constexpr int kKinds = static_cast<int>(Kind::Correlation) + 1;

CColor colourOf(const zk::layout::Rgb& c)
{
    return CColor{c.r, c.g, c.b, 255};
}

}  // namespace

// Linear search by ID; an ID that was not loaded gives null.
CBitmap* CZkEditorWindow::picture(int id) const
{
    for (int i = 0; i < kMaxBitmaps; ++i)
        if (bitmaps[i] != nullptr && bitmapIds[i] == id)
            return bitmaps[i];
    return nullptr;
}

void CZkEditorWindow::build(CZktovrinEditor& editor, CFrame* frame, const Layout& layout, int width,
                            int pageLeft, zk::layout::RateClass rate, const CColor* highlights)
{
    for (size_t i = 0; i < layout.bitmapCount && i < kMaxBitmaps; ++i) {
        // Slots already loaded are kept, so a second build does not load them again; slot i holds
        // layout picture i.
        if (bitmaps[i] != nullptr)
            continue;
        bitmapIds[i] = buildId(layout.bitmaps[i]);
        bitmaps[i] = editor.LoadBitmap(bitmapIds[i]);
        if (layout.bitmaps[i].blackIsTransparent)
            bitmaps[i]->setTransparentColor(kBlackCColor);
    }

    CBitmap* byKind[kKinds] = {};
    for (int k = 0; k < kKinds; ++k)
        byKind[k] = picture(layout.bitmapOf(static_cast<Kind>(k)));
    CColor line[2], fill[2];
    // Only the layout's curve sides get colours; the others keep CColor's default.
    for (int side = 0; side < layout.curves && side < 2; ++side) {
        line[side] = colourOf(layout.curveLine[side]);
        fill[side] = colourOf(layout.curveFill[side]);
    }
    CZkEditorViews::Options options{};
    options.tableWidth = layout.tableWidth;
    options.width = width;
    options.specialTag = BuildTag(layout.specialTag);
    options.meterTag = layout.meterTag;
    options.rate = rate;
    options.rightDbX = layout.rightDbX;
    options.highlights = highlights;
    options.curveLine = line;
    options.curveFill = fill;
    options.curves = layout.curves;
    views.make(editor, frame, layout.views, layout.viewCount, options, byKind);

    CBitmap* backgrounds[3];
    for (int n = 0; n < 3; ++n)
        backgrounds[n] = picture(buildId(layout.pageBackgrounds[n]));
    pages.make(frame, &editor, BuildTag(layout.specialTag), pageLeft, backgrounds, picture(layout.pageButtonBitmap),
               picture(layout.knobModeBitmap));
}

void CZkEditorWindow::releasePages(CFrame* frame)
{
    pages.release(frame);
}

void CZkEditorWindow::releasePictures()
{
    // Each picture is forgotten once and its slot nulled, so a second call forgets nothing.
    for (CBitmap*& b : bitmaps) {
        if (b != nullptr)
            b->forget();
        b = nullptr;
    }
    views.clear();
}
