// A 10,000-row patient listing grouped by city and neighbourhood (about 250 pages) printed by the
// band engine, against the floor: the same strings drawn at the same positions straight onto a
// QPdfWriter. The reference gets its strings and positions from the engine's layout beforehand, so
// the ratio is what the engine costs beyond the PDF drawing itself.
#include "listing.h"

#include "platform/report/layout.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_output.h"
#include "platform/report/template_xml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace report;

namespace {

MemoryPipeline listing()
{
    MemoryPipeline p(benchlisting::fieldNames());
    for (int i = 0; i < benchlisting::kRows; ++i)
        p.append(benchlisting::row(i));
    return p;
}

struct Recorded {
    std::vector<Page> pages;
    std::vector<QFont> fonts;
};

// The floor: the strings, lines and page texts of the laid-out pages drawn directly.
void drawDirectly(const Recorded &doc, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const double s = writer.resolution() / 25.4;
    const int pages = int(doc.pages.size());
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        for (const DrawItem &item : doc.pages[std::size_t(i)].items) {
            const QPointF at(item.rect.left() * s, item.rect.top() * s);
            if (item.type == DrawItem::Type::Line) {
                painter.setPen(QPen(item.pen, item.penWidth * s));
                painter.drawLine(at, item.rect.bottomRight() * s);
                continue;
            }
            painter.setFont(doc.fonts[std::size_t(item.font)]);
            painter.setPen(item.pen);
            QString text = item.text;
            if (item.type == DrawItem::Type::PageText)
                text.replace(QLatin1String("{pages}"), QString::number(pages))
                    .replace(QLatin1String("{page}"), QString::number(i + 1));
            painter.drawText(at, text);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    MemoryPipeline rel = listing();
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    Template tmpl = readTemplateBlob(benchlisting::templateXml());
    const Hooks hooks;
    PrintOptions options;
    options.title = QStringLiteral("Impressão");
    options.author = QStringLiteral("bench");

    Recorded doc;
    {
        QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
        layOut(tmpl, pipes, hooks, options.layout, &probe, [&](Page &&page, int, const std::vector<QFont> &fonts) {
            doc.pages.push_back(std::move(page));
            doc.fonts = fonts;
        });
    }

    constexpr int kRuns = 3;
    double engineBest = 1e18, directBest = 1e18;
    int pages = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        pages = printToPdf(tmpl, pipes, hooks, dir.filePath(QStringLiteral("engine.pdf")), options).pageCount;
        engineBest = std::min(engineBest, double(t.nsecsElapsed()) / 1e9);
        t.restart();
        drawDirectly(doc, dir.filePath(QStringLiteral("direct.pdf")));
        directBest = std::min(directBest, double(t.nsecsElapsed()) / 1e9);
    }
    std::printf("rows: 10000, pages: %d\n", pages);
    std::printf("engine: %.3f s (%.1f pages/s)\n", engineBest, pages / engineBest);
    std::printf("direct QPainter: %.3f s (%.1f pages/s)\n", directBest, pages / directBest);
    std::printf("ratio: %.2f\n", engineBest / directBest);
    return 0;
}
