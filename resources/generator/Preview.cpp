/*
 * Builds rough pictures of the whole mono and stereo editors. PictureSet draws each picture on its
 * first request and keeps it, so composeEditor, the info-page overlay and the enlarged sheet all
 * reuse one copy per ID. composeEditor paints the background, then walks the chosen editor's view
 * table and picks a frame of each view's picture from deterministic sample values. Last, it lays
 * an info page over the window when scene.page is nonzero. writePreviews builds a fixed list of
 * scenes and writes each at 100 %, at 200 % and in grey, then writes the sheet.
 */
#include "Preview.h"

#include "Draw.h"
#include "InfoPageLayout.h"
#include "MonoEditorLayout.h"
#include "Palette.h"
#include "Pictures.h"
#include "StereoEditorLayout.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace zk::art {

using layout::Kind;
using layout::View;

const Image& PictureSet::get(int id)
{
    auto it = images.find(id);
    // A miss draws the picture and stores it. References returned earlier stay valid, because
    // std::map never moves its elements on insertion; drawInfoPageOver keeps the button picture
    // while it asks for picture 48.
    if (it == images.end()) it = images.emplace(id, drawPicture(id)).first;
    return it->second;
}

namespace {

// Draws the part of `src` starting at (sx, sy) into the box, as the kit draws a view's picture.
void blit(cairo_t* cr, const Image& src, int sx, int sy, const Box& into)
{
    cairo_save(cr);
    cairo_rectangle(cr, into.left, into.top, into.width(), into.height());
    cairo_clip(cr);
    // The source is offset so that pixel (sx, sy) lands on the box's top-left corner. With frames
    // stacked vertically, sy = frame * frame height selects one frame; the clip cuts off the rest.
    cairo_set_source_surface(cr, src.surface(), into.left - sx, into.top - sy);
    // Nearest-pixel sampling, so no smoothing blurs the frame edges.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Deterministic sample values, different for every view.
double sample(unsigned index, unsigned variation)
{
    // Unsigned arithmetic wraps modulo 2^32, so the mixing never overflows. The same index and
    // variation always give the same value.
    unsigned h = (index + 1) * 2654435761u ^ (variation * 40503u + 977u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // h % 1001 lies in 0 .. 1000, so the result covers 0.0 to 1.0, both ends included.
    return (h % 1001) / 1000.0;
}

void kitText(cairo_t* cr, const View& v, const char* text, const layout::Rgb& rgbColour)
{
    // Layout colours are bytes 0 .. 255; cairo wants channels 0 .. 1, drawn fully opaque.
    const Colour c{rgbColour.r / 255.0, rgbColour.g / 255.0, rgbColour.b / 255.0, 1.0};
    drawText(cr, v.box, text, layout::fontPoints(v.font), c, v.align);
}

// A plausible response for the curve views: a few bells and shelves summed in dB.
void drawSampleCurve(cairo_t* cr, const Box& curve, const Colour& colour, double shift)
{
    cairo_save(cr);
    cairo_rectangle(cr, curve.left, curve.top, curve.width(), curve.height());
    cairo_clip(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, 2.0);
    for (int x = 0; x < curve.width(); ++x) {
        const double hz = curveColumnHz(x, curve.width());
        const double o = std::log2(hz);
        // The response sums five terms. A low shelf adds 3 dB below about 90 * shift Hz, a bell
        // dips 2.5 dB near 350 * shift Hz, and a bell lifts 4 dB near 3000 / shift Hz. A shelf
        // adds 2 dB above 12 kHz, and a steep term takes away 12 dB well below 25 * shift Hz. A
        // shift of 1.3 moves the low features up and the upper bell down.
        double db = 3.0 / (1.0 + std::pow(hz / (90.0 * shift), 2.0));
        db += -2.5 * std::exp(-std::pow((o - std::log2(350.0 * shift)) / 0.7, 2.0));
        db += 4.0 * std::exp(-std::pow((o - std::log2(3000.0 / shift)) / 1.1, 2.0));
        db += 2.0 / (1.0 + std::pow(12000.0 / hz, 2.0));
        db -= 12.0 / (1.0 + std::pow(hz / (25.0 * shift), 4.0));
        const double y = curve.top + curveRowForDb(db, curve.height());
        // The first column starts the path; every later column extends it, one point per pixel.
        if (x == 0) cairo_move_to(cr, curve.left + x, y);
        else cairo_line_to(cr, curve.left + x, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

const char* sampleValueText(const View& v, unsigned index)
{
    static const char* const texts[] = {"0.0 dB", "1.00 kHz", "0.71", "-3.5 dB", "250 Hz", "2.4", "12.0 kHz", "+4.5 dB"};
    // Right-aligned boxes alternate two frequencies and left-aligned ones two numbers. Every other
    // box cycles through the eight texts by view index; for example, index 10 gives texts[2],
    // "0.71".
    if (v.align == layout::Align::Right) return index % 2 ? "89 Hz" : "12.5 kHz";
    if (v.align == layout::Align::Left) return index % 2 ? "-12.0" : "3.0";
    return texts[index % 8];
}

void drawInfoPageOver(cairo_t* cr, PictureSet& pics, const PreviewScene& scene, int windowWidth)
{
    namespace info = layout::info;
    // The stereo page sits at a fixed column. The mono page's column comes from info::pageLeft for
    // the current window width, which changes when the panel is hidden.
    const int pageLeft = scene.stereo ? 325 : info::pageLeft(windowWidth);
    const Box page{pageLeft, info::kTop, pageLeft + info::kWidth, info::kTop + info::kHeight};
    // Page 1 depends on the editor and the build (42 mono, 43 or 45 stereo); page 2 gives 46, and
    // any other page 47, for both editors.
    int id = scene.page == 1 ? (scene.stereo ? (scene.stereoVst ? 45 : 43) : 42) : (scene.page == 2 ? 46 : 47);
    blit(cr, pics.get(id), 0, 0, page);
    const Image& button = pics.get(23);
    auto place = [&](const Box& b, bool on) {
        // Picture 23 stacks two states, normal on top and pressed below, so half its height
        // selects the pressed one. The info layout boxes are relative to the page, hence the move.
        blit(cr, button, 0, on ? button.height() / 2 : 0, b.moved(page.left, page.top));
    };
    place(info::kClose, false);
    for (int t = 0; t < 3; ++t)
        if (t + 1 != scene.page) place(info::kTab[t], t == 2 && scene.page == 1); // one tab shown pressed
    place(info::kManual, false);
    place(info::kWeb, false);
    if (scene.page == 2) {
        const Image& sw = pics.get(48);
        // An odd variation shows the switch's lower frame.
        blit(cr, sw, 0, (scene.variation % 2) ? sw.height() / 2 : 0, info::kKnobMode.moved(page.left, page.top));
    }
    if (scene.page == 1) {
        // the version label: the kit's default label, black field, white bold text
        const Box v = info::kVersion.moved(page.left, page.top);
        fillBox(cr, v, rgb(0x000000));
        drawText(cr, v, "1.0.9", 12.0, rgb(0xffffff), layout::Align::Left, true);
    }
}

} // namespace

Image composeEditor(PictureSet& pics, const PreviewScene& scene)
{
    const bool stereo = scene.stereo;
    const int fullWidth = stereo ? layout::stereo::kWidth : layout::mono::kWidth;
    // Hiding the panel narrows the mono window; the stereo window keeps its width and loses height
    // instead.
    const int width = (!stereo && scene.panelHidden) ? layout::mono::kNarrowWidth : fullWidth;
    const int height = stereo ? (scene.panelHidden ? layout::stereo::kShortHeight : layout::stereo::kHeight)
                              : layout::mono::kHeight;
    Image img(width, height);
    cairo_t* cr = img.cr();
    // The background is drawn at full size and cropped to the window, so a narrow or short window
    // cuts off its right or bottom part.
    blit(cr, pics.get(stereo ? 11 : 10), 0, 0, {0, 0, width, height});

    const View* views = stereo ? layout::stereo::kViews : layout::mono::kViews;
    const std::size_t count = stereo ? std::size(layout::stereo::kViews) : std::size(layout::mono::kViews);
    const int* rightDbX = stereo ? layout::stereo::kRightDbX : layout::mono::kRightDbX;
    int curveNumber = 0;
    bool seenRightDb[3] = {false, false, false};
    for (std::size_t i = 0; i < count; ++i) {
        View v = views[i];
        // views of the right-hand panel sit at the window's right edge
        if (v.kind == Kind::PanelSwitch || v.kind == Kind::InfoButton) v.box = v.box.moved(width - fullWidth, 0);
        // Keyed by view index, so each view keeps its value across scenes of the same variation.
        const double value = sample(static_cast<unsigned>(i), scene.variation);
        switch (v.kind) {
        case Kind::Curve: {
            const Colour c = (stereo && curveNumber == 0) ? rgb(0x6876fd) : rgb(0xff0000);
            drawSampleCurve(cr, v.box, c, curveNumber == 0 ? 1.0 : 1.3);
            ++curveNumber;
            break;
        }
        case Kind::SampleRateMask: {
            const Image& m = pics.get(stereo ? 13 : 12);
            // The mask's frames are stacked at the view's height: rateClass 2 shows frame 0 and
            // rateClass 0 shows frame 2.
            const int frame = 2 - scene.rateClass; // value 1.0, 0.5, 0
            blit(cr, m, 0, frame * v.box.height(), v.box);
            break;
        }
        case Kind::PanelEdge: {
            const Image& e = pics.get(14);
            // The second frame, one view height down, stands for the hidden panel.
            blit(cr, e, 0, scene.panelHidden ? v.box.height() : 0, v.box);
            break;
        }
        case Kind::PanelSwitch: {
            const Image& b = pics.get(stereo ? 24 : 23);
            blit(cr, b, 0, scene.panelHidden ? b.height() / 2 : 0, v.box);
            break;
        }
        case Kind::InfoButton: {
            const Image& b = pics.get(23);
            // The info button is shown pressed whenever a page is open.
            blit(cr, b, 0, scene.page ? b.height() / 2 : 0, v.box);
            break;
        }
        case Kind::Label: {
            // the right-hand dB labels follow the sample rate
            const bool db = std::strcmp(v.text, "+12") == 0 || std::strcmp(v.text, "0") == 0 || std::strcmp(v.text, "-12") == 0;
            const bool right = db && v.box.left == rightDbX[0];
            if (right) {
                const int k = std::strcmp(v.text, "+12") == 0 ? 0 : (std::strcmp(v.text, "0") == 0 ? 1 : 2);
                // Only the first label of each text found at that column is moved; seenRightDb
                // keeps later ones where they are. rateClass 0 moves nothing, since the shift is
                // rightDbX[0] - rightDbX[0].
                if (!seenRightDb[k]) {
                    seenRightDb[k] = true;
                    v.box = v.box.moved(rightDbX[scene.rateClass] - rightDbX[0], 0);
                }
            }
            kitText(cr, v, v.text, v.colour);
            break;
        }
        case Kind::ValueBox: kitText(cr, v, sampleValueText(v, static_cast<unsigned>(i)), v.colour); break;
        case Kind::Menu: kitText(cr, v, v.text, layout::kWhite); break;
        // A value below 0.25 draws the section button grey, as if it were off.
        case Kind::SectionButton: kitText(cr, v, v.text, value < 0.25 ? layout::Rgb{127, 127, 127} : layout::kWhite); break;
        case Kind::Switch: {
            const Image& s = pics.get(25);
            // The switch picture holds two 12-pixel frames; a value of 0.4 or more shows the lower
            // one.
            blit(cr, s, 0, value < 0.4 ? 0 : 12, v.box);
            break;
        }
        case Kind::KnobSmall:
        case Kind::KnobLarge: {
            const Image& k = pics.get(v.kind == Kind::KnobSmall ? 20 : 21);
            const int n = v.box.height();
            // The frame count follows from the picture height over the view height. The added 0.5
            // then rounds: with 101 frames, a value of 0.5 gives 50.5, truncated to frame 50.
            const int frames = k.height() / n;
            const int frame = static_cast<int>(value * (frames - 1) + 0.5);
            blit(cr, k, 0, frame * n, v.box);
            break;
        }
        case Kind::Joystick: {
            const Image& j = pics.get(22);
            const int cols = j.width() / 64, rows = j.height() / 64;
            // A second sample, offset by 1000, gives an independent Y. It is inverted so that Y =
            // 1 picks the top row. Both axes truncate: a value of 0.99 with 21 columns gives 19.8,
            // so column 19.
            const double y = sample(static_cast<unsigned>(i) + 1000, scene.variation);
            blit(cr, j, static_cast<int>(value * (cols - 1)) * 64, static_cast<int>((1 - y) * (rows - 1)) * 64, v.box);
            break;
        }
        case Kind::MeterShort:
        case Kind::MeterLong: {
            const Image& m = pics.get(v.kind == Kind::MeterShort ? 30 : 31);
            const int leds = v.kind == Kind::MeterShort ? 52 : 76;
            // The levels span 0.55 .. 1.0, so every meter shows lit.
            const double level = 0.55 + 0.45 * value;
            const int unlit = static_cast<int>(leds * (1.0 - level) + 0.5);
            // This matches the meter's own edge, unlit / leds * height. For example, the short
            // meter at value 0 has level 0.55, unlit = int(23.9) = 23 and t = int(23 / 52 * 103) =
            // 45.
            const int t = static_cast<int>(static_cast<double>(unlit) / leds * m.height());
            // Source and box both start at row t, so only the lit lower part is drawn, and the
            // background's unlit ladder shows above it.
            blit(cr, m, 0, t, {v.box.left, v.box.top + t, v.box.right, v.box.bottom});
            break;
        }
        case Kind::Balance:
        case Kind::Correlation: {
            const Image& s = pics.get(v.kind == Kind::Balance ? 32 : 33);
            const int frames = s.height() / v.box.height();
            // Balance stays within 0.3 .. 0.7 and correlation within 0.5 .. 1.0, its positive
            // half. Rounding makes 0.5 of 101 frames land on frame 50, the centre.
            const double val = v.kind == Kind::Balance ? 0.3 + 0.4 * value : 0.5 + 0.5 * value;
            blit(cr, s, 0, static_cast<int>(val * (frames - 1) + 0.5) * v.box.height(), v.box);
            break;
        }
        }
    }
    // Drawn last, so the page covers the views beneath it.
    if (scene.page) drawInfoPageOver(cr, pics, scene, width);
    return img;
}

Image scaled(const Image& src, int factor)
{
    Image out(src.width() * factor, src.height() * factor);
    cairo_t* cr = out.cr();
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    // Nearest-pixel sampling turns each source pixel into a solid factor-by-factor block.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    return out;
}

Image greyscale(const Image& src)
{
    Image out(src.width(), src.height());
    cairo_surface_t* s = out.surface();
    // The flush before writing the pixels directly and mark_dirty after them keep cairo's view of
    // the surface in step.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const Pixel p = src.at(x, y);
            // These are the Rec. 709 luminance weights; opaque pure red gives 54.
            const double l = 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
            // The grey is scaled by alpha because cairo's ARGB32 stores colour premultiplied by
            // alpha.
            const unsigned v = static_cast<unsigned>(l * p.a / 255.0 + 0.5);
            // ARGB32 keeps alpha in the top byte of a native 32-bit word, so the memcpy writes the
            // word whole.
            const std::uint32_t px = (std::uint32_t(p.a) << 24) | (v << 16) | (v << 8) | v;
            std::memcpy(data + y * stride + x * 4, &px, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    return out;
}

namespace {

// A sheet of the small pictures at four times their size, over a plate-coloured ground.
Image drawSheet(PictureSet& pics)
{
    const int zoom = 4;
    Image sheet(1420, 1000);
    cairo_t* cr = sheet.cr();
    fillBox(cr, {0, 0, 1420, 1000}, palette::kPlate);
    auto put = [&](int id, int sx, int sy, int w, int h, int dx, int dy) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, zoom, zoom);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        // The clip is set after the scaling, so a w-by-h region of the picture fills 4w by 4h
        // pixels on the sheet.
        cairo_set_source_surface(cr, pics.get(id).surface(), -sx, -sy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    // knobs at 0, 0.25, 0.5, 0.75, 1
    for (int i = 0; i < 5; ++i) {
        // Frames 0, 25, 50, 75 and 100 of the 101 frames are values 0 .. 1 in quarters; each frame
        // is 30 or 50 rows tall.
        put(20, 0, i * 25 * 30, 30, 30, 10 + i * 130, 10);
        put(21, 0, i * 25 * 50, 50, 50, 10 + i * 210, 140);
    }
    // joystick: corners and centre
    const int cols = pics.get(22).width() / 64, rows = pics.get(22).height() / 64;
    // The four corners of the grid and its centre.
    const int jx[5] = {0, cols - 1, cols / 2, 0, cols - 1}, jy[5] = {0, 0, rows / 2, rows - 1, rows - 1};
    for (int i = 0; i < 5; ++i) put(22, jx[i] * 64, jy[i] * 64, 64, 64, 10 + i * 270, 360);
    // switches, keys, button overlay over a key
    put(25, 0, 0, 12, 12, 10, 630);
    put(25, 0, 12, 12, 12, 70, 630);
    put(24, 0, 0, 25, 24, 130, 630);
    put(24, 0, 24, 25, 24, 240, 630);
    put(48, 0, 0, 12, 45, 350, 630);
    put(48, 0, 45, 12, 45, 410, 630);
    put(23, 0, 25, 84, 25, 470, 630);
    // meters full, strips at three positions
    put(31, 0, 0, 7, 151, 1340, 10);
    put(30, 0, 0, 7, 103, 1380, 10);
    for (int i = 0; i < 3; ++i) {
        // Frames 0, 50 and 100: left end, centre and right end.
        put(32, 0, (i * 50) * 7, 105, 7, 10, 830 + i * 32);
        put(33, 0, (i * 50) * 7, 105, 7, 450, 830 + i * 32);
    }
    return sheet;
}

} // namespace

bool writePreviews(PictureSet& pics, const std::string& dir)
{
    struct Named {
        const char* name;
        PreviewScene scene;
    };
    std::vector<Named> scenes;
    scenes.push_back({"mono", {}});
    {
        PreviewScene s;
        s.panelHidden = true;
        s.rateClass = 1;
        s.variation = 1;
        scenes.push_back({"mono-narrow", s});
        s.page = 2;
        // This scene copies s, so it keeps the narrow panel, rate class 1 and variation 1.
        scenes.push_back({"mono-narrow-page2", s});
    }
    for (int p = 1; p <= 3; ++p) {
        PreviewScene s;
        s.page = p;
        s.rateClass = 1;
        scenes.push_back({p == 1 ? "mono-page1" : p == 2 ? "mono-page2" : "mono-page3", s});
    }
    {
        PreviewScene s;
        s.stereo = true;
        s.rateClass = 2;
        s.variation = 2;
        scenes.push_back({"stereo", s});
        s.rateClass = 0;
        s.variation = 3;
        scenes.push_back({"stereo-44k", s});
        s.panelHidden = true;
        // Keeps rate class 0 and variation 3 from the scene before it.
        scenes.push_back({"stereo-short", s});
    }
    for (int p = 1; p <= 3; ++p) {
        PreviewScene s;
        s.stereo = true;
        s.page = p;
        s.stereoVst = p != 3;
        scenes.push_back({p == 1 ? "stereo-page1" : p == 2 ? "stereo-page2" : "stereo-page3", s});
    }
    bool ok = true;
    for (const Named& n : scenes) {
        Image img = composeEditor(pics, n.scene);
        const std::string base = dir + "/" + n.name;
        // The write comes before && ok, so one failure never skips the later files; ok only
        // records it.
        ok = img.writePng(base + ".png") && ok;
        ok = scaled(img, 2).writePng(base + "@2x.png") && ok;
        ok = greyscale(img).writePng(base + "-grey.png") && ok;
    }
    ok = drawSheet(pics).writePng(dir + "/sheet.png") && ok;
    return ok;
}

} // namespace zk::art
