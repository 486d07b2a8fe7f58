// Prints small templates over fixture pipelines and reads the PDFs back with poppler.
#include "pdf_probe.h"

#include "platform/report/error.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/template_xml.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace report;
using namespace report_test;

namespace {

// Gives each test a directory of its own and a print helper with fixed options, so that the
// expected lines can be written as constants. The tests follow one path: fill a MemoryPipeline,
// register it, build a Report from a template, print, and read the file back.
class ReportPrint : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the application object exists before any
    // test starts threads.
    static void SetUpTestSuite() { ensureGuiApplication(); }

    QString path(const QString &name = QStringLiteral("out.pdf")) const { return dir_.filePath(name); }

    PrintResult print(Report &report, const PipelineRegistry &pipes, const QString &file)
    {
        PrintOptions options;
        options.title = QStringLiteral("Impressão");
        options.author = QStringLiteral("Secretaria de Saúde");
        // A fixed print time keeps lines that show the date and hour the same on every run.
        options.layout.printTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        return report.printToPdf(pipes, file, options);
    }

    static Report reportOf(const QString &xml) { return Report(readTemplateBlob(xml.toUtf8())); }

    // Texts of the lines of the PDF, trimmed and without blank lines, in reading order.
    static QStringList lines(const QString &file)
    {
        QStringList out;
        for (const QString &l : pdfText(file).split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                out << l.simplified();
        // simplified() has reduced the column gaps of the layout output to one space, so a name
        // and a right-aligned number read as "Ana 450,0".
        return out;
    }

    // GoogleTest builds a new fixture object for each test, and QTemporaryDir deletes its
    // directory when that object is destroyed.
    QTemporaryDir dir_;
};

// Both placeholders are filled by one arg call, so a "%1" inside body would survive as text. Tests
// with placeholders of their own therefore fill them before calling wrap.
QString wrap(const QString &body, const QString &rootAttrs = QStringLiteral("mainPipeline=\"ppRel\""))
{
    return QStringLiteral("<bsreport version=\"1\" %1>%2</bsreport>").arg(rootAttrs, body);
}

// Five rows, already sorted by situation and then by day, so that equal group values are adjacent.
// Day 2 occurs at the end of one situation and at the start of the next. The volumes add up to
// 2850.5.
MemoryPipeline donations()
{
    MemoryPipeline p(
        {QStringLiteral("SITUACAO"), QStringLiteral("DT_DOACAO"), QStringLiteral("NOME"), QStringLiteral("VOLUME")});
    const struct {
        const char *sit;
        int day;
        const char *name;
        double vol;
    } rows[] = {
        {"AGENDADAS", 1, "Ana", 450},    {"AGENDADAS", 1, "Bruno", 400},      {"AGENDADAS", 2, "Carla", 450},
        {"CONFIRMADAS", 2, "Davi", 300}, {"CONFIRMADAS", 3, "Elisa", 1250.5},
    };
    for (const auto &r : rows)
        p.append({QString::fromUtf8(r.sit), QDate(2024, 3, r.day), QString::fromUtf8(r.name), r.vol});
    return p;
}

// Two nested groups, the situation outside and the date inside, with a count in each footer and a
// grand total in the summary. The fields are spelled situacao, dt_doacao and Nome as well as in
// the pipeline's upper case, so the print depends on a lookup that ignores case.
const QString kGroupedListing = wrap(QStringLiteral(R"(
  <band kind="pageHeader" height="10">
    <label name="ppLbTitulo" left="0" top="0" width="120" height="6" size="12" style="bold">RELAÇÃO DE DOAÇÕES</label>
    <systemVariable left="130" top="0" width="60" height="5" value="pageNofM" align="right"/>
  </band>
  <group name="grpSituacao" field="situacao">
    <band kind="groupHeader" height="6"><label left="0" top="0" width="20" height="5">Situação:</label><dataText left="22" top="0" width="60" height="5" field="SITUACAO"/></band>
    <band kind="groupFooter" height="6"><label left="0" top="0" width="15" height="5">Total</label><dataText left="16" top="0" width="40" height="5" field="SITUACAO"/><dataCalc left="60" top="0" width="20" height="5" calc="count"/></band>
  </group>
  <group name="grpData" field="DT_DOACAO">
    <band kind="groupHeader" height="6"><dataText left="5" top="0" width="30" height="5" field="DT_DOACAO"/></band>
    <band kind="groupFooter" height="6"><label left="5" top="0" width="15" height="5">Subtotal</label><dataText left="21" top="0" width="30" height="5" field="dt_doacao"/><dataCalc left="60" top="0" width="20" height="5" calc="count"/></band>
  </group>
  <band kind="detail" height="5">
    <dataText left="10" top="0" width="60" height="5" field="Nome"/>
    <dataText name="txtVolume" left="100" top="0" width="40" height="5" field="VOLUME" format="#,##0.0" align="right"/>
  </band>
  <band kind="summary" height="6">
    <label left="0" top="0" width="30" height="5">Total Geral:</label>
    <dataCalc left="40" top="0" width="20" height="5" calc="count"/>
    <dataCalc left="100" top="0" width="40" height="5" calc="sum" field="VOLUME" format="#,##0.0" align="right"/>
  </band>
  <band kind="pageFooter" height="8">
    <systemVariable left="0" top="2" width="80" height="5" value="printDateTime" format="'Impresso em: ' m/d/yy h:nn:ss"/>
  </band>)"));

TEST_F(ReportPrint, GroupedListingPrintsHeadersFootersAndTotalsInOrder)
{
    MemoryPipeline rel = donations();
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    Report report = reportOf(kGroupedListing);
    const PrintResult result = print(report, pipes, path());
    EXPECT_EQ(result.pageCount, 1);
    EXPECT_TRUE(result.warnings.isEmpty());

    // 02/03/2024 gets a header and a subtotal under both situations: the inner group has to close
    // when the outer one does, although the date itself stays the same. The counts start again
    // with each group, so the subtotals are 2, 1, 1 and 1 and the totals 3 and 2, while the
    // summary counts all 5 rows.
    const QStringList expected = {
        "RELAÇÃO DE DOAÇÕES Página 1 de 1",
        "Situação: AGENDADAS",
        "01/03/2024",
        "Ana 450,0",
        "Bruno 400,0",
        "Subtotal 01/03/2024 2",
        "02/03/2024",
        "Carla 450,0",
        "Subtotal 02/03/2024 1",
        "Total AGENDADAS 3",
        "Situação: CONFIRMADAS",
        "02/03/2024",
        "Davi 300,0",
        "Subtotal 02/03/2024 1",
        "03/03/2024",
        "Elisa 1.250,5",
        "Subtotal 03/03/2024 1",
        "Total CONFIRMADAS 2",
        "Total Geral: 5 2.850,5",
        "Impresso em: 3/5/24 14:07:09",
    };
    EXPECT_EQ(lines(path()), expected);

    // Right-aligned numbers end at the component's right edge: margin 10 + left 100 + width 40.
    const auto words = pdfWords(path());
    for (const char *number : {"450,0", "1.250,5", "2.850,5"}) {
        const Word *w = findWord(words, QString::fromUtf8(number));
        // The assertion ends the test here, because the next line would dereference a null pointer
        // if the number were not found.
        ASSERT_TRUE(w) << number;
        EXPECT_NEAR(w->right, 150.0, 0.4) << number;
    }
    const Word *ana = findWord(words, QStringLiteral("Ana"));
    ASSERT_TRUE(ana);
    // Margin 10 plus the component's left 10.
    EXPECT_NEAR(ana->x, 20.0, 0.4);
}

TEST_F(ReportPrint, LongListingBreaksPagesAndNumbersThemOfTheTotal)
{
    MemoryPipeline rel({QStringLiteral("N")});
    // At 51 rows a page, 200 rows fill three pages with 153 and leave 47 for a fourth.
    for (int i = 1; i <= 200; ++i)
        rel.append({QStringLiteral("linha%1").arg(i)});
    PipelineRegistry pipes;
    // Registered in upper case while wrap names the main pipeline ppRel, so pipeline names must
    // match without regard to case too.
    pipes.add(QStringLiteral("PPREL"), rel);
    Report report = reportOf(wrap(QStringLiteral(R"(
      <band kind="pageHeader" height="10"><systemVariable left="0" top="0" width="60" height="5" value="pageNofM"/>
        <dataText left="100" top="0" width="60" height="5" field="N"/></band>
      <band kind="detail" height="5"><dataText left="0" top="0" width="60" height="5" field="N"/></band>
      <band kind="pageFooter" height="10"><systemVariable left="0" top="0" width="60" height="5" format="fim da página {page}"/></band>)")));
    // Body: 297 - 2 x 10 margins - 10 header - 10 footer = 257 mm, so 51 rows a page.
    EXPECT_EQ(print(report, pipes, path()).pageCount, 4);
    EXPECT_EQ(pdfInfo(path()).value(QStringLiteral("Pages")), QStringLiteral("4"));
    const auto words = pdfWords(path());
    const Word *first2 = findWord(words, QStringLiteral("linha52"));
    ASSERT_TRUE(first2);
    EXPECT_EQ(first2->page, 2);
    EXPECT_EQ(findWord(words, QStringLiteral("linha51"))->page, 1);
    // Each page header shows the row the page starts with.
    QStringList headers;
    // The header's copy of the field sits at margin 10 + left 100 = 110 mm, while the same text in
    // the body starts at 10 mm. The x position therefore separates the two.
    for (const Word &w : words)
        if (std::abs(w.x - 110) < 0.5)
            headers << QStringLiteral("%1:%2").arg(w.page).arg(w.text);
    EXPECT_EQ(headers, (QStringList{"1:linha1", "2:linha52", "3:linha103", "4:linha154"}));
    // The body begins below the 10 mm margin and the 10 mm header.
    EXPECT_NEAR(first2->y, 20.0, 1.0);
    const QString text = pdfText(path());
    EXPECT_TRUE(text.contains(QStringLiteral("Página 4 de 4")));
    EXPECT_TRUE(text.contains(QStringLiteral("fim da página 3")));
    // A page footer sits at the bottom: 297 - 10 margin - 10 footer height.
    const Word *footer = findWord(words, QStringLiteral("fim"));
    ASSERT_TRUE(footer);
    EXPECT_NEAR(footer->y, 277.0, 1.0);
}

TEST_F(ReportPrint, KeptTogetherGroupMovesWholeToTheNextPage)
{
    // Group A fills most of the first page; group B (header + 10 rows) does not fit the rest.
    MemoryPipeline rel({QStringLiteral("G"), QStringLiteral("N")});
    // Group A takes 6 + 40 x 6 + 6 = 252 mm of the 277 mm between the margins, which leaves 25 mm.
    // Group B needs 6 + 10 x 6 + 6 = 72 mm, but its header alone would still fit.
    for (int i = 0; i < 40; ++i)
        rel.append({QStringLiteral("A"), QStringLiteral("a%1").arg(i)});
    for (int i = 0; i < 10; ++i)
        rel.append({QStringLiteral("B"), QStringLiteral("b%1").arg(i)});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    const QString body = QStringLiteral(R"(
      <group name="g" field="G" keepTogether="%1">
        <band kind="groupHeader" height="6"><dataText left="0" top="0" width="40" height="5" field="G"/></band>
        <band kind="groupFooter" height="6"><line left="0" top="1" width="190" height="0"/></band>
      </group>
      <band kind="detail" height="6"><dataText left="5" top="0" width="40" height="5" field="N"/></band>)");
    // The same data is printed with and without keepTogether, so the page of B's header is decided
    // by that attribute alone.
    for (const bool keep : {true, false}) {
        Report report = reportOf(wrap(body.arg(keep ? "true" : "false")));
        print(report, pipes, path());
        const auto words = pdfWords(path());
        const Word *headerB = findWord(words, QStringLiteral("B"));
        ASSERT_TRUE(headerB);
        EXPECT_EQ(headerB->page, keep ? 2 : 1) << keep;
        if (keep) {
            // A group moved whole starts right at the top margin.
            EXPECT_NEAR(headerB->y, 10.0, 1.0);
        }
        // The last row is on page 2 in both cases: without keepTogether, the 19 mm left after B's
        // header hold three rows and the others move on.
        EXPECT_EQ(findWord(words, QStringLiteral("b9"))->page, 2);
    }
}

TEST_F(ReportPrint, LabelsFillTwoColumnsRowByRowAndHooksHideFillers)
{
    MemoryPipeline rel({QStringLiteral("NOME"), QStringLiteral("PRONTUARIO")});
    rel.append({QString(), QStringLiteral(".")}); // a filler keeps the first position blank
    for (int i = 1; i <= 12; ++i)
        rel.append({QStringLiteral("Paciente%1").arg(i), QString::number(i)});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    Report report = reportOf(wrap(QStringLiteral(R"(
      <page paper="A4" left="0" top="0" right="0" bottom="0"/>
      <columns count="2" width="101" gap="0"/>
      <band kind="detail" height="50">
        <label name="lbNome" left="5" top="5" width="20" height="5">Nome:</label>
        <dataText left="26" top="5" width="60" height="5" field="NOME"/>
        <dataText left="26" top="12" width="60" height="5" field="PRONTUARIO"/>
      </band>)")));
    // The hook runs for each label printed and reads the row that rel stands on. It assigns
    // visible both ways, so the false set for the filler does not carry over to the patients after
    // it.
    report.hooks().onBeforePrint(QStringLiteral("lbNome"), [&](Component *c, Band *) {
        c->visible = rel.value(1).toString() != QStringLiteral(".");
    });
    // Registering a hook for a name the layout lacks must be accepted, and the hook must never be
    // called.
    report.hooks().onBeforePrint(QStringLiteral("componenteQueOLayoutNaoTem"), [](Component *, Band *) { FAIL(); });
    EXPECT_EQ(print(report, pipes, path()).pageCount, 2); // 13 labels, 10 a sheet (5 rows of 50 mm)

    const auto words = pdfWords(path());
    const Word *p1 = findWord(words, QStringLiteral("Paciente1"));
    const Word *p2 = findWord(words, QStringLiteral("Paciente2"));
    const Word *p3 = findWord(words, QStringLiteral("Paciente3"));
    ASSERT_TRUE(p1 && p2 && p3);
    EXPECT_NEAR(p1->x, 101 + 26, 0.5); // second position of the first row
    EXPECT_NEAR(p2->x, 26, 0.5);       // first position of the second row
    EXPECT_NEAR(p2->y, p1->y + 50, 0.5);
    EXPECT_NEAR(p3->y, p2->y, 0.5);
    EXPECT_NEAR(p3->x, 127, 0.5);
    // The filler takes one position, so Paciente10 is the eleventh label and opens the second
    // sheet.
    EXPECT_EQ(findWord(words, QStringLiteral("Paciente10"))->page, 2);
    int captions = 0;
    for (const Word &w : words)
        captions += w.text == QStringLiteral("Nome:");
    EXPECT_EQ(captions, 12); // none on the filler
    // The hook hides the caption alone; the filler's own "." still prints.
    EXPECT_TRUE(findWord(words, QStringLiteral(".")));
}

TEST_F(ReportPrint, KeptTogetherLabelsOfAPatientStayOnOneSheet)
{
    // 10 labels a sheet; 4 blank positions, then the patients' copies, each patient kept together.
    const struct {
        int copiesOfB;
        int pageOfB;
        double xOfB;
        double yOfB;
    } cases[] = {
        {3, 1, 101 + 5, 150 + 5}, // B1 ends the fourth row, B2 and B3 fill the fifth
        {4, 2, 5, 5},             // four copies do not fit the three positions left: a new sheet
    };
    for (const auto &c : cases) {
        MemoryPipeline rel({QStringLiteral("ID_PESSOA"), QStringLiteral("NOME")});
        // The fillers have a null ID_PESSOA and fill positions 1 to 4. A's three labels take 5 to
        // 7, so B would begin at position 8, the second column of the fourth row.
        for (int i = 0; i < 4; ++i)
            rel.append({QVariant(), QStringLiteral(".")});
        for (int i = 0; i < 3; ++i)
            rel.append({1, QStringLiteral("A%1").arg(i)});
        for (int i = 0; i < c.copiesOfB; ++i)
            rel.append({2, QStringLiteral("B%1").arg(i)});
        PipelineRegistry pipes;
        pipes.add(QStringLiteral("ppRel"), rel);
        // The group has neither header nor footer band; it is there just to keep a person's labels
        // together.
        Report report = reportOf(wrap(QStringLiteral(R"(
          <page paper="A4" left="0" top="0" right="0" bottom="0"/>
          <columns count="2" width="101"/>
          <group name="grpPessoa" field="ID_PESSOA" keepTogether="true"/>
          <band kind="detail" height="50"><dataText left="5" top="5" width="60" height="5" field="NOME"/></band>)")));
        print(report, pipes, path());
        const auto words = pdfWords(path());
        const Word *a0 = findWord(words, QStringLiteral("A0"));
        const Word *b0 = findWord(words, QStringLiteral("B0"));
        ASSERT_TRUE(a0 && b0);
        EXPECT_NEAR(a0->x, 5, 0.5); // fifth position: first column of the third row
        EXPECT_NEAR(a0->y, 105, 0.5);
        // Three copies of B fit positions 8, 9 and 10 exactly, so B stays on sheet 1. A fourth
        // would need position 11, so the whole group moves to sheet 2.
        EXPECT_EQ(b0->page, c.pageOfB) << c.copiesOfB;
        EXPECT_NEAR(b0->x, c.xOfB, 0.5) << c.copiesOfB;
        EXPECT_NEAR(b0->y, c.yOfB, 0.5) << c.copiesOfB;
    }
}

TEST_F(ReportPrint, LabelsCanFillColumnsTopToBottom)
{
    MemoryPipeline rel({QStringLiteral("N")});
    // With three labels a column, L1 to L3 fill the first column and L4 and L5 the second.
    for (int i = 1; i <= 5; ++i)
        rel.append({QStringLiteral("L%1").arg(i)});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    // 3 labels of 90 mm a column: 297 - 2 x 10 margins = 277 mm.
    Report report = reportOf(wrap(QStringLiteral(R"(
      <columns count="2" gap="10" traversal="down"/>
      <band kind="detail" height="90"><dataText left="0" top="0" width="40" height="5" field="N"/></band>
      <band kind="summary" height="6"><label left="0" top="0" width="40" height="5">fim</label></band>)")));
    // The columns use 3 x 90 = 270 of the 277 mm, so the 6 mm summary still fits on the same page.
    EXPECT_EQ(print(report, pipes, path()).pageCount, 1);
    const auto words = pdfWords(path());
    // The 190 mm between the margins less the gap gives two columns of 90 mm, so the second starts
    // at 110 mm.
    const double second = 10 + (190 - 10) / 2.0 + 10; // margin + column width + gap
    const struct {
        const char *label;
        double x, y;
    } cases[] = {
        {"L1", 10, 10}, {"L2", 10, 100}, {"L3", 10, 190}, {"L4", second, 10}, {"L5", second, 100}, {"fim", 10, 280},
    };
    // The summary is expected at 280 mm, below the full first column (10 + 3 x 90), and not at 190
    // mm, where the second column ends after L5.
    for (const auto &c : cases) {
        const Word *w = findWord(words, QString::fromUtf8(c.label));
        ASSERT_TRUE(w) << c.label;
        EXPECT_NEAR(w->x, c.x, 0.5) << c.label;
        EXPECT_NEAR(w->y, c.y, 1.0) << c.label;
    }
}

TEST_F(ReportPrint, BuiltInTemplateFromResourcesPrintsWithTheScreensPipelines)
{
    // The logo is encoded to BMP bytes in memory, so the pipeline field holds image data as a blob
    // column would.
    QImage logo(40, 50, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray logoBytes;
    QBuffer buffer(&logoBytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    MemoryPipeline cab({QStringLiteral("BRASAO"), QStringLiteral("CLIENTE")});
    cab.append({logoBytes, QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO")});
    MemoryPipeline rel({QStringLiteral("NMATRICULA"), QStringLiteral("NOME"), QStringLiteral("IDADE"),
                        QStringLiteral("DATANASCIMENTO")});
    rel.append({17, QStringLiteral("MARIA DAS DORES"), 44, QDate(1980, 1, 2)});
    // The null age and birth date have to print as blanks, which is why the expected line for this
    // row ends after the name.
    rel.append({18, QStringLiteral("JOSÉ SEM IDADE"), QVariant(), QVariant()});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("rel"), rel);
    pipes.add(QStringLiteral("ppCabMun"), cab);

    Report report;
    report.setMainPipeline(QStringLiteral("rel"));
    // The layout comes from the Qt resources compiled into the program. It has to be loaded before
    // findComponent, whose result is dereferenced on the next line without a check.
    report.loadLayoutFile(QStringLiteral(":/templates/relacao_simples.xml"));
    report.layout().findComponent(QStringLiteral("ppFiltro"))->setText(QStringLiteral("Filtro: Pacientes vivos"));
    // The variable gets its value from this hook on each row; a null age becomes an empty string.
    report.hooks().onCalc(QStringLiteral("varIdade"),
                          [&](QVariant &v) { v = rel.value(2).isNull() ? QString() : rel.value(2).toString(); });
    print(report, pipes, path());
    // Two rows were printed but the logo was drawn once, so it belongs to the page and not to the
    // detail.
    EXPECT_EQ(pdfImageCount(path()), 1);
    EXPECT_EQ(lines(path()),
              (QStringList{"PREFEITURA MUNICIPAL DE EXEMPLO", "Relação de Pacientes", "Filtro: Pacientes vivos",
                           "Matrícula Nome Idade Dt Nascto", "17 MARIA DAS DORES 44 02/01/1980", "18 JOSÉ SEM IDADE",
                           "Total: 2", "Emitido em 05/03/2024 14:07:09"}));
}

TEST_F(ReportPrint, HooksAndRuntimeTextsChangeWhatPrints)
{
    MemoryPipeline rel({QStringLiteral("NOME"), QStringLiteral("SEXO"), QStringLiteral("OCULTO")});
    rel.append({QStringLiteral("Ana"), QStringLiteral("F"), false});
    rel.append({QStringLiteral("Beto"), QStringLiteral("M"), true});
    rel.append({QStringLiteral("Caio"), QStringLiteral("M"), false});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    Report report = reportOf(wrap(QStringLiteral(R"(
      <band kind="title" height="8"><label name="ppLbTitulo" left="0" top="0" width="150" height="6">TÍTULO DO MODELO</label>
        <memo name="mmFiltro" left="0" top="6" width="150" height="5"/></band>
      <band kind="detail" name="banDetalhe" height="6">
        <dataText left="0" top="0" width="40" height="5" field="NOME"/>
        <variable name="ppVariable1" left="50" top="0" width="40" height="5"/>
        <variable name="varContagem" left="100" top="0" width="20" height="5"/>
      </band>)")));
    // Texts set on the layout before printing replace what the template holds: the title's own
    // text must not appear, and the empty memo gets one.
    report.layout()
        .findComponent(QStringLiteral("ppLbTitulo"))
        ->setText(QStringLiteral("RELAÇÃO DE ESTOQUE ENTRE 01/03/2024 E 31/03/2024"));
    report.layout().findComponent(QStringLiteral("mmFiltro"))->setText(QStringLiteral("Unidade: 7 / Situação: Todas"));
    // The hook reads rel directly, which works because the print moves this same pipeline from row
    // to row.
    report.hooks().onCalc(QStringLiteral("ppVariable1"), [&](QVariant &v) {
        v = rel.value(1).toString() == QStringLiteral("M") ? QStringLiteral("MASCULINO") : QStringLiteral("FEMININO");
    });
    // The variable keeps its value between calls, so the hook can count by adding 1 to what it
    // receives.
    report.hooks().onCalc(QStringLiteral("varContagem"), [](QVariant &v) { v = v.toInt() + 1; });
    // The band is hidden for Beto, whose OCULTO is true. Caio then shows 2 and not 3, so the
    // variables of a hidden band are not calculated.
    report.hooks().onBeforePrint(QStringLiteral("banDetalhe"),
                                 [&](Component *, Band *b) { b->visible = !rel.value(2).toBool(); });
    report.hooks().onCalc(QStringLiteral("semEsteComponente"), [](QVariant &) { FAIL(); });
    print(report, pipes, path());
    EXPECT_EQ(lines(path()),
              (QStringList{"RELAÇÃO DE ESTOQUE ENTRE 01/03/2024 E 31/03/2024", "Unidade: 7 / Situação: Todas",
                           "Ana FEMININO 1", "Caio MASCULINO 2"}));
}

TEST_F(ReportPrint, SubReportsPrintTheirOwnPipelinesAfterTheirBand)
{
    MemoryPipeline rel({QStringLiteral("CD_BOLSA")}), abo({QStringLiteral("CD_ABORH"), QStringLiteral("QTD")}),
        compo({QStringLiteral("COMPONENTE"), QStringLiteral("QTD")});
    rel.append({QStringLiteral("B-001")});
    rel.append({QStringLiteral("B-002")});
    abo.append({QStringLiteral("A+"), 3});
    abo.append({QStringLiteral("O-"), 2});
    compo.append({QStringLiteral("Plasma"), 5});
    PipelineRegistry screen, shared;
    // The two registries overlap on ppRel. If the shared one won, the detail would read the ABO
    // rows, which have no CD_BOLSA field.
    screen.add(QStringLiteral("ppRel"), rel);
    screen.add(QStringLiteral("ppRelAbo"), abo);
    shared.add(QStringLiteral("ppRelCompo"), compo);
    shared.add(QStringLiteral("ppRel"), abo); // a screen's pipeline wins over a shared one of the same name
    screen.addShared(shared);
    // One template serves both subreports: the five placeholders are the name, left position,
    // pipeline, title and first field.
    const QString sub = QStringLiteral(R"(
        <subReport name="%1" left="%2" top="0" width="80" height="5" pipeline="%3">
          <band kind="title" height="6"><label left="0" top="0" width="80" height="5">%4</label></band>
          <band kind="detail" height="5"><dataText left="0" top="0" width="30" height="5" field="%5"/><dataText left="40" top="0" width="10" height="5" field="QTD"/></band>
          <band kind="summary" height="6"><label left="0" top="0" width="20" height="5">Total</label><dataCalc left="40" top="0" width="10" height="5" calc="sum" field="QTD"/></band>
        </subReport>)");
    // Both subreports sit at top 0 of the summary band, yet the second prints below the end of the
    // first, and both print after the band's own label and count.
    Report report =
        reportOf(wrap(QStringLiteral(R"(
      <band kind="detail" height="5"><dataText left="0" top="0" width="30" height="5" field="CD_BOLSA"/></band>
      <band kind="summary" height="6"><label left="0" top="0" width="60" height="5">Quantidade de Bolsas:</label><dataCalc left="70" top="0" width="10" height="5" calc="count"/>)") +
                      sub.arg("srAbo", "10", "ppRelAbo", "Resumo de Bolsas por ABO Rh", "CD_ABORH") +
                      sub.arg("srCompo", "20", "ppRelCompo", "Resumo de Bolsas por Tipo de Componente", "COMPONENTE") +
                      QStringLiteral("</band>")));
    print(report, screen, path());
    // Each subreport sums its own pipeline: 3 + 2 = 5 for the ABO rows, and 5 again for the single
    // Plasma row. The count of 2 comes from the main pipeline.
    EXPECT_EQ(lines(path()),
              (QStringList{"B-001", "B-002", "Quantidade de Bolsas: 2", "Resumo de Bolsas por ABO Rh", "A+ 3", "O- 2",
                           "Total 5", "Resumo de Bolsas por Tipo de Componente", "Plasma 5", "Total 5"}));
    const auto words = pdfWords(path());
    // A subreport's components are placed from its own left edge: margin 10 + left 20.
    EXPECT_NEAR(findWord(words, QStringLiteral("Plasma"))->x, 10 + 20, 0.5);
}

TEST_F(ReportPrint, StretchingMemoWrapsAndPushesWhatIsBelowIt)
{
    MemoryPipeline rel({QStringLiteral("OBS")});
    rel.append(
        {QStringLiteral("um dois três quatro cinco seis sete oito nove dez onze doze treze catorze quinze dezesseis")});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    // The memo is 5 mm high in the template and grows with its text. "abaixo" starts below it at 6
    // mm and has to move down, while "aolado" starts level with it and has to stay.
    Report report = reportOf(wrap(QStringLiteral(R"(
      <band kind="detail" height="12">
        <dataMemo left="0" top="0" width="30" height="5" field="OBS" wordWrap="true" stretch="true"/>
        <label left="0" top="6" width="30" height="5">abaixo</label>
        <label left="50" top="0" width="30" height="5">aolado</label>
      </band>
      <band kind="summary" height="5"><label left="0" top="0" width="30" height="5">fim</label></band>)")));
    print(report, pipes, path());
    const auto words = pdfWords(path());
    const Word *last = findWord(words, QStringLiteral("dezesseis"));
    const Word *below = findWord(words, QStringLiteral("abaixo"));
    const Word *beside = findWord(words, QStringLiteral("aolado"));
    const Word *end = findWord(words, QStringLiteral("fim"));
    ASSERT_TRUE(last && below && beside && end);
    EXPECT_GT(last->y, 25.0); // several lines
    // Margin 10 + width 30, plus half a millimetre of tolerance: the text wraps inside the memo's
    // width.
    EXPECT_LE(last->right, 40.5);
    EXPECT_GT(below->y, last->y);
    EXPECT_NEAR(beside->y, 10.0, 1.0);
    // The band grew with the memo, so the summary after it is pushed down as well.
    EXPECT_GT(end->y, below->y);
}

// Returns the encoded bytes of a plain 60 x 80 picture in a dark blue, as a photo column would
// hold them.
QByteArray jpegPhoto()
{
    QImage img(60, 80, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    return bytes;
}

// Share of dark pixels in a rectangle (mm) of the first page, rendered at 72 dpi.
double darkShare(const QString &pdf, const QRectF &mm)
{
    // pdftoppm appends ".png" to the output root it is given, and -singlefile keeps a page number
    // out of the name, so the image lands beside the PDF under this name.
    const QString png = pdf + QStringLiteral(".png");
    QProcess::execute(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), pdf, pdf});
    const QImage img(png);
    // At 72 dpi a millimetre is about 2.83 pixels, so a 60 x 10 mm rectangle covers roughly 170 x
    // 28 pixels.
    const double px = 72 / 25.4;
    int dark = 0, total = 0;
    for (int y = int(mm.top() * px); y < int(mm.bottom() * px); ++y)
        for (int x = int(mm.left() * px); x < int(mm.right() * px); ++x, ++total)
            dark += qGray(img.pixel(x, y)) < 128;
    // A rectangle that covers no pixel gives 0 and avoids a division by zero.
    return total ? double(dark) / total : 0;
}

TEST_F(ReportPrint, IdCardPrintsPhotoAndCode39AndSkipsWhatCannotBeDrawn)
{
    MemoryPipeline rel({QStringLiteral("NMATRICULA"), QStringLiteral("NOME")}), fotos({QStringLiteral("FOTO")});
    rel.append({QStringLiteral("12345"), QStringLiteral("Ana")});
    fotos.append({jpegPhoto()});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    pipes.add(QStringLiteral("ppFotos"), fotos);
    // The photo names a pipeline of its own, ppFotos, while the name and the bar code read from
    // the main one.
    const QString card = wrap(QStringLiteral(R"(
      <band kind="detail" height="63">
        <shape left="0" top="0" width="109.5" height="60"/>
        <dataImage name="imgFoto" left="2" top="2" width="27" height="36" pipeline="ppFotos" field="FOTO" stretch="true" keepRatio="false"/>
        <label left="35" top="5" width="15" height="5">Nome:</label><dataText left="50" top="5" width="50" height="5" field="NOME"/>
        <barCode name="bcMatricula" left="35" top="20" width="60" height="15" field="NMATRICULA" symbology="code39"/>
      </band>)"));
    Report report = reportOf(card);
    PrintResult r = print(report, pipes, path());
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pdfImageCount(path()), 1);
    // The rectangle follows from the template: left 10 + 35, top 10 + 20, width 60, and the upper
    // 10 mm of the 15 mm high code.
    EXPECT_GT(darkShare(path(), QRectF(45, 30, 60, 10)), 0.25); // bars (margin 10 + component)
    EXPECT_TRUE(pdfText(path()).contains(QStringLiteral("12345")));

    // A photo that is not a picture and a number Code 39 cannot hold: both skipped, the card still prints.
    MemoryPipeline badFotos({QStringLiteral("FOTO")}), badRel({QStringLiteral("NMATRICULA"), QStringLiteral("NOME")});
    badFotos.append({QByteArray("not a jpeg at all")});
    badRel.append({QStringLiteral("12*çã"), QStringLiteral("Beto")});
    PipelineRegistry bad;
    bad.add(QStringLiteral("ppRel"), badRel);
    bad.add(QStringLiteral("ppFotos"), badFotos);
    // The same report is printed again with another registry, so its fields must be bound anew at
    // each print.
    r = print(report, bad, path(QStringLiteral("bad.pdf")));
    // The assertion protects the two index accesses below. The warnings come in the order of the
    // components in the band, the photo before the bar code.
    ASSERT_EQ(r.warnings.size(), 2);
    EXPECT_TRUE(r.warnings[0].contains(QStringLiteral("imgFoto")));
    EXPECT_TRUE(r.warnings[1].contains(QStringLiteral("bcMatricula")));
    EXPECT_EQ(pdfImageCount(path(QStringLiteral("bad.pdf"))), 0);
    // Almost no dark pixels where the bars would be: the refused code is left out completely and
    // not drawn in part.
    EXPECT_LT(darkShare(path(QStringLiteral("bad.pdf")), QRectF(45, 30, 60, 10)), 0.01);
    EXPECT_TRUE(pdfText(path(QStringLiteral("bad.pdf"))).contains(QStringLiteral("Beto")));
}

// The size serves as the picture's identity: pdfImageSizes can then tell which of several pictures
// was printed.
QByteArray jpegOfSize(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    return bytes;
}

TEST_F(ReportPrint, BeforePrintHookChoosesEachCardsPhoto)
{
    MemoryPipeline rel({QStringLiteral("NOME"), QStringLiteral("FOTO1"), QStringLiteral("FOTO2")});
    rel.append({QStringLiteral("ambas"), jpegOfSize(40, 40), jpegOfSize(60, 80)});
    rel.append({QStringLiteral("so1"), jpegOfSize(30, 30), QByteArray()});
    rel.append({QStringLiteral("nenhuma"), QVariant(), QVariant()});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    Report report = reportOf(wrap(QStringLiteral(R"(
      <band kind="detail" height="40">
        <image name="imgFoto" left="0" top="0" width="27" height="36"/>
        <dataText left="30" top="0" width="40" height="5" field="NOME"/>
      </band>)")));
    // The hook prefers FOTO2 and falls back to FOTO1. It assigns imageData on every call, even
    // when both are empty, so a card does not keep the picture of the row before it.
    report.hooks().onBeforePrint(QStringLiteral("imgFoto"), [&](Component *c, Band *) {
        const QByteArray second = rel.value(2).toByteArray();
        c->imageData = second.isEmpty() ? rel.value(1).toByteArray() : second;
    });
    EXPECT_TRUE(print(report, pipes, path()).warnings.isEmpty());
    // "ambas" prints its second photo (60x80) and "so1" its only one (30x30). "nenhuma" draws
    // nothing, and the line above shows that an empty picture raises no warning.
    EXPECT_EQ(pdfImageSizes(path()), (QStringList{"60x80", "30x30"}));
}

TEST_F(ReportPrint, EmptyPipelinePrintsABlankReportOrNothingAsTheTemplateSays)
{
    MemoryPipeline rel({QStringLiteral("NOME")});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    const QString body = QStringLiteral(R"(
      <band kind="title" height="6"><label left="0" top="0" width="60" height="5">Relação</label></band>
      <band kind="detail" height="5"><dataText left="0" top="0" width="60" height="5" field="NOME"/></band>
      <band kind="summary" height="6"><label left="0" top="0" width="20" height="5">Total:</label><dataCalc left="30" top="0" width="10" height="5" calc="count"/></band>)");
    // Without a noData attribute an empty pipeline still prints the title and the summary, with a
    // count of 0 and no detail line.
    Report blank = reportOf(wrap(body));
    EXPECT_EQ(print(blank, pipes, path()).pageCount, 1);
    EXPECT_EQ(lines(path()), (QStringList{"Relação", "Total: 0"}));

    // With noData="nothing" the print must throw NoDataError and must not create the file.
    Report nothing = reportOf(wrap(body, QStringLiteral("mainPipeline=\"ppRel\" noData=\"nothing\"")));
    EXPECT_THROW(print(nothing, pipes, path(QStringLiteral("none.pdf"))), NoDataError);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.pdf"))));
}

TEST_F(ReportPrint, FailedPrintsNameTheFaultAndLeaveNoFile)
{
    MemoryPipeline rel({QStringLiteral("NOME"), QStringLiteral("VOLUME")});
    // The volume is a word, so binding the field succeeds but summing it must fail.
    rel.append({QStringLiteral("Ana"), QStringLiteral("quatrocentos")});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    const QString target = path(QStringLiteral("existing.pdf"));
    {
        // The target already holds known bytes, so the test can tell whether a failed print
        // touched it.
        QFile f(target);
        f.open(QIODevice::WriteOnly);
        f.write("previous print");
    }
    // Each case pairs a faulty template with the name its error message must contain: an
    // unregistered pipeline, a missing field, a value that cannot be summed, a missing group field
    // and a subreport's unregistered pipeline.
    const struct {
        const char *body;
        const char *mustName;
    } cases[] = {
        {R"(<band kind="detail" height="5"><dataText left="0" top="0" width="30" height="5" pipeline="ppSumido" field="NOME"/></band>)",
         "ppSumido"},
        {R"(<band kind="detail" height="5"><dataText left="0" top="0" width="30" height="5" field="CAMPO_SUMIDO"/></band>)",
         "CAMPO_SUMIDO"},
        {R"(<band kind="detail" height="5"><dataCalc name="calcVolume" left="0" top="0" width="30" height="5" calc="sum" field="VOLUME"/></band>)",
         "VOLUME"},
        {R"(<group name="grpSumido" field="QUEBRA"/><band kind="detail" height="5"/>)", "QUEBRA"},
        {R"(<band kind="summary" height="5"><subReport left="0" top="0" width="30" height="5" pipeline="ppFilho"/></band>)",
         "ppFilho"},
    };
    for (const auto &c : cases) {
        Report report = reportOf(wrap(QString::fromUtf8(c.body)));
        try {
            print(report, pipes, target);
            // Reached only if the print did not throw, which is a failure in each of these cases.
            ADD_FAILURE() << c.body;
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mustName))) << e.message().toStdString();
        }
        QFile f(target);
        f.open(QIODevice::ReadOnly);
        // The earlier file must be intact after every failure, so a print may replace its target
        // only once it has succeeded.
        EXPECT_EQ(f.readAll(), QByteArray("previous print"));
    }
    // Here the main pipeline itself, ppTela, is not registered.
    Report noMain = reportOf(
        wrap(QStringLiteral("<band kind=\"detail\" height=\"5\"/>"), QStringLiteral("mainPipeline=\"ppTela\"")));
    EXPECT_THROW(print(noMain, pipes, target), BindingError);
    // The directory holds nothing but the earlier file, so failed prints leave no partial or
    // temporary file behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("existing.pdf")});
}

TEST_F(ReportPrint, BandsTallerThanAPageStillEnd)
{
    MemoryPipeline rel({QStringLiteral("OBS")});
    QString longText;
    for (int i = 0; i < 400; ++i)
        longText += QStringLiteral("linha %1\n").arg(i);
    for (int i = 0; i < 3; ++i)
        rel.append({longText});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    // Header and footer take 280 mm of the 277 mm between the margins, so no page has room for the
    // body. The layout must still place each row and go on, or it would keep opening new pages.
    Report report = reportOf(wrap(QStringLiteral(R"(
      <band kind="pageHeader" height="200"><label left="0" top="0" width="30" height="5">cabeçalho</label></band>
      <band kind="detail" height="100"><dataMemo left="0" top="0" width="60" height="5" field="OBS" stretch="true"/></band>
      <band kind="pageFooter" height="80"><label left="0" top="0" width="30" height="5">rodapé</label></band>)")));
    const int pages = print(report, pipes, path()).pageCount;
    EXPECT_EQ(pages, 3); // one oversized band a page, never an endless run of pages
}

TEST_F(ReportPrint, LongMemoContinuesOnTheNextPages)
{
    MemoryPipeline rel({QStringLiteral("OBS")});
    QStringList memo;
    for (int i = 1; i <= 150; ++i)
        memo << QStringLiteral("linha%1").arg(i);
    // A single row with 150 lines, so the page breaks have to fall inside one memo.
    rel.append({memo.join(QLatin1Char('\n'))});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    Report report = reportOf(wrap(QStringLiteral(R"(
      <band kind="pageHeader" height="20"><label left="0" top="0" width="30" height="5">cabeçalho</label></band>
      <band kind="detail" height="12">
        <label left="0" top="0" width="30" height="5">Observações:</label>
        <dataMemo left="0" top="6" width="60" height="5" field="OBS" stretch="true"/>
      </band>
      <band kind="summary" height="6"><label left="0" top="0" width="30" height="5">fim</label></band>
      <band kind="pageFooter" height="20"><label left="0" top="0" width="30" height="5">rodapé</label></band>)")));
    const int pages = print(report, pipes, path()).pageCount;
    EXPECT_GE(pages, 3);
    const auto words = pdfWords(path());
    // Every line once, in order, each inside the body of its page (between header and footer).
    int previousPage = 1;
    double previousY = 0;
    for (int i = 1; i <= 150; ++i) {
        const QString line = QStringLiteral("linha%1").arg(i);
        const Word *w = findWord(words, line);
        ASSERT_TRUE(w) << line.toStdString();
        // Asking for a second occurrence shows that no line is repeated where the memo breaks.
        // Texts are compared whole, so linha1 does not match linha15.
        EXPECT_FALSE(findWord(words, line, 1)) << line.toStdString();
        // The body runs from 30 mm (margin 10 + header 20) to 267 mm (297 - 10 margin - 20
        // footer), with 0.1 mm allowed for rounding.
        EXPECT_GE(w->y, 30.0 - 0.1) << line.toStdString();
        EXPECT_LE(w->bottom, 267.0 + 0.1) << line.toStdString();
        // Page and y are compared as a pair, because y starts again near the top on each new page.
        EXPECT_TRUE(w->page > previousPage || (w->page == previousPage && w->y > previousY)) << line.toStdString();
        previousPage = w->page;
        previousY = w->y;
    }
    // The summary follows the end of the memo, so it belongs on the last page.
    EXPECT_EQ(findWord(words, QStringLiteral("fim"))->page, pages);
}

TEST_F(ReportPrint, PdfCarriesTitleAuthorAndEmbeddedLiberationFonts)
{
    MemoryPipeline rel({QStringLiteral("NOME")});
    rel.append({QStringLiteral("Ana")});
    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), rel);
    // Three common font names are requested, and the PDF must contain the Liberation family that
    // stands in for each, with the bold style kept for the monospaced one.
    Report report = reportOf(wrap(QStringLiteral(R"(
      <band kind="detail" height="20">
        <dataText left="0" top="0" width="30" height="5" field="NOME" font="Arial"/>
        <label left="0" top="6" width="30" height="5" font="Times New Roman">Serifa</label>
        <label left="0" top="12" width="30" height="5" font="Courier New" style="bold">Mono</label>
      </band>)")));
    print(report, pipes, path());
    const auto info = pdfInfo(path());
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Impressão"));
    EXPECT_EQ(info.value(QStringLiteral("Author")), QStringLiteral("Secretaria de Saúde"));
    const QString fonts = pdfFonts(path());
    // contains is used because embedded subsets carry a prefix before the font name.
    for (const char *family : {"LiberationSans", "LiberationSerif", "LiberationMono-Bold"})
        EXPECT_TRUE(fonts.contains(QString::fromUtf8(family))) << family << "\n" << fonts.toStdString();
    // The first two lines of the pdffonts output are the column headings and a rule.
    for (const QString &line : fonts.split(QLatin1Char('\n')).mid(2))
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString(); // embedded
        }
    EXPECT_EQ(lines(path()), (QStringList{"Ana", "Serifa", "Mono"}));
}

TEST_F(ReportPrint, SessionsPrintAtTheSameTimeOnTheirOwnThreads)
{
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    // Both vectors have their full size before the threads start. Each thread writes only its own
    // element, so no lock is needed and nothing is reallocated.
    std::vector<int> pages(kThreads, 0);
    std::vector<QString> failures(kThreads);
    // t is captured by value because the loop changes it while threads are running. What is
    // captured by reference stays alive until the joins below.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            try {
                MemoryPipeline rel = donations();
                // A sixth row marks the output with the thread's number, so rows mixed up between
                // sessions would show in the text.
                rel.append({QStringLiteral("SESSAO"), QDate(2024, 4, 1), QStringLiteral("sessao%1").arg(t), 1.0});
                PipelineRegistry pipes;
                pipes.add(QStringLiteral("ppRel"), rel);
                Report report = reportOf(kGroupedListing);
                // Each thread prints the same report three times to files of its own; at one page
                // a print, the sum must be 3.
                for (int i = 0; i < 3; ++i)
                    pages[t] += print(report, pipes, path(QStringLiteral("s%1-%2.pdf").arg(t).arg(i))).pageCount;
            } catch (const Error &e) {
                // An exception that left the thread function would end the whole program, so the
                // message is stored and checked after the joins.
                failures[t] = e.message();
            }
        });
    // The results are read only after all the threads have ended.
    for (auto &th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(failures[t].isEmpty()) << failures[t].toStdString();
        EXPECT_EQ(pages[t], 3);
        // The last file of each thread is read back: it must hold that thread's own row and a
        // total of 6, the five shared rows plus one.
        const QString text = pdfText(path(QStringLiteral("s%1-2.pdf").arg(t))).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("sessao%1").arg(t)));
        EXPECT_TRUE(text.contains(QStringLiteral("Total Geral: 6")));
    }
}

} // namespace
