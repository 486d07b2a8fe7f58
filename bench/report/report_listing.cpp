// A 10,000-row patient listing grouped by city and neighbourhood (about 250 pages) printed by the
// band engine, against the floor: the same strings drawn at the same positions straight onto a
// QPdfWriter. The reference gets its strings and positions from the engine's layout beforehand, so
// the ratio is what the engine costs beyond the PDF drawing itself.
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

const char *kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repListagem" mainPipeline="ppRel">
  <page paper="A4" left="10" top="10" right="10" bottom="10"/>
  <band kind="pageHeader" height="16">
    <label left="0" top="0" width="120" height="6" size="12" style="bold">RELAÇÃO DE PACIENTES POR BAIRRO</label>
    <systemVariable left="130" top="0" width="60" height="5" value="pageNofM" align="right"/>
    <label left="0" top="9" width="20" height="5" style="bold">Matrícula</label>
    <label left="22" top="9" width="70" height="5" style="bold">Nome</label>
    <label left="95" top="9" width="25" height="5" style="bold">Nascimento</label>
    <label left="122" top="9" width="15" height="5" style="bold" align="right">Idade</label>
    <label left="140" top="9" width="50" height="5" style="bold">Telefone</label>
    <line left="0" top="15" width="190" height="0"/>
  </band>
  <group name="grpCidade" field="CIDADE">
    <band kind="groupHeader" height="7"><label left="0" top="1" width="20" height="5" style="bold">Cidade:</label><dataText left="20" top="1" width="100" height="5" field="CIDADE" style="bold"/></band>
    <band kind="groupFooter" height="7"><label left="0" top="1" width="40" height="5">Total da cidade:</label><dataCalc left="40" top="1" width="20" height="5" calc="count"/></band>
  </group>
  <group name="grpBairro" field="BAIRRO" keepTogether="true">
    <band kind="groupHeader" height="6"><label left="5" top="0" width="20" height="5">Bairro:</label><dataText left="25" top="0" width="100" height="5" field="BAIRRO"/></band>
    <band kind="groupFooter" height="6"><line left="0" top="0.5" width="190" height="0"/><label left="5" top="1" width="40" height="5">Pacientes no bairro:</label><dataCalc left="45" top="1" width="20" height="5" calc="count"/></band>
  </group>
  <band kind="detail" height="6">
    <dataText left="0" top="0" width="20" height="5" field="NMATRICULA" format="000000"/>
    <dataText left="22" top="0" width="70" height="5" field="NOME"/>
    <dataText left="95" top="0" width="25" height="5" field="DATANASCIMENTO"/>
    <dataText left="122" top="0" width="15" height="5" field="IDADE" align="right"/>
    <dataText left="140" top="0" width="50" height="5" field="FONE"/>
  </band>
  <band kind="summary" height="8"><label left="0" top="2" width="30" height="5" style="bold">Total:</label><dataCalc left="30" top="2" width="20" height="5" calc="count"/></band>
  <band kind="pageFooter" height="8"><systemVariable left="0" top="2" width="80" height="5" value="printDateTime" format="'Emitido em 'dd/mm/yyyy hh:nn:ss"/></band>
</bsreport>
)";

MemoryPipeline listing()
{
    const char *first[] = {"ANA", "BRUNO", "CARLA", "DANIEL", "ELISA", "FABIO", "GABRIELA", "HEITOR", "IARA", "JOAO"};
    const char *last[] = {"SILVA", "SOUZA", "OLIVEIRA", "PEREIRA", "COSTA", "RODRIGUES", "ALMEIDA", "NASCIMENTO"};
    MemoryPipeline p({QStringLiteral("CIDADE"), QStringLiteral("BAIRRO"), QStringLiteral("NMATRICULA"),
                      QStringLiteral("NOME"), QStringLiteral("DATANASCIMENTO"), QStringLiteral("IDADE"),
                      QStringLiteral("FONE")});
    for (int i = 0; i < 10000; ++i) {
        const int city = i / 2000, hood = i / 100;
        const QDate birth = QDate(1940, 1, 1).addDays((i * 37) % 30000);
        p.append({QStringLiteral("CIDADE %1").arg(city + 1), QStringLiteral("BAIRRO %1").arg(hood + 1), i + 1,
                  QStringLiteral("%1 %2 %3")
                      .arg(QLatin1String(first[i % 10]), QLatin1String(last[(i / 10) % 8]),
                           QLatin1String(last[(i / 80) % 8])),
                  birth, birth.daysTo(QDate(2024, 3, 5)) / 365, QStringLiteral("(11) 9%1").arg(40000000 + i * 7)});
    }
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
    Template tmpl = readTemplateBlob(QByteArray(kTemplate));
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
