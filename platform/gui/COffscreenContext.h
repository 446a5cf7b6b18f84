#pragma once
#include "CDrawContext.h"

class CBitmap;

// A drawing context on an image of its own, copied to another context when done.
class COffscreenContext : public CDrawContext {
public:
    // An image of width x height filled with the background colour.
    COffscreenContext(CFrame* frame, long width, long height,
                      const CColor backgroundColor = kBlackCColor);
    // Draws into a copy of the bitmap (into the bitmap itself with drawInBitmap).
    COffscreenContext(CDrawContext* context, CBitmap* bitmap, bool drawInBitmap = false);
    ~COffscreenContext() override;

    // Paints the image, from srcOffset on, into destRect of the context.
    void copyFrom(CDrawContext* context, CRect destRect, CPoint srcOffset = CPoint(0, 0));
    // Takes the pixels of srcRect of the context into the image at destOffset; only an
    // offscreen made over a bitmap does so, one made for a frame keeps its image.
    void copyTo(CDrawContext* context, CRect& srcRect, CPoint destOffset = CPoint(0, 0));

    long getWidth() const { return width; }
    long getHeight() const { return height; }
    CBitmap* getBitmap() const { return pBitmap; }
    cairo_surface_t* getSurface() const { return surface; }

private:
    cairo_surface_t* surface = nullptr;
    CBitmap* pBitmap = nullptr;
    bool overBitmap = false;
    long width = 0;
    long height = 0;
};
