/*
 * Prints a report to a PDF file in one stream. layOut() hands each page to PagePainter, which
 * draws it on a QPdfWriter; the writer's bytes pass through TailRecorder into a QSaveFile, and
 * informationUpdate() builds the block appended behind them. The order matters: the PDF must be
 * complete before its tail is read, and the commit comes last, so an error before it leaves a file
 * already at that path untouched.
 */
#include "platform/report/pdf_output.h"

#include "platform/report/error.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace report {

namespace {

// Passes the PDF through to the file while remembering its size and its last bytes, where the
// trailer lies that the information update below needs.
class TailRecorder : public QIODevice {
public:
    explicit TailRecorder(QIODevice &target) : target_(target) {}
    qint64 total() const { return total_; }
    const QByteArray &tail() const { return tail_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A short write is reported as a failure and not counted, because total_ has to equal the file
    // offset on which the appended cross-reference relies.
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 written = target_.write(data, len);
        if (written != len)
            return -1;
        total_ += len;
        tail_.append(data, len);
        if (tail_.size() > 4096)
            tail_.remove(0, tail_.size() - 4096);
        return len;
    }

private:
    QIODevice &target_;
    qint64 total_ = 0;
    QByteArray tail_;
};

// Writes a PDF hex string in big-endian UTF-16 with its byte order mark: "Aé" becomes
// <FEFF004100E9>. Hex digits need no escaping for parentheses or backslashes in the text.
QByteArray pdfText(const QString &text)
{
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// Qt writes no author into the document information, so the print appends an incremental update that
// replaces the information dictionary: the original bytes stay as they are.
QByteArray informationUpdate(const TailRecorder &pdf, const PrintOptions &options)
{
    // Latin-1 maps every byte to one character, so binary data in the tail cannot upset the
    // decoding.
    const QString tail = QString::fromLatin1(pdf.tail());
    // Anchored to the end of the data, so it finds the closing startxref, whose offset becomes
    // /Prev below.
    const auto startxref = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$")).match(tail);
    const auto size = QRegularExpression(QStringLiteral("/Size (\\d+)")).match(tail);
    const auto root = QRegularExpression(QStringLiteral("/Root (\\d+) 0 R")).match(tail);
    const auto info = QRegularExpression(QStringLiteral("/Info (\\d+) 0 R")).match(tail);
    if (!startxref.hasMatch() || !size.hasMatch() || !root.hasMatch() || !info.hasMatch())
        throw OutputError(QStringLiteral("PDF gerado em formato inesperado."));

    // One past the recorded size, because the update begins with a line break: after 5000 bytes
    // the object starts at 5001.
    const qint64 objectOffset = pdf.total() + 1;
    QByteArray out = "\n";
    // Reusing the number of the existing information object makes this definition replace the old
    // one for readers, so /Size can stay the same.
    out += info.captured(1).toLatin1() + " 0 obj\n<<\n/Title " + pdfText(options.title) + "\n/Author " +
        pdfText(options.author) + "\n/Producer " + pdfText(QStringLiteral("Qt " QT_VERSION_STR)) +
        "\n/CreationDate (D:" + options.layout.printTime.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() +
        ")\n>>\nendobj\n";
    // Taken after the object is appended and before the table is, so it is the offset of the word
    // xref itself.
    const qint64 xrefOffset = pdf.total() + out.size();
    // A table of one entry. The format demands exactly 20 bytes per entry, which is why the offset
    // is padded to ten digits and a space precedes the line break.
    out += "xref\n" + info.captured(1).toLatin1() + " 1\n" + QByteArray::number(objectOffset).rightJustified(10, '0') +
        " 00000 n \n";
    // /Prev leads readers to the first table, where all the other objects are still found.
    out += "trailer\n<<\n/Size " + size.captured(1).toLatin1() + "\n/Info " + info.captured(1).toLatin1() +
        " 0 R\n/Root " + root.captured(1).toLatin1() + " 0 R\n/Prev " + startxref.captured(1).toLatin1() +
        "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return out;
}

QPageSize pageSize(Paper paper)
{
    switch (paper) {
    case Paper::Letter: return QPageSize(QPageSize::Letter);
    case Paper::Legal: return QPageSize(QPageSize::Legal);
    case Paper::A4: break;
    }
    return QPageSize(QPageSize::A4);
}

// Paints laid-out pages one after the other onto the writer.
class PagePainter {
public:
    // Layout is in millimetres and the writer in dots: at 1200 dots per inch, one millimetre is
    // about 47.2 units.
    explicit PagePainter(QPdfWriter &writer) : writer_(writer), scale_(writer.resolution() / 25.4)
    {
        if (!painter_.begin(&writer))
            throw OutputError(QStringLiteral("Não foi possível iniciar o arquivo PDF."));
    }

    // `pageCount`: the total for page-count patterns (0 when the template prints none).
    void paint(const Page &page, int pageNumber, int pageCount, const std::vector<QFont> &fonts)
    {
        // The writer starts out on its first page, so a new one is asked for only from the second
        // on.
        if (pageNumber > 1)
            writer_.newPage();
        // The font list may grow from page to page. Metrics are added by index and not rebuilt, so
        // a font must keep its index for the whole print.
        while (metrics_.size() < fonts.size())
            metrics_.emplace_back(fonts[metrics_.size()], &writer_);
        const double s = scale_;
        for (const DrawItem &item : page.items) {
            const QRectF r(item.rect.left() * s, item.rect.top() * s, item.rect.width() * s, item.rect.height() * s);
            switch (item.type) {
            case DrawItem::Type::Text:
            case DrawItem::Type::PageText: {
                // The painter keeps its font and pen between items and pages; font_ and pen_
                // mirror them so that runs of like text skip the calls.
                if (item.font != font_) {
                    painter_.setFont(fonts[std::size_t(item.font)]);
                    font_ = item.font;
                }
                if (item.pen != pen_) {
                    painter_.setPen(item.pen);
                    pen_ = item.pen;
                }
                if (item.type == DrawItem::Type::Text) {
                    painter_.drawText(r.topLeft(), item.text);
                    break;
                }
                QString text = item.text;
                text.replace(QLatin1String("{pages}"), QString::number(pageCount));
                text.replace(QLatin1String("{page}"), QString::number(pageNumber));
                // The width is known only once the numbers are in, so alignment happens here. In a
                // box from 100 to 150, text 20 wide starts at 130 when right-aligned and at 115
                // when centred.
                const double advance = metrics_[std::size_t(item.font)].horizontalAdvance(text);
                double x = r.left();
                if (item.align == Align::Right)
                    x += r.width() - advance;
                else if (item.align == Align::Center)
                    x += (r.width() - advance) / 2;
                painter_.drawText(QPointF(x, r.top()), text);
                break;
            }
            case DrawItem::Type::Line:
            case DrawItem::Type::Rect:
            case DrawItem::Type::RoundRect:
            case DrawItem::Type::Ellipse: {
                QPen pen(item.pen);
                pen.setWidthF(item.penWidth * s);
                // Qt draws a pen of width zero as a hairline, so an absent outline needs NoPen.
                if (item.pen.alpha() == 0 || item.penWidth <= 0)
                    pen = Qt::NoPen;
                painter_.setPen(pen);
                pen_ = QColor(); // the next text sets its pen again
                painter_.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                if (item.type == DrawItem::Type::Line)
                    painter_.drawLine(r.topLeft(), r.bottomRight());
                else if (item.type == DrawItem::Type::Rect)
                    painter_.drawRect(r);
                else if (item.type == DrawItem::Type::RoundRect)
                    painter_.drawRoundedRect(r, 2 * s, 2 * s);
                else
                    painter_.drawEllipse(r);
                painter_.setBrush(Qt::NoBrush);
                break;
            }
            case DrawItem::Type::Image: painter_.drawImage(r, item.image); break;
            case DrawItem::Type::Bars: {
                // Bar positions count in the pattern's own units, stretched to fill the box: 95
                // units across 950 device units make each one 10 wide.
                const double unit = r.width() / item.bars->width;
                for (const BarPattern::Bar &bar : item.bars->bars)
                    painter_.fillRect(QRectF(r.left() + bar.x * unit, r.top(), bar.width * unit, r.height()), item.pen);
                break;
            }
            }
        }
    }

    // Ending the painter completes the PDF, trailer included, so this has to precede
    // informationUpdate().
    void finish()
    {
        if (!painter_.end())
            throw OutputError(QStringLiteral("Não foi possível concluir o arquivo PDF."));
    }

private:
    QPdfWriter &writer_;
    QPainter painter_;
    const double scale_; // device units per mm
    std::vector<QFontMetricsF> metrics_;
    int font_ = -1;
    QColor pen_;
};

} // namespace

PrintResult printToPdf(Template &tmpl, const PipelineRegistry &pipelines, const Hooks &hooks, const QString &path,
                       const PrintOptions &options)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit; leaving through
    // an exception discards it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw OutputError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path, file.errorString()));
    TailRecorder recorder(file);
    // The recorder must be open before the writer uses it, as a closed device refuses writes.
    recorder.open(QIODevice::WriteOnly);
    PrintResult result;
    {
        QPdfWriter writer(&recorder);
        // Zero margins put the origin at the paper's corner, since the laid-out positions already
        // include the template's margins.
        writer.setPageLayout(QPageLayout(pageSize(tmpl.page.paper),
                                         tmpl.page.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                                         : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle(options.title);
        // A page count is known only at the end: a first pass counts the pages, the second paints them.
        // Either way each page is painted as soon as it is laid out, so long reports need little memory.
        int pageCount = 0;
        // The counting pass runs the pipelines and hooks in full and drops its pages. The printed
        // total holds only if both passes break pages alike.
        if (printsPageCount(tmpl))
            pageCount =
                layOut(tmpl, pipelines, hooks, options.layout, &writer, [](Page &&, int, const auto &) {}).pageCount;
        // Declared after the writer, so it is destroyed first even when layOut() throws; a painter
        // must not outlive its device.
        PagePainter painter(writer);
        const LayoutResult layout = layOut(tmpl, pipelines, hooks, options.layout, &writer,
                                           [&](Page &&page, int number, const std::vector<QFont> &fonts) {
                                               painter.paint(page, number, pageCount, fonts);
                                           });
        painter.finish();
        result.pageCount = layout.pageCount;
        // Only the painting pass reports warnings, so a counted report does not list them twice.
        result.warnings = layout.warnings;
    }
    const QByteArray update = informationUpdate(recorder, options);
    // The update goes straight to the file, past the recorder, because its offsets were worked out
    // from the recorded total.
    if (file.write(update) != update.size() || !file.commit())
        throw OutputError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString()));
    return result;
}

} // namespace report
