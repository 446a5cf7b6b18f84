/*
 * Lays out the user manual as an A4 PDF through cairo, keeping a single cursor `y` that every
 * block advances down the page. Each block method (heading, paragraph, bullets, table, figure,
 * link) first calls ensure() or checks the space left itself, so that it breaks to a new page
 * before it would cross kBottom. newPage() emits the page and calls startPage(), which draws the
 * header band and footer and resets `y` to kTop. wrap() turns "**"-marked text into lines of bold
 * and plain runs, and drawLines() draws them. Headings also add entries to the PDF outline, and
 * level-2 entries nest under the latest level-1 one.
 */
#include "ManualWriter.h"

#include "Palette.h"

#include <cairo-pdf.h>

#include <algorithm>

namespace zk::manual {

using namespace art;

namespace {

// Margins in points: the text column runs from 62 to 533.28 (471.28 wide) and from 78, below the
// 42-point header band, down to 783.89, above the footer.
constexpr double kLeft = 62.0;
constexpr double kRight = ManualWriter::kPageWidth - 62.0;
constexpr double kTextWidth = kRight - kLeft;
constexpr double kTop = 78.0;
constexpr double kBottom = ManualWriter::kPageHeight - 58.0;

const Colour kInk = rgb(0x26292d);
const Colour kSubtle = rgb(0x6b7078);
const Colour kRule = rgb(0xd5d8dc);
const Colour kRowShade = rgb(0xf1f2f4);

// Line pitch for a font size: 10 pt text gives 13.8 pt between baselines, and 9 pt gives 12.42.
double leadingFor(double points)
{
    return points * 1.38;
}

// PDF strings in tag attributes: quotes and backslashes escaped.
std::string quoted(const std::string& s)
{
    std::string out;
    for (char c : s) {
        // Example: the text it's becomes it\'s, so the value can sit inside the single quotes of
        // the uri attribute.
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

// The PDF starts on page 1, the cover; startPage() is not called, so the cover has no header or
// footer and the caller draws it through cr().
ManualWriter::ManualWriter(const std::string& path, const std::string& manualTitle) : title(manualTitle)
{
    surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, "Sturnvald Audio GmbH");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zk-manual");
    context = cairo_create(surface);
    pageCount = 1;
}

// The context goes first so that its drawing reaches the surface, and cairo_surface_finish then
// writes out and closes the PDF file.
ManualWriter::~ManualWriter()
{
    cairo_destroy(context);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// True only while both the drawing context and the PDF surface are error-free; cairo errors are
// sticky, so one failure anywhere keeps this false.
bool ManualWriter::ok() const
{
    return cairo_status(context) == CAIRO_STATUS_SUCCESS && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

// Closes the cover page and opens page 2, the first page with a header and footer.
void ManualWriter::endCover()
{
    cairo_show_page(context);
    ++pageCount;
    startPage();
}

void ManualWriter::newPage()
{
    cairo_show_page(context);
    ++pageCount;
    startPage();
}

// Draws the page frame and resets the cursor; pageCount must already hold the new page's number,
// because it is printed in the footer.
void ManualWriter::startPage()
{
    cairo_t* cr = context;
    // header band in the editors' graphite, with the amber accent line
    fillVerticalGradient(cr, {0, 0, static_cast<int>(kPageWidth) + 1, 40}, palette::kPanelTop, palette::kPanelBottom);
    fillBox(cr, {0, 40, static_cast<int>(kPageWidth) + 1, 42}, palette::kAmber);
    drawTextAt(cr, kLeft, 26, "zk_tovrin", 13.0, rgb(0xf2f4f6), true);
    // The title is right-aligned: its measured width is subtracted from kRight.
    const double w = textWidth(cr, title.c_str(), 9.0);
    drawTextAt(cr, kRight - w, 25, title.c_str(), 9.0, palette::kLegend);
    const std::string number = std::to_string(pageCount);
    const double nw = textWidth(cr, number.c_str(), 9.0);
    // The footer rule lies 18 pt below kBottom, between the text area and the footer texts at
    // kBottom + 34.
    fillBox(cr, {static_cast<int>(kLeft), static_cast<int>(kBottom) + 18, static_cast<int>(kRight),
                 static_cast<int>(kBottom) + 19},
            kRule);
    drawTextAt(cr, kRight - nw, kBottom + 34, number.c_str(), 9.0, kSubtle);
    drawTextAt(cr, kLeft, kBottom + 34, "Sturnvald Audio GmbH", 9.0, kSubtle);
    y = kTop;
}

// Moves to a new page when a block of `height` points would pass kBottom; a block taller than a
// whole page still starts on the new page and runs past the bottom.
void ManualWriter::ensure(double height)
{
    if (y + height > kBottom)
        newPage();
}

// Works in two passes: it splits the text into words made of bold or plain runs, then fills lines
// greedily up to `width`, measuring each run in its own weight.
std::vector<std::vector<ManualWriter::Run>> ManualWriter::wrap(const std::string& text, double width, double points) const
{
    // words, each of one or more runs; "**" switches bold on and off, also inside a word
    std::vector<std::vector<Run>> words(1);
    bool bold = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The second star is skipped. For "a***b", the first two stars switch bold on and the
        // third is kept as a literal character.
        if (text.compare(i, 2, "**") == 0) {
            bold = !bold;
            ++i;
        } else if (text[i] == ' ') {
            // A run of spaces, and any leading spaces, produce no empty words.
            if (!words.back().empty())
                words.emplace_back();
        } else {
            // A new run starts whenever the bold state changes inside a word, so "**EQ**-switch"
            // gives a bold run "EQ" followed by a plain run "-switch".
            if (words.back().empty() || words.back().back().bold != bold)
                words.back().push_back({std::string(), bold});
            words.back().back().text += text[i];
        }
    }
    // Drops the empty word left by trailing spaces. For empty text no words remain, and the result
    // is a single empty line.
    if (words.back().empty())
        words.pop_back();

    std::vector<std::vector<Run>> lines(1);
    double used = 0.0;
    const double space = textWidth(context, " ", points);
    for (const std::vector<Run>& word : words) {
        double ww = 0.0;
        for (const Run& r : word)
            ww += textWidth(context, r.text.c_str(), points, r.bold);
        // A line breaks only when it already holds a word, so a word wider than `width` sits alone
        // on its line and runs past the margin.
        if (!lines.back().empty() && used + space + ww > width) {
            lines.emplace_back();
            used = 0.0;
        }
        const bool first = lines.back().empty();
        for (size_t k = 0; k < word.size(); ++k)
            lines.back().push_back({(k == 0 && !first ? " " : "") + word[k].text, word[k].bold});
        used += (first ? 0.0 : space) + ww;
    }
    return lines;
}

// The first baseline lies one font size below `top`. The return value is the height used, lines ×
// leading, which callers add to `y`.
double ManualWriter::drawLines(const std::vector<std::vector<Run>>& lines, double x, double top, double points,
                               const Colour& colour, double leading)
{
    double baseline = top + points;
    for (const auto& line : lines) {
        double cx = x;
        for (const Run& r : line)
            cx += drawTextAt(context, cx, baseline, r.text.c_str(), points, colour, r.bold);
        baseline += leading;
    }
    return lines.size() * leading;
}

// Reserves 90 pt for a level-1 heading and 60 pt for a level-2 heading, so that a heading is not
// left alone at the foot of a page.
void ManualWriter::heading(const std::string& text, int level)
{
    const double points = level == 1 ? 17.0 : 12.0;
    ensure(level == 1 ? 90.0 : 60.0);
    y += level == 1 ? 10.0 : 8.0;
    // outline entry pointing at this page
    const std::string dest = "page=" + std::to_string(pageCount) + " pos=[" + std::to_string(static_cast<int>(kLeft)) +
                             " " + std::to_string(static_cast<int>(y)) + "]";
    const int id = cairo_pdf_surface_add_outline(surface, level == 1 ? CAIRO_PDF_OUTLINE_ROOT : outlineParent,
                                                 text.c_str(), dest.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
    // Later level-2 headings become children of this entry until the next level-1 heading.
    if (level == 1)
        outlineParent = id;
    drawTextAt(context, kLeft, y + points, text.c_str(), points, kInk, true);
    y += points + 5.0;
    if (level == 1) {
        fillBox(context, {static_cast<int>(kLeft), static_cast<int>(y), static_cast<int>(kLeft) + 36, static_cast<int>(y) + 2},
                palette::kAmber);
        y += 10.0;
    } else {
        y += 2.0;
    }
}

// Wraps the whole text first, then draws it in page-sized slices. Only the first two lines are
// kept together; the rest may break anywhere.
void ManualWriter::paragraph(const std::string& text, double points)
{
    const auto lines = wrap(text, kTextWidth, points);
    const double leading = leadingFor(points);
    // keep at least two lines together
    ensure(std::min<double>(lines.size(), 2) * leading);
    size_t start = 0;
    while (start < lines.size()) {
        // Counts the lines that still fit. With `y` at 700 and 13.8 pt leading, (783.89 − 700) /
        // 13.8 gives 6. The floor of 1 makes sure every pass draws something.
        const size_t fit = std::max<size_t>(1, static_cast<size_t>((kBottom - y) / leading));
        const size_t n = std::min(fit, lines.size() - start);
        std::vector<std::vector<Run>> part(lines.begin() + start, lines.begin() + start + n);
        y += drawLines(part, kLeft, y, points, kInk, leading);
        start += n;
        if (start < lines.size())
            newPage();
    }
    // Space after the paragraph: 6 pt for 10 pt text.
    y += points * 0.6;
}

// Each item is kept whole on one page, and its text is indented 14 pt past the square marker.
void ManualWriter::bullets(const std::vector<std::string>& items, double points)
{
    const double indent = 14.0;
    const double leading = leadingFor(points);
    for (const std::string& item : items) {
        const auto lines = wrap(item, kTextWidth - indent, points);
        ensure(lines.size() * leading);
        // A 4 pt amber square drawn about halfway down the first line of text.
        fillBox(context, {static_cast<int>(kLeft) + 3, static_cast<int>(y + points * 0.45),
                          static_cast<int>(kLeft) + 7, static_cast<int>(y + points * 0.45) + 4},
                palette::kAmber);
        y += drawLines(lines, kLeft + indent, y, points, kInk, leading);
        y += 2.0;
    }
    y += points * 0.5;
}

// Column widths are fractions of the text width: {0.19, 0.33, 0.14, 0.34} gives about 89.5, 155.5,
// 66.0 and 160.2 pt. Cells past the last width are not drawn.
void ManualWriter::table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                         const std::vector<double>& widths, double points)
{
    const double pad = 4.0;
    const double leading = leadingFor(points);
    std::vector<double> cols;
    for (double w : widths)
        cols.push_back(w * kTextWidth);

    // The height of the row's tallest cell plus padding. A header cell is measured wrapped in
    // "**", so its bold width counts; three 9 pt lines give 3 × 12.42 + 8 = 45.26 pt.
    auto rowHeight = [&](const std::vector<std::string>& cells, bool bold) {
        size_t most = 1;
        for (size_t c = 0; c < cells.size() && c < cols.size(); ++c)
            most = std::max(most, wrap(bold ? "**" + cells[c] + "**" : cells[c], cols[c] - 2 * pad, points).size());
        return most * leading + 2 * pad;
    };
    // Advances `y` by the row height. Header rows get the plate fill and light text; body rows get
    // a 1 pt rule along their bottom edge.
    auto drawRow = [&](const std::vector<std::string>& cells, bool isHeader, bool shaded) {
        const double h = rowHeight(cells, isHeader);
        if (isHeader)
            fillBox(context, {static_cast<int>(kLeft), static_cast<int>(y), static_cast<int>(kRight), static_cast<int>(y + h)},
                    palette::kPlate);
        else if (shaded)
            fillBox(context, {static_cast<int>(kLeft), static_cast<int>(y), static_cast<int>(kRight), static_cast<int>(y + h)},
                    kRowShade);
        double x = kLeft;
        for (size_t c = 0; c < cells.size() && c < cols.size(); ++c) {
            const auto lines = wrap(isHeader ? "**" + cells[c] + "**" : cells[c], cols[c] - 2 * pad, points);
            drawLines(lines, x + pad, y + pad - 1.0, points, isHeader ? rgb(0xf2f4f6) : kInk, leading);
            x += cols[c];
        }
        y += h;
        if (!isHeader)
            fillBox(context, {static_cast<int>(kLeft), static_cast<int>(y) - 1, static_cast<int>(kRight), static_cast<int>(y)},
                    kRule);
    };
    // Keeps the header together with the first row, so that a header never ends a page on its own.
    ensure(rowHeight(header, true) + (rows.empty() ? 0.0 : rowHeight(rows[0], false)));
    drawRow(header, true, false);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Before a row that would cross kBottom, starts a new page and repeats the header there.
        if (y + rowHeight(rows[r], false) > kBottom) {
            newPage();
            drawRow(header, true, false);
        }
        // The second, fourth and later body rows are shaded.
        drawRow(rows[r], false, r % 2 == 1);
    }
    y += 10.0;
}

// The width is clamped to 471.28 pt, and the height follows the image's aspect ratio. An image
// 1000 px wide drawn at 470 pt gets scale 0.47. The extra 24 pt reserves room for the caption.
void ManualWriter::figure(const Image& image, double width, const std::string& caption)
{
    width = std::min(width, kTextWidth);
    const double scale = width / image.width();
    const double height = image.height() * scale;
    ensure(height + 24.0);
    const double x = kLeft + (kTextWidth - width) / 2.0;
    // save/restore keeps the translate and scale from affecting the text drawn afterwards.
    cairo_save(context);
    cairo_translate(context, x, y);
    cairo_scale(context, scale, scale);
    cairo_set_source_surface(context, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    cairo_paint(context);
    cairo_restore(context);
    y += height + 4.0;
    const double cw = textWidth(context, caption.c_str(), 8.5);
    drawTextAt(context, kLeft + (kTextWidth - cw) / 2.0, y + 9.0, caption.c_str(), 8.5, kSubtle);
    y += 22.0;
}

// The tag pair makes the drawn label a clickable link to the URL in the PDF. The underline uses
// the label width returned by drawTextAt.
void ManualWriter::link(const std::string& label, const std::string& url)
{
    const double points = 10.0;
    ensure(leadingFor(points));
    const std::string attributes = "uri='" + quoted(url) + "'";
    cairo_tag_begin(context, CAIRO_TAG_LINK, attributes.c_str());
    const double w = drawTextAt(context, kLeft, y + points, label.c_str(), points, rgb(0xb86e12), true);
    cairo_tag_end(context, CAIRO_TAG_LINK);
    fillBox(context, {static_cast<int>(kLeft), static_cast<int>(y + points + 2), static_cast<int>(kLeft + w),
                      static_cast<int>(y + points + 3)},
            rgb(0xb86e12));
    y += leadingFor(points) + 4.0;
}

} // namespace zk::manual
