#pragma once

// Rough compositions of the two editors from the pictures and the layout tables, to judge the whole:
// the background, every picture placed at its views' rectangles (knobs and joysticks at assorted
// values, meters lit, switches on and off), the editors' labels and sample value texts, and the
// info pages over the window. The kit draws the real thing; this only stands in for it.

#include "Art.h"

#include <map>
#include <string>

namespace zk::art {

struct PreviewScene {
    bool stereo = false;
    bool panelHidden = false; // mono: 585 pixels wide; stereo: 283 pixels high
    int rateClass = 0;        // 0: 44.1 kHz, 1: 48 kHz, 2: higher
    int page = 0;             // info page shown over the window, 0 for none
    bool stereoVst = true;    // which stereo page 1
    unsigned variation = 0;   // picks the sample values of knobs, switches and meters
};

class PictureSet {
public:
    const Image& get(int id);

private:
    std::map<int, Image> images;
};

Image composeEditor(PictureSet& pictures, const PreviewScene& scene);

// Scaled (nearest pixel) and grey-scale copies, for looking.
Image scaled(const Image& src, int factor);
Image greyscale(const Image& src);

// Writes the compositions and a sheet of the small pictures enlarged into `dir`.
bool writePreviews(PictureSet& pictures, const std::string& dir);

} // namespace zk::art
