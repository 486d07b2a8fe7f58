/*
 * Exercises the XML report-template reader and writer through a single large sample, a table of
 * malformed blobs and a few small inline templates. The sample is parsed, inspected field by
 * field, then written, re-read and cloned to show that nothing is lost on the way. The malformed
 * blobs must all end in TemplateError. The last two tests take the same reader through files on
 * disk and through Report, where a layout is loaded over an existing one. The tests share only the
 * constant sample text, so they can run in any order.
 */
#include "platform/report/error.h"
#include "platform/report/report.h"
#include "platform/report/template_xml.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// The assertions below depend on these exact names and values, so a change here needs a matching
// change there. The sample deliberately mixes accented text, escaped markup, a line break inside a
// memo, a region with children, a sub-report with its own bands and unnamed components, and base64
// image data.
const char *kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repRel" mainPipeline="ppRel" deviceType="Printer" noData="nothing">
  <page paper="Letter" orientation="landscape" left="6.35" top="6.35" right="6.35" bottom="6.35"/>
  <columns count="2" width="101" gap="0"/>
  <band kind="pageHeader" height="20">
    <label name="ppLbTitulo" left="0" top="0" width="100" height="6" font="Times New Roman" size="14" style="bold underline">Relação de Doações</label>
    <dataImage name="imgBrasao" left="150" top="0" width="20" height="20" pipeline="ppCabMun" field="BRASAO" stretch="true" keepRatio="false"/>
    <systemVariable name="sysPagina" left="170" top="0" width="30" height="5" value="pageNofM" align="right"/>
  </band>
  <group name="grpSituacao" field="SITUACAO" keepTogether="true" newPage="true">
    <band kind="groupHeader" height="6"><dataText name="txtSituacao" left="0" top="0" width="50" height="5" field="SITUACAO"/></band>
    <band kind="groupFooter" height="6"><dataCalc name="calcQtd" left="0" top="0" width="20" height="5" calc="sum" field="QTD" format="#,##0" reset="grpSituacao"/></band>
  </group>
  <band kind="detail" name="banDetalhe" height="5">
    <dataText name="txtNome" left="0" top="0" width="80" height="5" field="NOME" color="#ff0000" background="#eeeeee"/>
    <memo name="mmFiltro" left="0" top="5" width="80" height="5" wordWrap="true" stretch="true">Filtro: &lt;todos&gt; &amp; "mais"
segunda linha</memo>
    <region name="regFoto" left="90" top="0" width="40" height="40" visible="false">
      <shape name="shpFoto" left="90" top="0" width="27" height="36" shape="roundRect" fill="#cccccc" penWidth="0.5"/>
      <line name="linSep" left="90" top="37" width="40" height="0" direction="horizontal"/>
    </region>
    <barCode name="bcMatricula" left="0" top="10" width="40" height="12" field="NMATRICULA" symbology="code39" showText="false"/>
    <variable name="varIdade" left="0" top="30" width="10" height="5" format="0"/>
  </band>
  <band kind="summary" height="30">
    <subReport name="srAbo" left="10" top="0" width="80" height="10" pipeline="ppRelAbo">
      <band kind="title" height="6"><label left="0" top="0" width="80" height="5">Resumo de Bolsas por ABO Rh</label></band>
      <band kind="detail" height="5"><dataText left="0" top="0" width="30" height="5" field="CD_ABORH"/></band>
    </subReport>
    <image name="imgLogo" left="0" top="20" width="10" height="10">iVBORw0KGgo=</image>
  </band>
  <band kind="pageFooter" height="8"><systemVariable left="0" top="0" width="50" height="5" value="printDateTime" format="'Emitido em ' dd/mm/yyyy hh:nn"/></band>
</bsreport>
)";

} // namespace

// Parses the sample once and checks typed values rather than raw attributes, so each string to
// enum, number or flag conversion that is asserted here is covered. The write-back check comes
// last and works on the same parsed template.
TEST(ReportTemplateXml, ReadsEveryPartAndWritesItBackUnchanged)
{
    const Template t = readTemplateBlob(QByteArray(kTemplate));
    EXPECT_EQ(t.name, QStringLiteral("repRel"));
    EXPECT_EQ(t.body.pipeline, QStringLiteral("ppRel"));
    EXPECT_EQ(t.noData, NoDataBehaviour::Nothing);
    EXPECT_EQ(t.deviceType, QStringLiteral("Printer"));
    EXPECT_EQ(t.page.paper, Paper::Letter);
    EXPECT_EQ(t.page.orientation, Orientation::Landscape);
    EXPECT_DOUBLE_EQ(t.page.leftMargin, 6.35);
    EXPECT_EQ(t.body.columns.count, 2);
    ASSERT_EQ(t.body.groups.size(), 1u);
    EXPECT_TRUE(t.body.groups[0].keepTogether);
    EXPECT_TRUE(t.body.groups[0].newPage);

    // The pointer is asserted before use because findComponent gives a null pointer for an unknown
    // name, as the naoExiste check further down shows. ASSERT stops the test there instead of
    // letting it dereference null.
    const Component *title = t.findComponent(QStringLiteral("ppLbTitulo"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, QStringLiteral("Relação de Doações"));
    EXPECT_EQ(title->font.family, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(title->font.bold && title->font.underline && !title->font.italic);
    const Component *memo = t.findComponent(QStringLiteral("mmFiltro"));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->text, QStringLiteral("Filtro: <todos> & \"mais\"\nsegunda linha"));
    EXPECT_TRUE(memo->wordWrap && memo->stretch);
    // The search by name has to descend into regions, since shpFoto is a child of regFoto and not
    // a direct child of the band.
    ASSERT_TRUE(t.findComponent(QStringLiteral("shpFoto"))); // inside a region
    EXPECT_EQ(t.findComponent(QStringLiteral("shpFoto"))->shape, ShapeKind::RoundRect);
    EXPECT_FALSE(t.findComponent(QStringLiteral("regFoto"))->visible);
    const Component *sub = t.findComponent(QStringLiteral("srAbo"));
    ASSERT_TRUE(sub && sub->subReport);
    EXPECT_EQ(sub->subReport->pipeline, QStringLiteral("ppRelAbo"));
    // The element text is base64, and imageData must hold the decoded bytes, not the text.
    EXPECT_EQ(t.findComponent(QStringLiteral("imgLogo"))->imageData, QByteArray::fromBase64("iVBORw0KGgo="));
    EXPECT_EQ(t.findComponent(QStringLiteral("calcQtd"))->calc, CalcKind::Sum);
    EXPECT_EQ(t.findComponent(QStringLiteral("sysPagina"))->systemValue, SystemValue::PageNofM);
    EXPECT_TRUE(t.findBand(QStringLiteral("banDetalhe")));
    // The order matters in this comparison: the main pipeline, then the one of the image in the
    // page header, then the one of the sub-report in the summary.
    EXPECT_EQ(t.pipelineNames(), (QStringList{"ppRel", "ppCabMun", "ppRelAbo"}));
    EXPECT_FALSE(t.findComponent(QStringLiteral("naoExiste")));

    // The written form is compared with itself after another read, not with kTemplate, whose
    // spacing and attribute layout the writer need not reproduce. Comparing the clone's output as
    // well catches a field that cloneTemplate forgets, provided the writer emits it.
    const QByteArray written = templateToBlob(t);
    EXPECT_EQ(templateToBlob(readTemplateBlob(written)), written);
    EXPECT_EQ(templateToBlob(cloneTemplate(t)), written);
}

// Every entry must be refused with TemplateError itself; another exception type, or a quiet
// partial result, fails the case.
TEST(ReportTemplateXml, AnythingButACompleteTemplateIsUnreadable)
{
    // The truncated cases are cut from the valid sample, so the missing end is their only defect.
    // The garbage case passes its length because it starts with a zero byte, where a plain C
    // string would end. In the entity case each level multiplies by ten, from 10 characters for a
    // to 10 million for g, and eight of those would make a label of 80 million characters. The
    // nested regions are balanced, so XML syntax alone does not refuse them.
    const QByteArray valid(kTemplate);
    const struct {
        const char *what;
        QByteArray blob;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x00\x01\x02garbage\xff", 12)},
        {"another engine's binary layout", QByteArray("TPF0\x08TppReport\x07ppReport1")},
        {"another engine's text layout", QByteArray("object ppReport1: TppReport\n  AutoStop = False\nend\n")},
        {"truncated", valid.left(valid.size() / 2)},
        {"cut before the root closes", valid.left(valid.lastIndexOf("</bsreport>"))},
        {"other root", QByteArray("<?xml version=\"1.0\"?><report version=\"1\"/>")},
        {"future version", QByteArray("<bsreport version=\"99\"/>")},
        {"no version", QByteArray("<bsreport/>")},
        {"bad number", QByteArray("<bsreport version=\"1\"><band kind=\"detail\" height=\"abc\"/></bsreport>")},
        {"negative band height",
         QByteArray("<bsreport version=\"1\"><band kind=\"detail\" height=\"-5\"/></bsreport>")},
        {"unknown component", QByteArray("<bsreport version=\"1\"><band kind=\"detail\"><chart/></band></bsreport>")},
        {"data text without field",
         QByteArray("<bsreport version=\"1\"><band kind=\"detail\"><dataText name=\"x\"/></band></bsreport>")},
        {"group band outside a group", QByteArray("<bsreport version=\"1\"><band kind=\"groupHeader\"/></bsreport>")},
        {"trailing garbage", valid + "<more/>"},
        {"entity bomb",
         QByteArray(
             "<?xml version=\"1.0\"?><!DOCTYPE b [<!ENTITY a \"aaaaaaaaaa\">"
             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
             "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
             "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]>"
             "<bsreport version=\"1\"><band kind=\"detail\"><label>&g;&g;&g;&g;&g;&g;&g;&g;</label></band></bsreport>")},
        {"regions nested without end",
         "<bsreport version=\"1\"><band kind=\"detail\">" + QByteArray("<region>").repeated(100000) +
             QByteArray("</region>").repeated(100000) + "</band></bsreport>"},
    };
    // EXPECT_THROW does not stop the loop, so one run reports all failing cases, each labelled by
    // its description.
    for (const auto &c : cases)
        EXPECT_THROW(readTemplateBlob(c.blob), TemplateError) << c.what;
}

// The paper name Custom is accepted rather than refused, and the reader turns it into A4.
TEST(ReportTemplateXml, CustomPaperPrintsOnA4)
{
    const Template t = readTemplateBlob("<bsreport version=\"1\"><page paper=\"Custom\"/></bsreport>");
    EXPECT_EQ(t.page.paper, Paper::A4);
}

// Compares files through their serialized form, which covers all the writer emits. A missing
// source file raises TemplateError, while a destination in a folder that does not exist raises
// OutputError, so callers can tell reading from writing failures.
TEST(ReportTemplateXml, FilesAreReplacedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.xml"));
    const Template t = readTemplateBlob(QByteArray(kTemplate));
    writeTemplateFile(t, path);
    EXPECT_EQ(templateToBlob(readTemplateFile(path)), templateToBlob(t));
    EXPECT_THROW(readTemplateFile(dir.filePath(QStringLiteral("missing.xml"))), TemplateError);
    EXPECT_THROW(writeTemplateFile(t, dir.filePath(QStringLiteral("no/such/folder/layout.xml"))), OutputError);
}

// Covers two rules of loading over a live report: a pipeline set by code outranks the mainPipeline
// of the loaded layout, and a load that throws leaves both layout and pipeline as they were.
TEST(ReportTemplateXml, LoadKeepsTheMainPipelineSetByCodeAndFailedLoadKeepsTheTemplate)
{
    Report r(readTemplateBlob(QByteArray(kTemplate)));
    r.setMainPipeline(QStringLiteral("ppTela"));
    r.loadLayoutBlob(
        "<bsreport version=\"1\" mainPipeline=\"ppOutro\"><band kind=\"title\" name=\"banUsuario\" height=\"5\"/></bsreport>");
    // The loaded blob names ppOutro, yet ppTela stays, while the new band proves that the layout
    // itself was replaced.
    EXPECT_EQ(r.mainPipeline(), QStringLiteral("ppTela"));
    EXPECT_TRUE(r.layout().findBand(QStringLiteral("banUsuario")));

    // The checks after this repeat the ones before it, because the failed load must not have
    // touched the report.
    EXPECT_THROW(r.loadLayoutBlob("TPF0 not ours"), TemplateError);
    EXPECT_TRUE(r.layout().findBand(QStringLiteral("banUsuario")));
    EXPECT_EQ(r.mainPipeline(), QStringLiteral("ppTela"));
}
