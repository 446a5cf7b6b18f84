#pragma once
#include <cstdint>

#include "CPlugInView.h"

// The library's plug-in view that is built in code rather than from a view resource: the
// process sizes it and adds its custom views by the names they were registered under.
class CNoResourceView : public CPlugInView {
public:
    CNoResourceView();
    ~CNoResourceView() override;

    // The view becomes (0, 0)-(width, height).
    void SetSize(int16_t width, int16_t height);

    // Adds the custom view a description names and places it at the rectangle (this view's
    // coordinates); this view owns it. The description is "!" followed by the registered name,
    // optionally followed by attributes in brackets ("!zktovrin10View[('NoID')]"), which this
    // library does not use, nor the flags. Null when the description is malformed, no view is
    // registered under the name, or its creator gives none; a creator's exception passes on.
    CPlugInView* AddView2(const char* description, int16_t left, int16_t top, int16_t right,
                          int16_t bottom, int32_t flags);
};
