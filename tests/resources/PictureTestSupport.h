#pragma once

// Helpers for the picture tests: the installed pictures by ID, pixel measures, and the views each
// picture serves, gathered from the editors' layout tables.

#include "Art.h"
#include "InfoPageLayout.h"
#include "MonoEditorLayout.h"
#include "StereoEditorLayout.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zk::test {

using art::Image;
using art::Pixel;
using layout::Box;
using layout::Kind;

inline std::string bitmapPath(const std::string& dir, int id)
{
    char name[32];
    std::snprintf(name, sizeof name, "/bmp%05d.png", id);
    return dir + name;
}

// The pictures the build installed, loaded once.
inline const Image& installed(int id)
{
    static std::map<int, Image> cache;
    auto it = cache.find(id);
    if (it == cache.end()) it = cache.emplace(id, Image::load(bitmapPath(ZK_BITMAP_DIR, id))).first;
    return it->second;
}

inline double luminance(const Pixel& p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

// Every view of a kind in both editors.
inline std::vector<Box> viewsOf(Kind kind)
{
    std::vector<Box> boxes;
    for (const auto& v : layout::mono::kViews)
        if (v.kind == kind) boxes.push_back(v.box);
    for (const auto& v : layout::stereo::kViews)
        if (v.kind == kind) boxes.push_back(v.box);
    return boxes;
}

// The views that show picture 23: the mono panel switch, both info buttons, and the buttons of the
// info pages (the knob-mode switch has its own picture).
inline std::vector<Box> buttonViews()
{
    namespace info = layout::info;
    std::vector<Box> boxes = {layout::mono::kPanelSwitch, layout::mono::kInfoButton, layout::stereo::kInfoButton,
                              info::kClose, info::kManual, info::kWeb};
    for (const Box& t : info::kTab) boxes.push_back(t);
    return boxes;
}

// Each editor's background picture with the views placed over it.
struct EditorBackground {
    int id;
    const layout::View* views;
    std::size_t count;
    Box curve;
};

inline std::vector<EditorBackground> editorBackgrounds()
{
    return {{10, layout::mono::kViews, std::size(layout::mono::kViews), layout::mono::kCurve},
            {11, layout::stereo::kViews, std::size(layout::stereo::kViews), layout::stereo::kCurve}};
}

} // namespace zk::test
