/*
 * Draws a view into a new in-memory ARGB32 cairo image and can save such an image as PNG. render
 * sets up a cairo context on the image, wraps it in a CDrawContext for the view's frame and draws
 * either the whole frame or the single view shifted to the image origin. It returns null when
 * drawing failed or the surface is in error. The view-taking writePng renders, writes and destroys
 * the image itself; the image-taking one leaves ownership with the caller.
 */
#include "CViewSnapshot.h"

#include <cairo.h>

#include "CDrawContext.h"
#include "CFrame.h"
#include "CView.h"

cairo_surface_t* CViewSnapshot::render(CView* view)
{
    if (view == nullptr)
        return nullptr;
    const CRect size = view->getViewSize();
    // A zero or negative size becomes 1 pixel, because cairo cannot make an image with no pixels;
    // a 0 by 30 view gives a 1 by 30 image.
    const int w = static_cast<int>(size.width() > 0 ? size.width() : 1);
    const int h = static_cast<int>(size.height() > 0 ? size.height() : 1);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(image);
    CDrawContext* context = new CDrawContext(view->getFrame(), cr);
    // The qualified call uses the container's drawRect and skips any CFrame override, so all the
    // frame's children are drawn over the full image rectangle at once.
    if (auto* frame = dynamic_cast<CFrame*>(view)) {
        frame->CViewContainer::drawRect(context, CRect(0, 0, w, h));
    } else {
        // The view's rectangle is in its parent's coordinates. The negative offset moves its
        // top-left corner to image pixel 0, 0, and the clip is set in those same parent
        // coordinates: a view at 40, 10 draws at 0, 0.
        context->offset = CPoint(-size.left, -size.top);
        context->setClipRect(size);
        view->draw(context);
    }
    // The failure flag is read before forget, because forget may end the context.
    const bool failed = context->hasFailed();
    context->forget();
    cairo_destroy(cr);
    // A picture with a part missing (memory ran out) is no picture of the view.
    if (failed || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    // The flush makes sure all of cairo's pending drawing is in the pixel data before the caller
    // reads it or writes it out.
    cairo_surface_flush(image);
    return image;
}

bool CViewSnapshot::writePng(CView* view, const char* path)
{
    cairo_surface_t* image = render(view);
    const bool written = writePng(image, path);
    if (image != nullptr)
        cairo_surface_destroy(image);
    return written;
}

bool CViewSnapshot::writePng(cairo_surface_t* image, const char* path)
{
    // A null image, from a failed render, or a null path gives false without touching any file.
    return image != nullptr && path != nullptr
        && cairo_surface_write_to_png(image, path) == CAIRO_STATUS_SUCCESS;
}
