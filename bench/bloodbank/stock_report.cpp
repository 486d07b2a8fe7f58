// bs_stock_report: the bags-in-stock report of 100,000 bags, printed from its screen with
// its two summaries (by blood type and by component), against the bare statements plus the
// engine printing the same template from rows held in memory, in the same run.
//
// Screen: the receptionist's session (unit 1) opens the report by class name, empties the
// first date (no expiry filter: every bag in stock) and presses "Imprimir"; the time runs
// from the click until the session waits on the print viewer (the statement and the two
// counts through the shared reader into the screen's datasets, the stored-layout lookup,
// the PDF written into the session's cache folder, the viewer shown).
// Reference: the same three statements opened as data::QueryDataSet on a connection of
// their own, their rows copied into in-memory pipelines, and report::Report printing the
// built-in template from them. Best of a few runs each, taking turns. Prints pages, pages
// per second of both; last `ratio: X`, the screen's time over the reference's (goal <= 1.3).

#include "bench/bancada.h"

#include "bloodbank/f_rel_bolsas_estoque.h"
#include "core/shell/u_registro_telas.h"
#include "platform/data/database.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/script.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "platform/web/test_driver.h"
#include "tables/u_classe_Bs_bolsa.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Bolsas = 100000;
constexpr int Rodadas = 3;

void Gera(shelltest::BancosDeTeste &bancos)
{
    fb::executeScript(
        bancos.saude.connection(),
        QStringLiteral(
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
            "  WHILE (I < %1) DO BEGIN\n"
            "    INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, INICIAIS_DOADOR, DT_COLETA, DT_VALIDADE, DT_ENTRADA,\n"
            "      VOLUME, CD_ABORH, CD_TIPO_COMPONENTE, FLG_STATUS)\n"
            "    VALUES ('BENCH' || LPAD(:I, 9, '0'), 1 + MOD(:I, 2), 'X.Y.', DATE '2026-01-01',\n"
            "      DATEADD(MOD(:I, 365) DAY TO DATE '2027-01-01'), DATE '2026-01-02', 250 + MOD(:I, 100),\n"
            "      DECODE(MOD(:I, 4), 0, 'O+', 1, 'A+', 2, 'B-', 'AB+'), IIF(MOD(:I, 3) = 0, 'PFC', 'CH'), 'E');\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n")
            .arg(Bolsas));
}

// The rows of an open statement, as a pipeline of the same field names.
std::unique_ptr<report::MemoryPipeline> EmMemoria(data::QueryDataSet &q)
{
    QStringList nomes;
    for (const data::Field *f : q.fields())
        nomes << f->fieldName();
    auto p = std::make_unique<report::MemoryPipeline>(nomes);
    for (q.first(); !q.eof(); q.next()) {
        QVariantList linha;
        for (const data::Field *f : q.fields())
            linha << (f->isNull()                                     ? QVariant()
                          : f->dataType() == data::FieldType::Numeric ? QVariant(f->asFloat())
                                                                      : f->value());
        p->append(linha);
    }
    return p;
}

int Paginas(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(-1);
    for (const QString &linha : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (linha.startsWith(QLatin1String("Pages:")))
            return linha.mid(6).trimmed().toInt();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    bancada::Bancada bancada(argc, argv);
    shelltest::BancosDeTeste &bancos = bancada.bancos;
    const TConfigModulo &config = bancada.config;
    const double geracao = bancada::Segundos([&] { Gera(bancos); });
    std::printf("%d bags in stock generated in %.1f s\n", Bolsas, geracao);
    std::fflush(stdout);

    const std::unique_ptr<web::TestDriver> sessao = shelltest::SessaoDeBancada(config);
    web::TestDriver &user = *sessao;
    data::Database referencia(bancos.saude.params());
    referencia.connect();
    QTemporaryDir pasta;

    double melhorTela = 1e300, melhorDireto = 1e300;
    int paginasTela = 0, paginasDireto = 0;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        // The screen, from "Imprimir" to the viewer.
        user.run([] { MostraTelaModal(QStringLiteral("TfrmRel_Bolsas_Estoque"), 0, QString()); });
        if (user.topForm() != u"frmRel_Bolsas_Estoque")
            qFatal("the stock report did not show");
        user.type(QStringLiteral("edData1"), QString());
        QElapsedTimer t;
        t.start();
        if (!user.click(QStringLiteral("btnImprimir")) || user.topForm() != u"frmImpressao")
            qFatal("the stock report printed nothing: %s", qPrintable(user.messages().join(QLatin1Char('\n'))));
        melhorTela = std::min(melhorTela, Ms(t));
        QString arquivo;
        user.run([&] { arquivo = user.session()->cacheFolder(); });
        user.click(QStringLiteral("frmImpressao.btnSair"));
        user.click(QStringLiteral("btnCancelar"));
        if (rodada == 0) {
            QFileInfo ultimo;
            for (const QFileInfo &f : QDir(arquivo).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
                if (!ultimo.exists())
                    ultimo = f;
            paginasTela = Paginas(ultimo.filePath());
        }

        // The statements alone, then the engine on their rows in memory.
        const QString condicoes = QStringLiteral(" WHERE (B.FLG_STATUS = 'E')");
        QElapsedTimer d;
        d.start();
        data::QueryDataSet rel(&referencia), abo(&referencia), compo(&referencia);
        rel.setSQL(TBs_bolsa::Class().Get_SQL(0) + condicoes + QStringLiteral(" ORDER BY B.CD_BOLSA"));
        abo.setSQL(QStringLiteral("SELECT B.CD_ABORH, COUNT(B.CD_BOLSA) AS QTD FROM BS_BOLSA B") + condicoes +
                   QStringLiteral(" GROUP BY 1 ORDER BY 1"));
        compo.setSQL(QStringLiteral("SELECT B.CD_TIPO_COMPONENTE, COUNT(B.CD_BOLSA) AS QTD FROM BS_BOLSA B") +
                     condicoes + QStringLiteral(" GROUP BY 1 ORDER BY 1"));
        rel.open();
        abo.open();
        compo.open();
        auto ppRel = EmMemoria(rel);
        auto ppAbo = EmMemoria(abo);
        auto ppCompo = EmMemoria(compo);
        report::MemoryPipeline ppCabUni(
            {QStringLiteral("NOMEFANTASIA"), QStringLiteral("CAB1"), QStringLiteral("CAB2"), QStringLiteral("CAB3")});
        ppCabUni.append({QStringLiteral("HEMOCENTRO MUNICIPAL"), QStringLiteral("AV. ANCHIETA, 200 - CENTRO"),
                         QStringLiteral("CAMPINAS - SP"), QStringLiteral("(019)2116-0600")});
        report::PipelineRegistry pipelines;
        pipelines.add(QStringLiteral("ppRel"), *ppRel);
        pipelines.add(QStringLiteral("ppRelAbo"), *ppAbo);
        pipelines.add(QStringLiteral("ppRelCompo"), *ppCompo);
        pipelines.add(QStringLiteral("ppCabUni"), ppCabUni);
        RegistraModelosBS();
        report::Report motor;
        motor.loadLayoutFile(QStringLiteral(":/bloodbank/relatorios/rpt_bolsas_estoque.xml"));
        paginasDireto = motor.printToPdf(pipelines, pasta.filePath(QStringLiteral("motor.pdf"))).pageCount;
        melhorDireto = std::min(melhorDireto, Ms(d));
    }

    std::printf("stock report of %d bags: screen %d pages, engine %d pages\n", Bolsas, paginasTela, paginasDireto);
    std::printf("  screen (statements, summaries, layout lookup, PDF, viewer): %.2f s, %.1f pages/s\n",
                melhorTela / 1000, paginasTela / (melhorTela / 1000));
    std::printf("  bare statements + engine from memory: %.2f s, %.1f pages/s\n", melhorDireto / 1000,
                paginasDireto / (melhorDireto / 1000));
    std::printf("ratio: %.3f\n", melhorTela / melhorDireto);
    return 0;
}
