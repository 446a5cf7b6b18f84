// Info page backgrounds (42, 43, 45 page 1; 46 page 2; 47 page 3), 374 x 258, opaque.
//
// Each page is a card with a tab strip along its top. The strip holds, at the rectangles of the
// page's buttons: the three page tabs, the Manual and Web keys and the close key. The page's own
// tab is drawn open, joined to the card, with white bold text; the other tabs and keys are drawn
// as raised keys with their names (the button picture over them is clear while off). Page 1 is
// the about page (name, variant, a field for the version label, what the equaliser holds); page 2
// explains the knob-mode switch beside it; page 3 lists the gestures of the controls.

#include "Draw.h"
#include "InfoPageLayout.h"
#include "Palette.h"
#include "Pictures.h"

#include <string>
#include <vector>

namespace zk::art {

using namespace palette;
namespace info = layout::info;

extern const Colour kPageBody;
const Colour kPageBody = rgb(0x2c2f34);

namespace {

const Colour kStrip = rgb(0x1c1e21);
const Colour kTabKey = rgb(0x363a40);
const Colour kHeading = rgb(0xf2f4f6);
const char* const kTabNames[3] = {"About", "Knob mode", "Mouse & keys"};

void drawTabKey(cairo_t* cr, const Box& b, const char* text)
{
    fillRounded(cr, b, 3.0, rgb(0x111315));
    fillRounded(cr, {b.left, b.top, b.right, b.bottom - 1}, 3.0, rgb(0x4c5158));
    fillVerticalGradient(cr, {b.left, b.top + 1, b.right, b.bottom - 1}, rgb(0x3d4147), kTabKey, 2.5);
    drawText(cr, b, text, 10.0, rgb(0xc3c8ce));
}

void drawCloseKey(cairo_t* cr, const Box& b)
{
    drawTabKey(cr, b, "");
    const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom - 1) / 2.0;
    setColour(cr, rgb(0xc3c8ce));
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - 3.2, cy - 3.2);
    cairo_line_to(cr, cx + 3.2, cy + 3.2);
    cairo_move_to(cr, cx + 3.2, cy - 3.2);
    cairo_line_to(cr, cx - 3.2, cy + 3.2);
    cairo_stroke(cr);
}

void drawCard(cairo_t* cr, int page)
{
    const int w = info::kWidth, h = info::kHeight;
    // card: dark outline, light inner edge, body
    fillBox(cr, {0, 0, w, h}, rgb(0x0e0f11));
    fillBox(cr, {1, 1, w - 1, h - 1}, rgb(0x50555c));
    fillVerticalGradient(cr, {2, 2, w - 2, h - 2}, mix(kPageBody, rgb(0x3a3e44), 0.3), kPageBody);
    // tab strip with its lower edge; the own tab opens into the body
    const int stripBottom = 30;
    fillBox(cr, {2, 2, w - 2, stripBottom}, kStrip);
    fillBox(cr, {2, stripBottom, w - 2, stripBottom + 1}, rgb(0x50555c));
    const Box own = info::kTab[page - 1];
    const Box tab{own.left, own.top - 2, own.right, stripBottom + 1};
    fillRounded(cr, {tab.left, tab.top, tab.right, tab.bottom + 4}, 3.0, rgb(0x50555c));
    fillRounded(cr, {tab.left + 1, tab.top + 1, tab.right - 1, tab.bottom + 4}, 2.5, mix(kPageBody, rgb(0x3a3e44), 0.3));
    drawText(cr, own.moved(0, 1), kTabNames[page - 1], 10.0, kHeading, Align::Centre, true);
    for (int t = 0; t < 3; ++t)
        if (t != page - 1) drawTabKey(cr, info::kTab[t], kTabNames[t]);
    drawTabKey(cr, info::kManual, "Manual");
    drawTabKey(cr, info::kWeb, "Web page");
    drawCloseKey(cr, info::kClose);
}

// Lines of text with bold lead-ins: each line is a lead (may be empty) and a body.
struct Line {
    const char* lead;
    const char* body;
};

int drawParagraph(cairo_t* cr, int x, int baseline, int width, const char* text, double points,
                  const Colour& c, int leading)
{
    // simple greedy word wrap
    std::string line, word;
    std::vector<std::string> words;
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*p == '\0') break;
        } else {
            word += *p;
        }
    }
    for (const std::string& wd : words) {
        const std::string candidate = line.empty() ? wd : line + " " + wd;
        if (!line.empty() && textWidth(cr, candidate.c_str(), points) > width) {
            drawTextAt(cr, x, baseline, line.c_str(), points, c);
            baseline += leading;
            line = wd;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) {
        drawTextAt(cr, x, baseline, line.c_str(), points, c);
        baseline += leading;
    }
    return baseline;
}

void drawAbout(cairo_t* cr, PageVariant variant)
{
    const bool stereo = variant != PageVariant::Mono;
    drawTextAt(cr, 20, 56, "zk_tovrin", 22.0, kHeading, true);
    const double nameWidth = textWidth(cr, "zk_tovrin", 22.0, true);
    drawTextAt(cr, 20 + nameWidth + 10, 56, stereo ? "2.0  stereo" : "1.0  mono", 12.0, kAmber, true);
    // the version label's field
    const Box v = info::kVersion;
    drawText(cr, {18, v.top, v.left - 7, v.bottom}, "Version", 9.0, kLegend, Align::Right);
    drawWell(cr, {v.left - 2, v.top - 2, v.right + 2, v.bottom + 2}, 2.0);
    fillBox(cr, v, kNearBlack);
    drawTextAt(cr, v.right + 14, v.bottom - 2,
               variant == PageVariant::StereoVst   ? "VST 2.4 plug-in"
               : variant == PageVariant::StereoDae ? "DAE plug-in"
                                                   : "",
               9.0, kLegend);
    fillBox(cr, {20, 100, info::kWidth - 20, 101}, rgb(0x40444a));
    // "\xc2\xa0" is a no-break space: the wrap keeps a number with its unit
    const char* what = stereo
        ? "Mastering equaliser for stereo signals: left and right band sets, each with high-pass, five "
          "bands, low-pass, bass and presence shifters, linked or apart; Mono-Maker and Stereo-Width "
          "in mid/side; 2x oversampling below 64\xc2\xa0kHz; auto-listen; level, balance and "
          "correlation meters."
        : "Mastering equaliser for one channel: high-pass, five bands, low-pass, bass and presence "
          "shifters, polarity switch, 2x oversampling below 64\xc2\xa0kHz, auto-listen and level meters.";
    int y = drawParagraph(cr, 20, 118, info::kWidth - 40, what, 10.0, kText, 13);
    y = drawParagraph(cr, 20, y + 6, info::kWidth - 40,
                      stereo ? "The hatched part of the response display lies above half the host's "
                               "sample rate. The arrow key at the lower right folds the lower panel away."
                             : "The hatched part of the response display lies above half the host's "
                               "sample rate. The arrow key at the lower right folds the display away.",
                      9.0, kLegend, 12);
    drawParagraph(cr, 20, y + 4, info::kWidth - 40,
                  "Manual opens the user manual, Web page the product's page; Mouse & keys lists what "
                  "the controls do with each modifier.",
                  9.0, kLegend, 12);
    drawTextAt(cr, 20, info::kHeight - 14, "Sturnvald Audio GmbH", 9.0, kLegendDim);
}

void drawKnobMode(cairo_t* cr)
{
    drawTextAt(cr, 20, 54, "Knob mode", 12.0, kHeading, true);
    drawParagraph(cr, 20, 72, info::kWidth - 40,
                  "How the knobs follow the mouse. One setting serves every knob of this plug-in; it "
                  "is not saved and starts as linear whenever the plug-in is loaded. A Shift-click on "
                  "any knob switches it as well.",
                  10.0, kText, 13);
    const Box s = info::kKnobMode;
    drawWell(cr, {s.left - 3, s.top - 3, s.right + 3, s.bottom + 3}, 3.0);
    // leaders from the two lever positions to their texts
    const int upY = s.top + 10, downY = s.bottom - 10;
    fillBox(cr, {s.right + 5, upY, s.right + 14, upY + 1}, kLegendDim);
    fillBox(cr, {s.right + 5, downY, s.right + 14, downY + 1}, kLegendDim);
    const int x = s.right + 20;
    drawTextAt(cr, x, upY + 4, "Linear", 10.0, kAmber, true);
    drawTextAt(cr, x + 52, upY + 4, "drag up or right to raise, down or left to lower", 9.0, kText);
    drawTextAt(cr, x, downY + 4, "Circular", 10.0, kAmber, true);
    drawTextAt(cr, x + 52, downY + 4, "the knob turns to follow the pointer's angle", 9.0, kText);
    drawParagraph(cr, 20, info::kHeight - 52, info::kWidth - 40,
                  "Ctrl-drag is always linear and three times finer. Right-click sets a knob to the "
                  "pointer's angle in either mode; Alt-click puts it back to its default value.",
                  9.0, kLegend, 12);
}

void drawGestures(cairo_t* cr)
{
    struct Group {
        const char* title;
        std::vector<Line> lines;
    };
    const std::vector<Group> groups = {
        {"Knobs",
         {{"Drag", "up or right raises (linear mode)"},
          {"Ctrl + drag", "fine adjustment"},
          {"Shift + click", "switch linear / circular mode"},
          {"Right-click", "turn to the pointer's angle"},
          {"Wheel", "small steps; with Ctrl much finer"}}},
        {"Shifters (BS, PS)",
         {{"Drag", "frequency across, gain up and down"},
          {"Shift + drag", "gain only; with Alt frequency only"},
          {"Wheel", "gain; with Shift frequency; Ctrl finer"},
          {"Arrow keys", "frequency; with Shift finer"}}},
        {"General",
         {{"Alt + click", "back to the default (knobs, shifters)"},
          {"Click a value", "type, Enter sets it, Esc cancels"},
          {"Click a name", "switches the section on or off"},
          {"Hold Q, f or G", "Auto listen: hear that band alone"}}},
    };
    const int leadX = 20, bodyX = 112, leading = 12;
    int y = 48;
    for (const Group& g : groups) {
        drawTextAt(cr, leadX, y, g.title, 10.0, kAmber, true);
        y += leading + 1;
        for (const Line& l : g.lines) {
            drawTextAt(cr, leadX + 6, y, l.lead, 9.0, kHeading, true);
            drawTextAt(cr, bodyX, y, l.body, 9.0, kText);
            y += leading;
        }
        y += 5;
    }
}

} // namespace

Image drawInfoPage(int page, PageVariant variant)
{
    Image img(info::kWidth, info::kHeight);
    cairo_t* cr = img.cr();
    drawCard(cr, page);
    if (page == 1) drawAbout(cr, variant);
    else if (page == 2) drawKnobMode(cr);
    else drawGestures(cr);
    return img;
}

} // namespace zk::art
