// The user manual's content. Every range is printed by the value-text formatters the editors'
// value boxes use, so the manual shows the texts the user sees.

#include "UserManual.h"

#include "ManualWriter.h"
#include "Palette.h"
#include "Preview.h"
#include "UserManualFile.h"
#include "ValueTexts.h"

#include <string>
#include <vector>

namespace zk::manual {

using namespace art;

namespace {

using Formatter = void (*)(float, char*);

// The formatter writes its text into the zeroed buffer; the result is a copy of that text up to
// the first NUL.
std::string text(Formatter f, float v)
{
    char buffer[256] = {};
    f(v, buffer);
    return buffer;
}

// Normalised 0 and 1 are the two ends of the knob, so this prints the texts at both ends.
std::string range(Formatter f)
{
    return text(f, 0.0f) + " to " + text(f, 1.0f);
}

// Ranges with a switched-off end: the end's text, then the range of the rest.
std::string rangeOffLow(Formatter f)
{
    // 0.0001 is the first position just past the left end, so the printed range starts at the
    // first value after the end's own text.
    return text(f, 0.0f) + " at the left end, then " + text(f, 0.0001f) + " to " + text(f, 1.0f);
}

std::string rangeOffHigh(Formatter f)
{
    // The same as rangeOffLow for the right end: 0.9999 is the last position before it.
    return text(f, 0.0f) + " to " + text(f, 0.9999f) + ", then " + text(f, 1.0f) + " at the right end";
}

// Defaults of the knobs, normalised, as the editors give them (Alt-click goes back to them).
constexpr float kGain = 0.5f;
// These values go through the same formatters as the ranges, so the Default column prints the
// texts the value boxes show.
constexpr float kHpLpQ = 0.7f;
constexpr float kLfFrequency = 0.411408f;
constexpr float kLmfQ = 0.319754f;
constexpr float kLmfFrequency = 0.70471f;
constexpr float kMfQ = 0.484946f;
constexpr float kMfFrequency = 0.705626f;
constexpr float kHmfQ = 0.588592f;
constexpr float kHmfFrequency = 0.640609f;
constexpr float kHfFrequency = 0.814778f;

// Draws directly through the writer's context on page 1, which has no header; endCover() must come
// last, because all drawing after it lands on page 2.
void cover(ManualWriter& w)
{
    cairo_t* cr = w.cr();
    // The page size in points is fractional, so one point is added to the truncated width and
    // height to make sure the gradient covers the page edges.
    const int width = static_cast<int>(ManualWriter::kPageWidth) + 1;
    const int height = static_cast<int>(ManualWriter::kPageHeight) + 1;
    fillVerticalGradient(cr, {0, 0, width, height}, palette::kPanelTop, rgb(0x1d1f22));
    drawTextAt(cr, 62, 170, "zk_tovrin", 46.0, rgb(0xf2f4f6), true);
    fillBox(cr, {62, 188, 130, 191}, palette::kAmber);
    drawTextAt(cr, 62, 222, "Mastering equaliser", 20.0, palette::kAmber, true);
    drawTextAt(cr, 62, 248, "User manual  \xc2\xb7  version 1.0.9", 12.0, palette::kLegend);
    drawTextAt(cr, 62, 270, "zk_tovrin 2.0 (stereo) and zk_tovrin 1.0 (mono)", 12.0, palette::kLegend);

    // Composes the stereo editor picture from the same preview code the figures use.
    PictureSet pictures;
    PreviewScene scene;
    scene.stereo = true;
    const Image editor = composeEditor(pictures, scene);
    // Scales the picture to the page width minus two 62 pt margins, so it lines up with the text
    // column; an image 1024 px wide gets a scale of about 0.46.
    const double scale = (ManualWriter::kPageWidth - 124.0) / editor.width();
    // save/restore keeps the translate and scale from affecting the text drawn below the picture.
    cairo_save(cr);
    cairo_translate(cr, 62, 330);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, editor.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    drawTextAt(cr, 62, ManualWriter::kPageHeight - 60, "Sturnvald Audio GmbH", 11.0, palette::kLegend, true);
    w.endCover();
}

// The first content section. Level-1 headings become top-level outline entries, and level-2
// headings such as "Signal flow" nest under the latest one.
void introduction(ManualWriter& w)
{
    w.heading("What zk_tovrin is", 1);
    w.paragraph("zk_tovrin is a mastering equaliser. It comes in two variants that share one design: "
                "**zk_tovrin 1.0** processes one channel, **zk_tovrin 2.0** processes a stereo pair with a "
                "complete band set for the left and for the right channel. The number names the variant, not "
                "a version: both show the version 1.0.9 on their About page.");
    w.paragraph("Each channel has an input gain, a high-pass filter (HP), five bands (LF, LMF, MF, HMF, HF), a "
                "low-pass filter (LP), a bass shifter (BS), a presence shifter (PS) and an output gain. The mono "
                "variant adds a polarity switch (Phase Rev.); the stereo variant adds links between the two band "
                "sets, solo for each side, the Mono-Maker and Stereo-Width in mid/side, and balance and "
                "correlation meters. Both have auto-listen, which lets you hear the section whose control you "
                "hold, and level meters.");
    w.paragraph("The plug-ins come as VST 2.4 bundles for 64-bit Linux hosts: **zktovrin20.so** (stereo) and "
                "**zktovrin10.so** (mono). Each bundle has its resource folder beside it (**zktovrin20.resources**, "
                "**zktovrin10.resources**) with the editor's pictures and this manual; keep the folder next to its "
                "bundle when you copy the bundle into your host's VST folder.");

    w.heading("Signal flow", 2);
    w.paragraph("Per channel, in this order:");
    // Each item is wrapped at the text width minus the bullet indent, and each item is kept on one
    // page.
    w.bullets({"**Input gain** (mono: with **Phase Rev.**), then the input meter.",
               "Below a host sample rate of 64 kHz the signal runs at **twice the host rate** from here on "
               "(2x oversampling with a fixed 21 kHz interpolation low-pass).",
               "While **EQ** is on: **HP, LF, BS, LMF, MF, HMF, PS, HF, LP**. A section runs only while its "
               "button is on and it does something (a band at 0.0 dB, the HP at off, the LP at off are skipped).",
               "Stereo: **Mono-Maker** and **Stereo-Width** in mid/side, whether or not EQ is on.",
               "**Output gain**, then balance and correlation (stereo), solo, and the output meters."});
}

// The ranges and defaults in this table come from the editors' value-text formatters, so the texts
// match what the value boxes show.
void controls(ManualWriter& w)
{
    w.heading("Controls and their ranges", 1);
    w.paragraph("Every knob has a value box under it that shows its value as below; the joysticks of the shifters "
                "have two, frequency and gain. The defaults are the values that **Alt + click** puts back.");
    // Every row holds four cells in the header's order. Cells with an empty description leave the
    // fourth column blank.
    const std::vector<std::vector<std::string>> rows = {
        {"Input, Output (gain)", range(dB2string), text(dB2string, kGain), "Level before and after the equaliser."},
        {"HP Q", text(quality2stringHiLoPass, 0.0f) + " to " + text(quality2stringHiLoPass, 0.5f) + ", then " +
                     text(quality2stringHiLoPass, 0.6f) + ", " + text(quality2stringHiLoPass, 0.7f) + ", " +
                     text(quality2stringHiLoPass, 0.8f) + ", " + text(quality2stringHiLoPass, 0.9f) + ", " +
                     text(quality2stringHiLoPass, 1.0f),
         text(quality2stringHiLoPass, kHpLpQ),
         "Upper half of the knob: the high-pass slope. Lower half: a notch at the frequency with that Q."},
        {"HP f", rangeOffLow(frequency2stringOff_26000), text(frequency2stringOff_26000, 0.0f), "Corner frequency."},
        {"LF Q", text(quality2stringLoShelv, 0.0f) + ", then " + text(quality2stringLoShelv, 0.02f) + " to " +
                     text(quality2stringLoShelv, 1.0f),
         text(quality2stringLoShelv, 0.0f), "Lo-Shelv: a low shelf. Otherwise a bell with that Q."},
        {"LF f", range(frequency2string20_1000), text(frequency2string20_1000, kLfFrequency), ""},
        {"LMF Q", range(quality2string), text(quality2string, kLmfQ), "Bell."},
        {"LMF f", range(frequency2string20_1000), text(frequency2string20_1000, kLmfFrequency), ""},
        {"MF Q", range(quality2string), text(quality2string, kMfQ), "Bell."},
        {"MF f", range(frequency2string20_26000), text(frequency2string20_26000, kMfFrequency), ""},
        {"HMF Q", range(quality2string), text(quality2string, kHmfQ), "Bell."},
        {"HMF f", range(frequency2string400_26000), text(frequency2string400_26000, kHmfFrequency), ""},
        {"HF Q", text(quality2stringHiShelv, 0.0f) + ", then " + text(quality2stringHiShelv, 0.02f) + " to " +
                     text(quality2stringHiShelv, 1.0f),
         text(quality2stringHiShelv, 0.0f), "Hi-Shelv: a high shelf. Otherwise a bell with that Q."},
        {"HF f", range(frequency2string400_26000), text(frequency2string400_26000, kHfFrequency), ""},
        {"LF, LMF, MF, HMF, HF G", range(dB2stringEq), text(dB2stringEq, kGain), "Band gain."},
        {"LP Q", "as HP Q", text(quality2stringHiLoPass, kHpLpQ), "Upper half: the low-pass slope; lower half: a notch."},
        {"LP f", rangeOffHigh(frequency2string20_Off), text(frequency2string20_Off, 1.0f), "Corner frequency."},
        {"BS frequency, gain", range(frequency2string40_200) + "; " + range(dB2stringIs),
         text(frequency2string40_200, 0.5f) + ", " + text(dB2stringIs, 0.5f),
         "Lifts or cuts at the frequency and does the opposite higher up, at f^1.5 / 2.8 (about 300 Hz for "
         "89 Hz)."},
        {"PS frequency, gain", range(frequency2string8000_20000) + "; " + range(dB2stringIs),
         text(frequency2string8000_20000, 0.5f) + ", " + text(dB2stringIs, 0.5f),
         "Lifts or cuts at the frequency and does the opposite lower down, at 70 x the square root of f "
         "(about 7.9 kHz for 12.6 kHz)."},
        {"Mono-Maker (stereo)", rangeOffLow(frequency2stringOff_26000), text(frequency2stringOff_26000, 0.0f),
         "See Stereo tools."},
        {"Stereo-Width (stereo)", text(percent2stringStWi, 0.0f) + ", then " + text(percent2stringStWi, 0.001f) +
                                      " to " + text(percent2stringStWi, 1.0f),
         text(percent2stringStWi, kGain), "See Stereo tools."},
    };
    // The fractions sum to 1.0, so the table spans the full text width; a row that would cross the
    // page bottom moves to the next page with the header repeated.
    w.table({"Control", "Range as shown", "Default", "What it does"}, rows, {0.19, 0.33, 0.14, 0.34});

    // These level-2 headings nest under "Controls and their ranges" in the PDF outline.
    w.heading("Typing a value", 2);
    w.paragraph("Click a value box, type, and press **Return**, **Enter** or **Tab** (or click elsewhere) to set "
                "it; **Escape** cancels. Type the number in the unit the box shows: dB, Hz, Q or percent. A comma "
                "counts as a decimal point and a **k** multiplies by 1000 (\"2,5k\" and \"2.5k\" are 2500 Hz). "
                "Only the first ten characters count; the sign of a frequency, Q or width is ignored. A value beyond "
                "the range sets the end of the range. A typed HP or LP Q sets a notch Q up to 15; the slopes are set "
                "with the knob. Typing into a value box never starts auto-listen.");

    w.heading("Switches and section buttons", 2);
    w.bullets({"**Section buttons** (the names HP, LF, LMF, MF, HMF, HF, LP, BS, PS): a click switches the "
               "section on or off. The name is bright while the section is on and dimmed while it is off.",
               "**EQ**: switches every filter, band and shifter off at once. The gains, Phase Rev., the meters "
               "and, in the stereo variant, the Mono-Maker and Stereo-Width keep working.",
               "**Phase Rev.** (mono): inverts the polarity of the signal.",
               "**Auto listen** and its mode menu: see Auto-listen.",
               "Stereo only: **Solo L**, **Solo R**, the link switches and **Link All**, the buttons "
               "**Mono-Maker** and **Stereo-Width**: see Stereo tools."});
}

// Each call adds the next blocks to the same writer, so sections follow in call order and break
// onto new pages only when they run out of space.
void autoListen(ManualWriter& w)
{
    w.heading("Auto-listen", 1);
    w.paragraph("While you hold a Q, frequency or gain control of HP, LF, LMF, MF, HMF, HF or LP, you hear that "
                "section alone; when you let go, the whole equaliser plays again. What you hear:");
    w.bullets({"a **frequency** control: a narrow band around the frequency (everything but a notch of Q 10);",
               "the **Q** of a band: the band pushed to +12 dB while it boosts (the output is lowered so that the "
               "band's peak stays at its level) or to -12 dB while it cuts;",
               "the **Q** of HP or LP: that filter alone;",
               "the **gain** of a band: that band alone."});
    w.paragraph("The response display fills the listened section while you hold the control. The shifters, the "
                "gains, the switches and the stereo tools never start auto-listen, nor does typing into a value "
                "box. The **Auto listen** switch turns the feature on or off; the menu beside it chooses which kinds "
                "of control start it:");
    // Four equal columns of about 117.8 pt each. The seven rows are short enough that none wraps.
    w.table({"Mode", "Q controls", "frequency controls", "gain controls"},
            {{"Q - -", "yes", "no", "no"},
             {"- f -", "no", "yes", "no"},
             {"- - G", "no", "no", "yes"},
             {"Q f -", "yes", "yes", "no"},
             {"Q - G", "yes", "no", "yes"},
             {"- f G", "no", "yes", "yes"},
             {"Q f G (default)", "yes", "yes", "yes"}},
            {0.25, 0.25, 0.25, 0.25});
    w.paragraph("In the stereo variant a linked section is heard on both channels, each through its own band; "
                "an unlinked section is heard from the side you hold, on both outputs.");
}

// The level-2 heading right after the level-1 heading makes "Links and Link All" the first child
// of "Stereo tools" in the outline.
void stereoTools(ManualWriter& w)
{
    w.heading("Stereo tools", 1);
    w.heading("Links and Link All", 2);
    w.paragraph("Each section has a link on each side: the input gain, the output gain, HP, LF, LMF, MF, HMF, HF, "
                "LP, BS and PS. The two switches of a section always show the same state. While a section is "
                "linked, a change on either side is made on the other side too.");
    w.bullets({"Switching a link on copies the section: the switch on the **left** band set copies left to right, "
               "the one on the **right** band set copies right to left (frequency, Q, gain and the on/off button, "
               "as far as the section has them).",
               "Switching a link off stops the mirroring; both sides keep their values.",
               "**Link All** on links every section and copies each from left to right; off unlinks every "
               "section. Its light stays on while any link is on and goes out when all links are off.",
               "When the plug-in is loaded, every section is linked."});
    w.heading("Solo", 2);
    w.paragraph("**Solo L** sends the left channel to both outputs, **Solo R** the right channel. Switching one on "
                "switches the other off. The balance and correlation meters still describe the two channels as "
                "they were before the solo.");
    w.heading("Mono-Maker", 2);
    // The text at the left end is taken from the same formatter as the Mono-Maker row in the
    // controls table, so both show the same off text.
    w.paragraph("The Mono-Maker works on the mid and side signals: it takes the side signal away below its "
                "frequency with a 12 dB/oct high-pass, and lifts the mid signal by 0.5 dB below the lower of its "
                "frequency and 400 Hz. At its left end (" + text(frequency2stringOff_26000, 0.0f) +
                ") it does nothing. The button **Mono-Maker** switches it on and off.");
    w.heading("Stereo-Width", 2);
    // The centre, 0.5, and both ends are printed with the Stereo-Width formatter, so the texts
    // match the value box.
    w.paragraph("Stereo-Width sets the level of the side signal: " + text(percent2stringStWi, 0.5f) +
                " leaves the image as it is, smaller values narrow it down to " + text(percent2stringStWi, 0.0f) +
                " (both outputs carry the mid signal), larger values widen it up to " +
                text(percent2stringStWi, 1.0f) + ". The button **Stereo-Width** switches it on and off.");
}

// Uses only headings, paragraphs and bullets; the level-2 headings nest under "Meters and response
// display".
void display(ManualWriter& w)
{
    w.heading("Meters and response display", 1);
    w.heading("Level meters", 2);
    w.paragraph("The LED meters show peak levels. The marks give the level below full scale: over, 15, 30, 45 and "
                "60 dB. A level above full scale lights the meter completely at once; a falling meter drops by at "
                "most a tenth of its height at each redraw.");
    w.bullets({"Mono: **in** and **out**, beside the bands.",
               "Stereo, lower panel: **input** L and R, **output** M and S (mid and side) and **output** L and R.",
               "Stereo, upper panel: the output L and R once more, so that they stay in sight while the lower "
               "panel is folded away."});
    w.heading("Balance and correlation (stereo)", 2);
    w.bullets({"**Balance** (scale L, C, R; -12 to +12): centred for equal levels; it moves towards the louder "
               "channel and reaches the end when one channel is four times (about 12 dB) louder than the other.",
               "**Correlation** (scale -1, 0, +1): +1 for identical channels, 0 for unrelated signals or a single "
               "channel, -1 for channels in opposite polarity. It is measured over windows of at least half a "
               "second."});
    w.heading("Response display", 2);
    w.paragraph("The display draws the response of the equaliser from 20 Hz to 40 kHz on a logarithmic axis, "
                "+12 dB to -12 dB from top to bottom. The solid line shows the sections that are switched on, the "
                "dashed line all sections, including those switched off; while auto-listen plays a section, that "
                "section is filled. The stereo variant draws the left band set in blue and the right one in red "
                "over it. The part of the display above half the host's sample rate is masked, and the dB scale "
                "on the right moves to the edge of the mask when the host rate changes.");
    w.heading("Panel switch", 2);
    w.paragraph("The key at the lower right of the window folds part of the editor away and back. Mono: the "
                "response display; the window is 585 x 283 pixels instead of 1024 x 283. Stereo: the lower panel "
                "with the response displays, the lower meters, balance and correlation; the window is 1024 x 283 "
                "pixels instead of 1024 x 530. The panel state is a parameter of the plug-in, so the host keeps it "
                "with the other parameters.");
}

// A level-1 heading follows the link directly, so "Mouse and keys" starts a new top-level outline
// entry.
void pagesAndGestures(ManualWriter& w)
{
    w.heading("Info pages", 1);
    w.paragraph("The key at the top right opens the info pages over the window. **About** names the variant and "
                "shows the version; **Knob mode** holds the knob-mode switch; **Mouse & keys** lists the gestures "
                "below. **Manual** opens this manual and **Web page** the product's page in your desktop's default "
                "viewer (nothing happens when the desktop has none): a click that lights the key opens it, the next "
                "click puts the key out. The close key shuts the pages. While a page is shown, it takes every click "
                "in the window.");
    // The address serves as both the visible label and the link target; link() escapes quotes and
    // backslashes for the PDF attribute.
    w.link(kProductPage, kProductPage);

    w.heading("Mouse and keys", 1);
    w.paragraph("On Linux, **Alt** plays the part of the option key and **Ctrl** that of the command key; "
                "**Super + click** counts as a right click.");
    // Three separate two-column tables, 0.3 and 0.7 of the text width. Each draws its own header
    // row again if it breaks across a page.
    w.table({"Gesture", "Knobs"},
            {{"Drag (linear mode)", "Up or right raises, down or left lowers; 200 pixels cover the whole range."},
             {"Drag (circular mode)", "The knob turns to follow the pointer's angle; passing through the gap at "
                                      "the bottom keeps it at its end."},
             {"Ctrl + drag", "Always linear and three times finer (600 pixels); pressing or releasing Ctrl during a "
                             "drag changes the rate without a jump."},
             {"Shift + click or drag", "Switches the knob mode between linear and circular, for every knob of the "
                                       "plug-in."},
             {"Right-click", "Sets the knob to the pointer's angle."},
             {"Alt + click", "Back to the default."},
             {"Wheel", "60 steps cover the range; with Ctrl each step is 40 times finer."}},
            {0.3, 0.7});
    w.table({"Gesture", "Shifters (BS, PS)"},
            {{"Click or drag", "Frequency from left to right, gain from bottom to top."},
             {"Shift + drag", "Gain only."},
             {"Shift + Alt + drag", "Frequency only."},
             {"Alt + click", "Frequency and gain back to their defaults."},
             {"Wheel", "Gain, a tenth of its range per step (Ctrl: a hundredth)."},
             {"Shift + wheel", "Frequency, a tenth of its range per step (Shift + Ctrl: a hundredth)."},
             {"Arrow keys", "After a click on the shifter: up and right raise the frequency by a tenth of its "
                            "range, left and down lower it; with Shift a hundredth."}},
            {0.3, 0.7});
    w.table({"Gesture", "Everything else"},
            {{"Click a value box", "Type a value (see Typing a value)."},
             {"Click a section name", "Switches the section on or off."},
             {"Click a switch", "Switches it."},
             {"Click the mode menu", "Opens the seven auto-listen modes."}},
            {0.3, 0.7});
    w.paragraph("The knob mode is one setting for every knob of the loaded plug-in: it starts as linear when the "
                "plug-in is loaded and is not saved. In the DAE host, Alt + click puts any control back to its "
                "default.");
}

void hostNotes(ManualWriter& w)
{
    // The last content section; the page reached here is the final page of the PDF.
    w.heading("In the host", 1);
    w.heading("Latency and sample rates", 2);
    w.paragraph("At host sample rates below 64 kHz the equaliser runs at twice the host rate and reports a "
                "latency of **4 samples**, which the host compensates. At 64 kHz and above it runs at the host "
                "rate and reports **0 samples**. In the DAE host the types on the host's DSP cards report 6 and 2 "
                "samples.");
    w.heading("Parameters", 2);
    w.paragraph("Everything you set is a parameter of the plug-in, which the host stores with its session and can "
                "automate; only the knob mode is not. Solo L, Solo R, Auto on/off and Auto mode are not offered "
                "for automation. The stereo variant has 90 parameters, the mono variant 39.");
}

} // namespace

// The order of calls sets the page order. cover() must come first, because the writer starts on a
// header-less page 1 and cover() closes it with endCover().
bool writeUserManual(const std::string& path)
{
    ManualWriter w(path, "User manual");
    cover(w);
    introduction(w);
    {
        // One PictureSet serves both previews; the scope frees the pictures and scenes once the
        // figures are drawn.
        PictureSet pictures;
        PreviewScene mono;
        // 470 pt is just under the 471.28 pt text width, so each figure is centred with about 0.64
        // pt on each side.
        w.figure(composeEditor(pictures, mono), 470.0, "The mono editor");
        PreviewScene stereo;
        stereo.stereo = true;
        w.figure(composeEditor(pictures, stereo), 470.0, "The stereo editor");
    }
    controls(w);
    autoListen(w);
    stereoTools(w);
    display(w);
    pagesAndGestures(w);
    hostNotes(w);
    // Reports whether the cairo context and PDF surface are still error-free after all sections
    // have been drawn.
    return w.ok();
}

} // namespace zk::manual
