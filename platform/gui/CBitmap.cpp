/*
 * Loads, holds and paints pictures as cairo ARGB32 image surfaces. A picture by ID is read from a
 * PNG in the resource folder, which is either set explicitly or found beside the shared object,
 * and is converted to ARGB32 when needed. The bitmap owns one reference to its surface. It lazily
 * builds a copy with the transparent colour cleared, which is dropped whenever the surface or the
 * colour changes. Every draw goes through paint, which clips, reports failures and records damage.
 */
#include "CBitmap.h"

#include <cairo.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdint>

#include "CDrawContext.h"

namespace {

std::string& explicitFolder()
{
    // Set by setResourceFolder; when it is empty, the folder beside the shared object is used.
    static std::string folder;
    return folder;
}

// "DIR/NAME.so" gives "DIR/NAME.resources/".
std::string folderBesideObject()
{
    Dl_info info{};
    // dladdr on a function of this file names the object file that holds it.
    if (dladdr(reinterpret_cast<void*>(&folderBesideObject), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    std::string path(info.dli_fname);
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // Only a dot after the last slash counts as an extension: /x/fx.so gives /x/fx.resources/,
    // while /a.b/fx keeps its whole name.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path + ".resources/";
}

}  // namespace

void CBitmap::setResourceFolder(const char* path)
{
    explicitFolder() = path != nullptr ? path : "";
    if (!explicitFolder().empty() && explicitFolder().back() != '/')
        explicitFolder() += '/';
}

std::string CBitmap::getResourceFolder()
{
    if (!explicitFolder().empty())
        return explicitFolder();
    // Looked up once, on the first call that finds no explicit folder.
    static const std::string beside = folderBesideObject();
    return beside;
}

std::string CBitmap::resourcePath(long resourceID)
{
    char name[32];
    // ID 42 gives bmp00042.png.
    std::snprintf(name, sizeof(name), "bmp%05ld.png", resourceID);
    return getResourceFolder() + name;
}

CBitmap::CBitmap(long id) : resourceID(id)
{
    const std::string path = resourcePath(id);
    // cairo answers a failure with a surface in an error state rather than null, so status checks
    // follow.
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // Work on ARGB32 whatever the file held.
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
        const int w = cairo_image_surface_get_width(image);
        const int h = cairo_image_surface_get_height(image);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, image, 0, 0);
        // SOURCE copies the pixels, alpha included, instead of blending them over the blank
        // surface.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        const cairo_status_t painted = cairo_status(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(image);
        image = argb;
        if (painted != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(image);
            broken = true;
            return;
        }
    }
    // A file that is not there is a picture of nothing, as ever; one that is there but could not
    // be read (memory ran out) is broken.
    if (cairo_surface_status(image) != CAIRO_STATUS_FILE_NOT_FOUND)
        setSurface(image);
    // Drops the creator's reference; setSurface took its own.
    cairo_surface_destroy(image);
}

CBitmap::CBitmap(CFrame&, CCoord w, CCoord h)
{
    // A non-positive size leaves a 0 x 0 picture with no surface.
    if (w <= 0 || h <= 0)
        return;
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    setSurface(image);
    cairo_surface_destroy(image);
}

CBitmap::CBitmap() {}

CBitmap::~CBitmap()
{
    if (keyed != nullptr)
        cairo_surface_destroy(keyed);
    if (surface != nullptr)
        cairo_surface_destroy(surface);
}

void CBitmap::setSurface(cairo_surface_t* image)
{
    // The keyed copy was made from the old image, so it is dropped first.
    if (keyed != nullptr) {
        cairo_surface_destroy(keyed);
        keyed = nullptr;
    }
    if (surface != nullptr)
        cairo_surface_destroy(surface);
    surface = nullptr;
    // An image in an error state marks the bitmap broken and is not kept; a null image just
    // empties the bitmap.
    broken = image != nullptr && cairo_surface_status(image) != CAIRO_STATUS_SUCCESS;
    if (image != nullptr && !broken)
        surface = cairo_surface_reference(image);
    width = surface != nullptr ? cairo_image_surface_get_width(surface) : 0;
    height = surface != nullptr ? cairo_image_surface_get_height(surface) : 0;
}

void CBitmap::setTransparentColor(const CColor color)
{
    // The same colour keeps the keyed copy that is already built.
    if (color == transparentColor)
        return;
    transparentColor = color;
    if (keyed != nullptr) {
        cairo_surface_destroy(keyed);
        keyed = nullptr;
    }
}

cairo_surface_t* CBitmap::keyedSurface()
{
    if (surface == nullptr)
        return nullptr;
    if (keyed != nullptr)
        return keyed;
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    keyed = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // A failed allocation returns null, which paint treats as a broken draw.
    if (cairo_surface_status(keyed) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(keyed);
        keyed = nullptr;
        return nullptr;
    }
    // Pending drawing to the surface must land before its bytes are read.
    cairo_surface_flush(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    unsigned char* dst = cairo_image_surface_get_data(keyed);
    const int srcStride = cairo_image_surface_get_stride(surface);
    const int dstStride = cairo_image_surface_get_stride(keyed);
    // Opaque pixels are stored unpremultiplied, so the colour compares directly.
    const uint32_t key = 0xff000000u | (uint32_t(transparentColor.red) << 16)
                       | (uint32_t(transparentColor.green) << 8) | uint32_t(transparentColor.blue);
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src + y * srcStride);
        uint32_t* d = reinterpret_cast<uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < w; ++x)
            d[x] = s[x] == key ? 0u : s[x];
    }
    // Tells cairo the pixels were written directly.
    cairo_surface_mark_dirty(keyed);
    return keyed;
}

void CBitmap::paint(CDrawContext* context, const CRect& rect, const CPoint& offset,
                    cairo_surface_t* image, double alpha)
{
    if (context == nullptr)
        return;
    // A picture that memory did not hold draws nothing, and its context knows it failed.
    if (image == nullptr && (broken || surface != nullptr))
        context->markFailed();
    if (image == nullptr)
        return;
    CRect r(rect);
    // normalize orders the corners, so a rectangle given with swapped edges still paints.
    r.normalize();
    if (r.isEmpty())
        return;
    // Only the part of the rectangle the picture covers is painted; past its edge nothing.
    CRect target(r);
    target.offset(context->offset.h, context->offset.v);
    cairo_t* cr = context->getCairo();
    cairo_save(cr);
    cairo_rectangle(cr, target.left, target.top, target.width(), target.height());
    cairo_clip(cr);
    // The picture's origin sits offset before the rectangle's corner. A left edge of 10 with
    // offset.h 30 puts the origin at -20, so picture column 30 lands at 10.
    const double x = static_cast<double>(target.left - offset.h);
    const double y = static_cast<double>(target.top - offset.v);
    cairo_rectangle(cr, x, y, static_cast<double>(width), static_cast<double>(height));
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // With noAlpha set, the picture replaces the destination pixels inside the clip instead of
    // blending over them.
    if (noAlpha)
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    // The damage is the picture's placed extent, cut down to the target rectangle.
    CRect painted(static_cast<CCoord>(x), static_cast<CCoord>(y),
                  static_cast<CCoord>(x) + width, static_cast<CCoord>(y) + height);
    painted.bound(target);
    context->addDamage(painted);
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset)
{
    paint(context, rect, offset, surface, 1.0);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset)
{
    paint(context, rect, offset, keyedSurface(), 1.0);
}

void CBitmap::drawAlphaBlend(CDrawContext* context, const CRect& rect, const CPoint& offset,
                             unsigned char alpha)
{
    // Alpha 128 gives about 0.502; only 255 gives 1.0 and a plain paint.
    paint(context, rect, offset, surface, alpha / 255.0);
}
