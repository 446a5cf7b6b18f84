#pragma once

// A small page layout for the user manual, drawn with cairo into a PDF file: A4 pages with a
// header band and page numbers, headings (which also become the PDF's outline), paragraphs with
// bold runs, bullet lists, tables that break across pages with their header repeated, figures,
// and web links. Text flows down the page and onto the next.
//
// Paragraph text marks bold runs with "**": "the **EQ** switch".

#include "Art.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace zk::manual {

class ManualWriter {
public:
    ManualWriter(const std::string& path, const std::string& title);
    ~ManualWriter();
    ManualWriter(const ManualWriter&) = delete;
    ManualWriter& operator=(const ManualWriter&) = delete;

    bool ok() const;
    cairo_t* cr() const { return context; }
    static constexpr double kPageWidth = 595.28;   // A4 in points
    static constexpr double kPageHeight = 841.89;

    // The cover is drawn by the caller on the first page; content starts on the next.
    void endCover();

    void heading(const std::string& text, int level);
    void paragraph(const std::string& text, double points = 10.0);
    void bullets(const std::vector<std::string>& items, double points = 10.0);
    // Columns as fractions of the text width; every cell wraps.
    void table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
               const std::vector<double>& widths, double points = 9.0);
    // The picture scaled to `width` points (at most the text width), centred, with a caption.
    void figure(const art::Image& image, double width, const std::string& caption);
    void link(const std::string& label, const std::string& url);
    void space(double points) { y += points; }
    void newPage();

    int pages() const { return pageCount; }

private:
    struct Run {
        std::string text;
        bool bold;
    };
    std::vector<std::vector<Run>> wrap(const std::string& text, double width, double points) const;
    double drawLines(const std::vector<std::vector<Run>>& lines, double x, double top, double points,
                     const art::Colour& colour, double leading);
    void ensure(double height);
    void startPage();

    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    std::string title;
    double y = 0.0;
    int pageCount = 0;
    int outlineParent = 0;
};

} // namespace zk::manual
