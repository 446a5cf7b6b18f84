/*
 * Gives drawing a private ARGB32 cairo image. One constructor fills a blank image with a colour;
 * the other starts from a copy of a bitmap's pixels and holds a reference to that bitmap until
 * destruction. copyFrom paints the image into another context and reports that area as damage
 * there. copyTo pulls another context's pixels into the image, and only the bitmap-based kind does
 * so.
 */
#include "COffscreenContext.h"

#include <cairo.h>

#include "CBitmap.h"

COffscreenContext::COffscreenContext(CFrame* frame, long w, long h, const CColor backgroundColor)
    : CDrawContext(frame, static_cast<cairo_surface_t*>(nullptr)), width(w), height(h)
{
    // The image is at least 1 x 1 pixels, so a zero or negative size still yields one to draw
    // into; width and height keep the values given.
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w > 0 ? w : 1),
                                         static_cast<int>(h > 0 ? h : 1));
    // Releases the cairo context the base holds, so that init binds a context to this image
    // instead.
    cairo_restore(cr);
    cairo_destroy(cr);
    cr = nullptr;
    init(surface);
    setFillColor(backgroundColor);
    fillRect(CRect(0, 0, w, h));
    // The background fill is not reported as damage.
    damage = CRect();
}

COffscreenContext::COffscreenContext(CDrawContext* context, CBitmap* bitmap, bool drawInBitmap)
    : CDrawContext(context != nullptr ? context->getFrame() : nullptr,
                   static_cast<cairo_surface_t*>(nullptr))
    , pBitmap(bitmap)
    , overBitmap(true)
{
    width = bitmap != nullptr ? bitmap->getWidth() : 0;
    height = bitmap != nullptr ? bitmap->getHeight() : 0;
    if (bitmap != nullptr)
        bitmap->remember();
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width > 0 ? width : 1),
                                         static_cast<int>(height > 0 ? height : 1));
    if (bitmap != nullptr && bitmap->getSurface() != nullptr) {
        cairo_t* copy = cairo_create(surface);
        cairo_set_source_surface(copy, bitmap->getSurface(), 0, 0);
        // SOURCE replaces pixels, alpha included, instead of blending them over the blank image.
        cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
        cairo_paint(copy);
        cairo_destroy(copy);
        // With drawInBitmap the bitmap is switched to this image, so drawing here shows in it.
        if (drawInBitmap)
            bitmap->setSurface(surface);
    }
    cairo_restore(cr);
    cairo_destroy(cr);
    cr = nullptr;
    init(surface);
}

COffscreenContext::~COffscreenContext()
{
    if (cr != nullptr) {
        cairo_restore(cr);
        cairo_destroy(cr);
        cr = nullptr;
    }
    if (surface != nullptr)
        cairo_surface_destroy(surface);
    if (pBitmap != nullptr)
        pBitmap->forget();
}

void COffscreenContext::copyFrom(CDrawContext* context, CRect destRect, CPoint srcOffset)
{
    if (context == nullptr || surface == nullptr)
        return;
    cairo_surface_flush(surface);
    CRect target(destRect);
    target.normalize();
    // The target moves into the context's own coordinates, and the image is placed so that its
    // pixel at srcOffset lands on the target's corner: target left 10 and srcOffset.h 4 put the
    // image at x 6.
    target.offset(context->offset.h, context->offset.v);
    cairo_t* dst = context->getCairo();
    cairo_save(dst);
    cairo_rectangle(dst, target.left, target.top, target.width(), target.height());
    cairo_clip(dst);
    cairo_set_source_surface(dst, surface, static_cast<double>(target.left - srcOffset.h),
                             static_cast<double>(target.top - srcOffset.v));
    cairo_paint(dst);
    cairo_restore(dst);
    context->addDamage(target);
}

void COffscreenContext::copyTo(CDrawContext* context, CRect& srcRect, CPoint destOffset)
{
    if (!overBitmap || context == nullptr || surface == nullptr)
        return;
    cairo_surface_t* src = cairo_get_target(context->getCairo());
    CRect from(srcRect);
    from.offset(context->offset.h, context->offset.v);
    cairo_t* c = cairo_create(surface);
    // Places the source so that from's corner lands on destOffset: from left 30 and destOffset.h 5
    // shift the source by -25. SOURCE then overwrites that rectangle of the image.
    cairo_set_source_surface(c, src, static_cast<double>(destOffset.h - from.left),
                             static_cast<double>(destOffset.v - from.top));
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(c, destOffset.h, destOffset.v, from.width(), from.height());
    cairo_fill(c);
    cairo_destroy(c);
}
