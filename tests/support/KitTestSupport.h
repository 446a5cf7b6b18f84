#pragma once

// Shared pieces of the kit's tests and of those on the kit: a resource folder of generated
// pictures, a listener and a host that write down what reaches them, an effect and an editor to
// hang frames on; pictures compared with references (PictureCompare.h).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AEffGUIEditor.h"
#include "AudioEffectX.h"
#include "CColor.h"
#include "CControlListener.h"
#include "CHeadlessFrame.h"
#include "CRect.h"
#include "PictureCompare.h"

typedef struct _cairo_surface cairo_surface_t;
class CFrame;
class CControl;

namespace kittest {

// A temporary folder set as the kit's resource folder; removed with its pictures at the end.
class ResourceFolder {
public:
    ResourceFolder();
    ~ResourceFolder();
    const std::string& path() const { return dir; }
    // bmpNNNNN.png: `frames` frames of w x h stacked vertically, frame i filled with colours[i]
    // (the last colour repeats).
    void writeStrip(long id, int w, int h, int frames, const std::vector<CColor>& colours);
    // bmpNNNNN.png: the image as it is.
    void writePicture(long id, cairo_surface_t* image);

private:
    std::string dir;
};

// The colour of frame i in the strips the tests draw.
CColor frameColour(int i);
std::vector<CColor> frameColours(int n);

// Unpremultiplied colour of one pixel of an ARGB32 image.
CColor pixel(cairo_surface_t* image, int x, int y);
// The frame's image.
CColor framePixel(CFrame* frame, int x, int y);

CHeadlessFrame* headless(CFrame* frame);

struct Change {
    long tag;
    float value;
    std::string text;   // a text edit's text, else ""
};

class RecordingListener : public CControlListener {
public:
    void valueChanged(CDrawContext* context, CControl* control) override;
    long controlModifierClicked(CDrawContext* context, CControl* control, long buttons) override;

    std::vector<Change> changes;
    std::vector<long> modifierClicks;   // the buttons of each
    long modifierAnswer = 0;
};

// Host calls of the effects below, in order: opcode, index, value.
struct HostCall {
    int32_t opcode;
    int32_t index;
    intptr_t value;
};
extern std::vector<HostCall> hostCalls;
intptr_t recordingHost(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                       float opt);
// The opcodes of hostCalls, without idle calls.
std::vector<int32_t> hostOpcodes(bool withIdle = false);

class TestEffect : public AudioEffectX {
public:
    TestEffect() : AudioEffectX(recordingHost, 1, 8) {}
    void processReplacing(float**, float**, int32_t) override {}
};

// An editor whose open builds an empty frame of the given size on the window.
class TestEditor : public AEffGUIEditor {
public:
    TestEditor(AudioEffect* effect, CCoord width, CCoord height);
    bool open(void* ptr) override;
    void close() override;
    int idles = 0;
    void idle() override;
};

}  // namespace kittest
