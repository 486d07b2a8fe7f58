// A print through the data layer's in-memory client dataset.
#include "pdf_probe.h"

#include "platform/data/clientdataset.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/template_xml.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using namespace report_test;

TEST(ReportDataSetPipeline, PrintsAClientDataSetWithCaseInsensitiveFieldsAndSums)
{
    ensureGuiApplication();
    data::ClientDataSet cds;
    cds.addField(QStringLiteral("Nome"), data::FieldType::String, 40);
    cds.addField(QStringLiteral("VOLUME"), data::FieldType::Float);
    cds.addField(QStringLiteral("CD_ABORH"), data::FieldType::String, 3);
    cds.createDataSet();
    cds.appendRecord({QStringLiteral("Ana"), 450.5, QStringLiteral("A+")});
    // The null volume prints as nothing and leaves the sum alone: the A+ footer shows 450,50,
    // which is Ana's 450.5 by itself.
    cds.appendRecord({QStringLiteral("Beto"), QVariant(), QStringLiteral("A+")});
    cds.appendRecord({QStringLiteral("Caio"), 300.0, QStringLiteral("O-")});
    cds.setRecNo(2); // the print starts from the first row wherever the cursor stands
    DataSetPipeline pipeline(cds);
    EXPECT_EQ(pipeline.fieldIndex(QStringLiteral("nome")), 0);
    EXPECT_EQ(pipeline.fieldIndex(QStringLiteral("SEM_CAMPO")), -1);

    PipelineRegistry pipes;
    pipes.add(QStringLiteral("ppRel"), pipeline);
    // The template spells the fields cd_aborh, volume and NOME while the dataset has CD_ABORH,
    // VOLUME and Nome, so the print passes only if names match without regard to case.
    Report report(readTemplateBlob(R"(<bsreport version="1" mainPipeline="ppRel">
      <group name="g" field="cd_aborh">
        <band kind="groupHeader" height="6"><dataText left="0" top="0" width="30" height="5" field="CD_ABORH"/></band>
        <band kind="groupFooter" height="6"><label left="0" top="0" width="20" height="5">Soma</label><dataCalc left="30" top="0" width="30" height="5" calc="sum" field="volume" format="#,##0.00"/></band>
      </group>
      <band kind="detail" name="banDetalhe" height="5"><dataText left="5" top="0" width="30" height="5" field="NOME"/><dataText left="40" top="0" width="20" height="5" field="Volume" format="0.0"/></band>
    </bsreport>)"));
    // The flag is and-ed on each detail band, so a single row printed with the controls enabled
    // turns it false for good.
    bool stillDuringPrint = true;
    report.hooks().onBeforePrint(QStringLiteral("banDetalhe"), [&](Component *, Band *) {
        stillDuringPrint = stillDuringPrint && cds.controlsDisabled();
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cds.pdf"));
    report.printToPdf(pipes, pdf);
    QStringList lines;
    for (const QString &l : pdfText(pdf).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.simplified();
    // The same volume appears in two formats: "0.0" gives 450,5 in the detail and "#,##0.00" gives
    // 450,50 in the footer. The sum starts again at the O- group, hence 300,00 and not 750,50.
    EXPECT_EQ(lines, (QStringList{"A+", "Ana 450,5", "Beto", "Soma 450,50", "O-", "Caio 300,0", "Soma 300,00"}));
    // The screen finds its dataset as it left it.
    EXPECT_TRUE(stillDuringPrint);
    // The print walked through three rows, so finding row 2 again means the cursor was put back.
    EXPECT_EQ(cds.recNo(), 2);
    EXPECT_FALSE(cds.controlsDisabled());
}
