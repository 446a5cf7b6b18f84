#pragma once
#include <string>

#include "CColor.h"
#include "CRect.h"
#include "CReferenceCounter.h"

typedef struct _cairo_surface cairo_surface_t;

class CDrawContext;
class CFrame;

// A picture, shared by reference count. Pictures by ID come from the resource folder as PNG
// files named by the "bmp%05d" pattern plus ".png"; PNG alpha is honoured by every draw. A
// picture that cannot be read has the size 0 x 0 and draws nothing; when its file is there but
// memory ran out, a draw of it also marks the drawing context failed.
//
// The resource folder is "NAME.resources" beside the shared object NAME.so that holds the
// kit, found at run time; programs that link the kit statically set it with setResourceFolder.
class CBitmap : public CReferenceCounter {
public:
    explicit CBitmap(long resourceID);
    // An empty (fully transparent) picture of the given size.
    CBitmap(CFrame& frame, CCoord width, CCoord height);
    CBitmap();
    ~CBitmap() override;

    // Paints the picture so that its point `offset` lands on the rectangle's top-left corner,
    // inside the rectangle only.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0));
    // The same with the transparent colour left out.
    virtual void drawTransparent(CDrawContext* context, const CRect& rect,
                                 const CPoint& offset = CPoint(0, 0));
    // The same at a constant opacity (0..255).
    virtual void drawAlphaBlend(CDrawContext* context, const CRect& rect,
                                const CPoint& offset = CPoint(0, 0), unsigned char alpha = 128);

    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }
    bool isLoaded() const { return surface != nullptr; }
    // Its image could not be made or read although its file is there (memory ran out): every
    // draw of it draws nothing and marks its context failed.
    bool isBroken() const { return broken; }
    long getResourceID() const { return resourceID; }

    // Pixels of exactly this colour (fully opaque ones) are left out by drawTransparent.
    void setTransparentColor(const CColor color);
    CColor getTransparentColor() const { return transparentColor; }
    void setNoAlpha(bool state) { noAlpha = state; }
    bool getNoAlpha() const { return noAlpha; }

    // The image (ARGB32), owned by the bitmap.
    cairo_surface_t* getSurface() const { return surface; }
    // Replaces the image by a reference to another one (offscreens drawing into a bitmap).
    void setSurface(cairo_surface_t* image);

    // Where pictures by ID are read from; "" finds the folder beside the kit's shared object.
    static void setResourceFolder(const char* path);
    static std::string getResourceFolder();
    // The file a picture ID is read from.
    static std::string resourcePath(long resourceID);

protected:
    void paint(CDrawContext* context, const CRect& rect, const CPoint& offset,
               cairo_surface_t* image, double alpha);
    cairo_surface_t* keyedSurface();

    long resourceID = 0;
    CCoord width = 0;
    CCoord height = 0;
    cairo_surface_t* surface = nullptr;
    cairo_surface_t* keyed = nullptr;   // the picture with the transparent colour taken out
    bool broken = false;
    CColor transparentColor = kTransparentCColor;
    bool noAlpha = false;
};
