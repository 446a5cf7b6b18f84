/*
 * Builds the plug-in view in code. SetSize gives it its rectangle. AddView2 turns a "!name[...]"
 * description into a custom view made through CCustomView::NewView and places it as a subview.
 */
#include "CNoResourceView.h"

#include <string>

#include "CCustomView.h"

CNoResourceView::CNoResourceView() = default;

CNoResourceView::~CNoResourceView() = default;

void CNoResourceView::SetSize(int16_t width, int16_t height)
{
    // The Rect fields run top, left, bottom, right, so height comes before width here.
    SetRect(Rect{0, 0, height, width});
}

CPlugInView* CNoResourceView::AddView2(const char* description, int16_t left, int16_t top,
                                       int16_t right, int16_t bottom, int32_t)
{
    if (description == nullptr || description[0] != '!')
        return nullptr;
    // For example, "!Meter[x]" becomes "Meter".
    std::string name(description + 1);
    const std::size_t bracket = name.find('[');
    if (bracket != std::string::npos) {
        // Once a bracket has been found, name holds at least one character, so back() is valid. A
        // bracket that does not end the string is refused.
        if (name.back() != ']')
            return nullptr;
        name.erase(bracket);
    }
    // "!" alone, or "![x]", leaves no name and returns null.
    if (name.empty())
        return nullptr;
    CCustomView* view = CCustomView::NewView(name.c_str());
    if (view == nullptr)
        return nullptr;
    view->SetRect(Rect{top, left, bottom, right});
    return AddSubView(view);
}
