#pragma once
// The laid-out report: pages of drawing commands in millimetres from the page's top-left corner. The
// band engine (layout.h) builds it in one pass over the data; the PDF writer (pdf_output.h) paints it.
// Page numbers and the page count are left as patterns and filled in while painting, when the count
// is known: this is the second pass a "page n of m" needs, without reading the data twice.
#include "platform/report/bar_code.h"
#include "platform/report/template.h"

#include <QFont>
#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

struct DrawItem {
    enum class Type : quint8 { Text, PageText, Line, Rect, RoundRect, Ellipse, Image, Bars };
    Type type = Type::Text;
    Align align = Align::Left;  // PageText: within rect
    int font = 0;               // index into Document::fonts
    QRectF rect;                // Text: rect.topLeft() is the baseline start; Line: from topLeft to bottomRight
    QColor pen = Qt::black;
    QColor fill;                // invalid: none
    double penWidth = 0;        // mm
    QString text;               // Text: the text; PageText: pattern with {page} and {pages}
    QImage image;
    std::shared_ptr<const BarPattern> bars;
};

struct Page {
    std::vector<DrawItem> items;
};

struct Document {
    PageSetup page;
    std::vector<QFont> fonts;
    std::vector<Page> pages;
    QStringList warnings;  // components skipped (pictures that are not pictures, bar codes that cannot be encoded)
};

}  // namespace report
