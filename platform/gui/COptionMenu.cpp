/*
 * Keeps text entries with a parallel list of check flags and shows the entry at the value's
 * integer part. On a left or right press it asks the platform frame to run a pop-up. getPopupSize,
 * drawPopup, createPopupImage and popupEntryAt size, paint and hit-test that pop-up from one
 * layout: a one-pixel border, then one row of rowHeight per entry. A valid choice sets the value
 * and notifies the listener inside one beginEdit/endEdit pair.
 */
#include "COptionMenu.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "CBitmap.h"
#include "CButtonState.h"
#include "CControlListener.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "IPlatformFrame.h"

namespace {

// Fixed pop-up colours, independent of the control's own font and back colours.
const CColor kPopupBack(32, 35, 39, 255);
const CColor kPopupBorder(74, 79, 86, 255);
const CColor kPopupText(235, 238, 242, 255);
const CColor kPopupHover(240, 160, 48, 255);
const CColor kPopupHoverText(21, 23, 26, 255);
const CColor kPopupSeparator(64, 68, 74, 255);
constexpr CCoord kMargin = 6;
constexpr CCoord kCheckColumn = 14;
// Cap on the entry count; addEntry refuses more.
constexpr long kMaxEntries = 1024;

}  // namespace

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                         CBitmap* bgWhenClick, long style)
    : CParamDisplay(size, background, style), bgWhenClick(bgWhenClick)
{
    this->listener = listener;
    this->tag = tag;
    if (bgWhenClick != nullptr)
        bgWhenClick->remember();
}

COptionMenu::~COptionMenu()
{
    if (bgWhenClick != nullptr)
        bgWhenClick->forget();
}

bool COptionMenu::addEntry(const char* txt, long index)
{
    if (getNbEntries() >= kMaxEntries)
        return false;
    std::string entry(txt != nullptr ? txt : "");
    // Truncated to kStringSize - 1 characters, so that getEntry fits an added entry and its
    // terminator into a kStringSize buffer.
    if (entry.size() > static_cast<size_t>(kStringSize - 1))
        entry.resize(kStringSize - 1);
    // Negative or past-the-end indexes append.
    if (index < 0 || index > getNbEntries())
        index = getNbEntries();
    // entries and checked are always inserted and erased together, so index i means the same entry
    // in both.
    entries.insert(entries.begin() + index, entry);
    checked.insert(checked.begin() + index, false);
    setDirty();
    return true;
}

bool COptionMenu::removeEntry(long index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    entries.erase(entries.begin() + index);
    checked.erase(checked.begin() + index);
    setDirty();
    return true;
}

bool COptionMenu::removeAllEntry()
{
    entries.clear();
    checked.clear();
    setDirty();
    return true;
}

long COptionMenu::getNbEntries() const
{
    return static_cast<long>(entries.size());
}

bool COptionMenu::getEntry(long index, char* txt) const
{
    if (index < 0 || index >= getNbEntries() || txt == nullptr)
        return false;
    // Copies the terminator too (size + 1 bytes).
    std::memcpy(txt, entries[static_cast<size_t>(index)].c_str(),
                entries[static_cast<size_t>(index)].size() + 1);
    return true;
}

bool COptionMenu::setEntry(long index, const char* txt)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    entries[static_cast<size_t>(index)] = txt != nullptr ? txt : "";
    setDirty();
    return true;
}

bool COptionMenu::isSeparator(long index) const
{
    // A separator is an entry whose whole text is "-".
    return index >= 0 && index < getNbEntries() && entries[static_cast<size_t>(index)] == "-";
}

long COptionMenu::getCurrent(char* txt, bool countSeparator) const
{
    // A value out of range gives -1 and leaves txt empty.
    long index = static_cast<long>(value);
    if (index < 0 || index >= getNbEntries())
        index = -1;
    if (txt != nullptr) {
        txt[0] = 0;
        if (index >= 0)
            getEntry(index, txt);
    }
    // Without separators counted, each separator before the current entry is subtracted: entries
    // A, -, B with value 2 give 1.
    if (!countSeparator && index > 0) {
        long n = index;
        for (long i = 0; i < index; ++i)
            if (isSeparator(i))
                --n;
        return n;
    }
    return index;
}

bool COptionMenu::setCurrent(long index, bool countSeparator)
{
    // Maps a count that skips separators to a real index: with A, -, B, index 1 becomes 2.
    if (!countSeparator) {
        for (long i = 0, n = 0; i < getNbEntries(); ++i) {
            if (isSeparator(i))
                continue;
            if (n++ == index) {
                index = i;
                break;
            }
        }
    }
    if (index < 0 || index >= getNbEntries())
        return false;
    value = static_cast<float>(index);
    setDirty();
    return true;
}

bool COptionMenu::checkEntry(long index, bool state)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    checked[static_cast<size_t>(index)] = state;
    return true;
}

bool COptionMenu::isCheckEntry(long index) const
{
    return index >= 0 && index < getNbEntries() && checked[static_cast<size_t>(index)];
}

void COptionMenu::draw(CDrawContext* context)
{
    char string[kStringSize];
    getCurrent(string);
    drawText(context, string);
}

void COptionMenu::mouse(CDrawContext* context, CPoint&, long buttons)
{
    if (!startPress(context, buttons))
        return;
    if (!(buttons & (kLButton | kRButton)))
        return;
    IPlatformFrame* platform = pParentFrame != nullptr ? pParentFrame->getPlatformFrame() : nullptr;
    // With no platform frame or no entries the press is ignored before beginEdit, so no edit is
    // reported.
    if (platform == nullptr || entries.empty())
        return;
    beginEdit();
    // Holds a reference for the duration of the pop-up call; forget at the end releases it.
    remember();
    const long chosen = platform->popupMenu(this, getFrameRect());
    // A result out of range or on a separator counts as no choice: it is stored as -1 and leaves
    // the value unchanged.
    lastResult = chosen >= 0 && chosen < getNbEntries() && !isSeparator(chosen) ? chosen : -1;
    if (lastResult >= 0) {
        value = static_cast<float>(lastResult);
        setDirty();
        if (listener != nullptr)
            listener->valueChanged(context, this);
    }
    endEdit();
    forget();
}

long COptionMenu::rowHeight() const
{
    // Adds 8 pixels to the font size, so if kitFontSize gives 12, rows are 20 pixels high.
    return kitFontSize(fontID) + 8;
}

CPoint COptionMenu::getPopupSize(CDrawContext* context)
{
    long widest = 0;
    if (context != nullptr) {
        context->setFont(fontID, 0, txtFace);
        for (const std::string& e : entries)
            widest = std::max(widest, context->getStringWidth(e.c_str()));
    }
    // Room for the check mark is kept only with kCheckStyle.
    const CCoord check = (style & kCheckStyle) ? kCheckColumn : 0;
    // Never narrower than the control; otherwise the widest text plus three margins, the check
    // column and two border pixels: text 100 with the check column gives 100 + 18 + 14 + 2 = 134.
    // The result is kept for popupEntryAt.
    popupWidth = std::max<CCoord>(size.width(), widest + 3 * kMargin + check + 2);
    // One row per entry, separators included, plus the top and bottom border: 5 rows of 20 give
    // 102.
    return CPoint(popupWidth, rowHeight() * getNbEntries() + 2);
}

long COptionMenu::popupEntryAt(const CPoint& where) const
{
    // popupWidth stays 0 until getPopupSize runs, so until then no right edge is checked.
    if (where.h < 0 || where.v < 1 || (popupWidth > 0 && where.h >= popupWidth))
        return -1;
    // Skips the top border pixel: with 20-pixel rows, v 41 gives (41 - 1) / 20 = row 2.
    const long index = (where.v - 1) / rowHeight();
    if (index < 0 || index >= getNbEntries() || isSeparator(index))
        return -1;
    return index;
}

void COptionMenu::drawPopup(CDrawContext* context, long hover)
{
    if (context == nullptr)
        return;
    const CPoint extent = getPopupSize(context);
    const CRect all(0, 0, extent.h, extent.v);
    context->setDrawMode(kCopyMode);
    context->setLineWidth(1);
    context->setFillColor(kPopupBack);
    context->setFrameColor(kPopupBorder);
    context->drawRect(all, kDrawFilledAndStroked);
    const long current = getCurrent();
    const CCoord check = (style & kCheckStyle) ? kCheckColumn : 0;
    context->setFont(fontID, 0, txtFace);
    for (long i = 0; i < getNbEntries(); ++i) {
        // Same row layout that popupEntryAt divides by.
        const CRect row(1, 1 + i * rowHeight(), extent.h - 1, 1 + (i + 1) * rowHeight());
        if (isSeparator(i)) {
            context->setFrameColor(kPopupSeparator);
            // A separator draws a midline inset 4 pixels, and is never lit or marked.
            context->moveTo(CPoint(row.left + 4, (row.top + row.bottom) / 2));
            context->lineTo(CPoint(row.right - 4, (row.top + row.bottom) / 2));
            continue;
        }
        const bool lit = i == hover;
        if (lit) {
            context->setFillColor(kPopupHover);
            context->fillRect(row);
        }
        const CColor ink = lit ? kPopupHoverText : kPopupText;
        // The marked entries are the current one and those set by checkEntry, drawn only when
        // kCheckStyle reserves the column.
        if (check > 0 && (i == current || isCheckEntry(i))) {
            // A small check mark.
            const CCoord cx = row.left + kMargin - 2;
            const CCoord cy = (row.top + row.bottom) / 2;
            const CPoint mark[3] = {CPoint(cx, cy), CPoint(cx + 3, cy + 3), CPoint(cx + 8, cy - 3)};
            // Antialiasing and a 2-pixel line are used only for the mark; copy mode and width 1
            // come back for the rows that follow.
            context->setDrawMode(kAntialias);
            context->setLineWidth(2);
            context->setFrameColor(ink);
            context->drawPolygon(mark, 3, kDrawStroked);
            context->setLineWidth(1);
            context->setDrawMode(kCopyMode);
        }
        CRect textRect(row.left + kMargin + check, row.top, row.right - kMargin, row.bottom);
        context->setFontColor(ink);
        context->drawString(entries[static_cast<size_t>(i)].c_str(), textRect, false, kLeftText);
    }
}

cairo_surface_t* COptionMenu::createPopupImage(long hover)
{
    // Text widths need a drawing context, so the size is measured on a throwaway 1 x 1 image
    // before the real image is made at that size.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(probe);
    CDrawContext* measure = new CDrawContext(nullptr, cr);
    const CPoint extent = getPopupSize(measure);
    measure->forget();
    cairo_destroy(cr);
    cairo_surface_destroy(probe);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(extent.h),
                                                        static_cast<int>(extent.v));
    cr = cairo_create(image);
    CDrawContext* context = new CDrawContext(nullptr, cr);
    drawPopup(context, hover);
    context->forget();
    cairo_destroy(cr);
    // Flushed so that the caller reads the finished pixels.
    cairo_surface_flush(image);
    return image;
}

bool COptionMenu::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "COptionMenu") == 0) || CParamDisplay::isTypeOf(name);
}
