#pragma once
// Laid-out pages: drawing commands in millimetres from the page's top-left corner. The band engine
// (layout.h) hands each page over as soon as it is complete; the PDF writer (pdf_output.h) paints it.
// Page numbers and the page count stay patterns until painting.
#include "platform/report/bar_code.h"
#include "platform/report/template.h"

#include <QFont>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace report {

struct DrawItem {
    enum class Type : quint8 { Text, PageText, Line, Rect, RoundRect, Ellipse, Image, Bars };
    Type type = Type::Text;
    Align align = Align::Left; // PageText: within rect
    int font = 0;              // index into the layout's font list
    QRectF rect;               // Text: rect.topLeft() is the baseline start; Line: from topLeft to bottomRight
    QColor pen = Qt::black;
    QColor fill;         // invalid: none
    double penWidth = 0; // mm
    double ascent = 0;   // Text, PageText: mm above the baseline
    QString text;        // Text: the text; PageText: pattern with {page} and {pages}
    QImage image;
    std::shared_ptr<const BarPattern> bars;
};

struct Page {
    std::vector<DrawItem> items;
};

// Receives every finished page, numbered from 1, with the fonts its items refer to (the list only grows).
using PageSink = std::function<void(Page &&page, int pageNumber, const std::vector<QFont> &fonts)>;

} // namespace report
