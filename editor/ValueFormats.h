#pragma once
#include "CParamDisplay.h"
#include "EditorLayout.h"

class CControl;

// A value box's text both ways: the formatter that writes the value and the parser that reads
// what the user typed (a normalised value, not yet limited to 0..1).
struct ValueFormat {
    CParamDisplay::StringConvert formatter;
    float (*parser)(CControl* box);
};

// The pair for a box of the layout; {nullptr, nullptr} for Format::None.
ValueFormat valueFormat(zk::layout::Format format);
