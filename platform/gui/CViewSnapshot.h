#pragma once

typedef struct _cairo_surface cairo_surface_t;

class CView;

// Pictures of views without a window (a stand-in necessity): a frame is drawn whole, any other
// view alone on a transparent image of its own size.
class CViewSnapshot {
public:
    // A new ARGB32 image; the caller destroys it (cairo_surface_destroy). Null when the view
    // could not be drawn whole (memory ran out): then writePng writes nothing and fails.
    static cairo_surface_t* render(CView* view);
    static bool writePng(CView* view, const char* path);
    static bool writePng(cairo_surface_t* image, const char* path);
};
