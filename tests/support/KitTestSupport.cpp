/*
 * Supports the kit tests with a temporary resource folder for generated PNG pictures, a fixed
 * colour for each frame index, pixel readers for drawn frames, and two recorders. A control
 * listener and a VST host callback append whatever reaches them to vectors that tests inspect
 * afterwards. The folder becomes CBitmap's resource folder on construction and is reset to "" on
 * destruction, so pictures must be written and loaded while it lives.
 */
#include "KitTestSupport.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "CBitmap.h"
#include "CControl.h"
#include "CFrame.h"
#include "CTextEdit.h"
#include "VstOpcodes.h"

namespace kittest {

ResourceFolder::ResourceFolder()
{
    char pattern[] = "/tmp/zk-kit-XXXXXX";
    const char* made = mkdtemp(pattern);
    dir = made != nullptr ? made : "/tmp";
    CBitmap::setResourceFolder(dir.c_str());
}

ResourceFolder::~ResourceFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    CBitmap::setResourceFolder("");
}

void ResourceFolder::writeStrip(long id, int w, int h, int frames, const std::vector<CColor>& colours)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h * frames);
    cairo_t* cr = cairo_create(image);
    // The SOURCE operator replaces pixels, alpha included, instead of blending, so translucent
    // colours land exactly as given.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (int i = 0; i < frames; ++i) {
        // Frames past the end of the list reuse its last colour, and an empty list paints white: 3
        // frames with 2 colours give c0, c1, c1.
        const CColor c = colours.empty() ? kWhiteCColor : colours[std::min<size_t>(i, colours.size() - 1)];
        cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
        cairo_rectangle(cr, 0, i * h, w, h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    writePicture(id, image);
    cairo_surface_destroy(image);
}

void ResourceFolder::writePicture(long id, cairo_surface_t* image)
{
    char name[32];
    std::snprintf(name, sizeof(name), "/bmp%05ld.png", id);
    cairo_surface_write_to_png(image, (dir + name).c_str());
}

CColor frameColour(int i)
{
    // Each channel cycles with a different period (24, 30, 4), so colours stay distinct for
    // indices 0 to 119; frame 1 is (29, 223, 90).
    return CColor(static_cast<unsigned char>(20 + 9 * (i % 24)), static_cast<unsigned char>(230 - 7 * (i % 30)),
                  static_cast<unsigned char>(40 + 50 * (i % 4)), 255);
}

std::vector<CColor> frameColours(int n)
{
    std::vector<CColor> c;
    for (int i = 0; i < n; ++i)
        c.push_back(frameColour(i));
    return c;
}

CColor pixel(cairo_surface_t* image, int x, int y)
{
    const Rgba p = rgbaAt(image, x, y);
    return CColor(p.red, p.green, p.blue, p.alpha);
}

CColor framePixel(CFrame* frame, int x, int y)
{
    return pixel(frame->getBackBuffer(), x, y);
}

CHeadlessFrame* headless(CFrame* frame)
{
    // Yields nullptr for a null frame, or for one whose platform frame is not headless.
    return frame != nullptr ? dynamic_cast<CHeadlessFrame*>(frame->getPlatformFrame()) : nullptr;
}

void RecordingListener::valueChanged(CDrawContext*, CControl* control)
{
    Change c{control->getTag(), control->getValue(), ""};
    if (auto* edit = dynamic_cast<CTextEdit*>(control)) {
        char text[CTextEdit::kTextSize];
        edit->getText(text);
        c.text = text;
    }
    changes.push_back(c);
}

long RecordingListener::controlModifierClicked(CDrawContext*, CControl*, long buttons)
{
    modifierClicks.push_back(buttons);
    return modifierAnswer;
}

std::vector<HostCall> hostCalls;

intptr_t recordingHost(AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float)
{
    // A version query is answered with 2400 and is not recorded; sizeWindow answers 1 and every
    // other opcode answers 0.
    if (opcode == hostop::version)
        return 2400;
    hostCalls.push_back(HostCall{opcode, index, value});
    return opcode == hostop::sizeWindow ? 1 : 0;
}

std::vector<int32_t> hostOpcodes(bool withIdle)
{
    std::vector<int32_t> ops;
    for (const HostCall& c : hostCalls)
        if (withIdle || c.opcode != hostop::idle)
            ops.push_back(c.opcode);
    return ops;
}

TestEditor::TestEditor(AudioEffect* effect, CCoord width, CCoord height) : AEffGUIEditor(effect)
{
    rect.right = static_cast<int16_t>(width);
    rect.bottom = static_cast<int16_t>(height);
}

bool TestEditor::open(void* ptr)
{
    AEffGUIEditor::open(ptr);
    frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
    return true;
}

void TestEditor::close()
{
    AEffGUIEditor::close();
}

void TestEditor::idle()
{
    ++idles;
    AEffGUIEditor::idle();
}

}  // namespace kittest
