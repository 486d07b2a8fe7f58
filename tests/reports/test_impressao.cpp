// The print road from a screen's button to the viewer: the PDF's name and folder, its
// paper, metadata and empty prints, the two ways of the viewer, and the two messages of a
// failed print. Each print runs in a session of the application with its real report object.

#include "impressao_fixture.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "reports/f_impressao.h"
#include "reports/u_config_relatorios.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace impressaotest {
namespace {

// The stamp "hhmmss.zzz" of a PDF's name.
QString Carimbo(const QString &arquivo)
{
    const QString base = QFileInfo(arquivo).completeBaseName();
    return base.mid(base.lastIndexOf(u'-') + 1);
}

TEST_F(ImpressaoTest, ThePdfTakesASafeStemOfThePrintNameAndTheTime)
{
    struct Caso {
        QString nome;
        QString radical;
    };
    const Caso casos[] = {
        {QStringLiteral("rpt_usuarios"), QStringLiteral("rpt_usuarios")},
        {QStringLiteral(".: Emissão de Ficha Cadastral"), QStringLiteral("_ Emissão de Ficha Cadastral")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("Bolsas..Estoque"), QStringLiteral("Bolsas.Estoque")},
        {QStringLiteral("<script>"), QStringLiteral("_script_")},
        {QString(), QStringLiteral("impressao")},
    };
    const QString pasta = QFileInfo(Pasta()).canonicalFilePath();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        NaSessao([&] { Tela()->NomeImpressao = caso.nome; });
        const QString pdf = Imprime();
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(QFileInfo(pdf).canonicalPath(), pasta);
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^%1-\\d{6}\\.\\d{3}\\.pdf$").arg(QRegularExpression::escape(caso.radical)))
                        .match(QFileInfo(pdf).fileName())
                        .hasMatch())
            << QFileInfo(pdf).fileName().toStdString();
    }
}

// Two prints of one name a few milliseconds apart: two files, told apart by the milliseconds.
TEST_F(ImpressaoTest, TwoPrintsOfOneNameGiveTwoFiles)
{
    const QString primeiro = Imprime();
    ASSERT_FALSE(primeiro.isEmpty());
    while (QTime::currentTime().toString(QStringLiteral("hhmmss.zzz")) == Carimbo(primeiro)) {}
    const QString segundo = Imprime();
    EXPECT_NE(primeiro, segundo);
    EXPECT_EQ(Pdfs(), (QStringList{QFileInfo(primeiro).fileName(), QFileInfo(segundo).fileName()}));
}

TEST_F(ImpressaoTest, ACustomPaperPrintsOnA4AndANamedPaperStays)
{
    const std::pair<const char *, const char *> casos[] = {{"Custom", "(A4)"}, {"A4", "(A4)"}, {"Letter", "(letter)"}};
    for (const auto &[papel, tamanho] : casos) {
        SCOPED_TRACE(papel);
        ApagaLayouts();
        LayoutArmazenado l;
        l.papel = QString::fromLatin1(papel);
        GravaLayout(QStringLiteral("LAY_PAPEL"), QStringLiteral("LIS_USUARIOS"), QStringLiteral("S"), l.xml());
        const QString pdf = Imprime();
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_TRUE(InfoPdf(pdf).value(QStringLiteral("Page size")).endsWith(QString::fromLatin1(tamanho)))
            << InfoPdf(pdf).value(QStringLiteral("Page size")).toStdString();
    }
}

// A layout that asks for nothing when there are no rows still gives a blank report, shown.
TEST_F(ImpressaoTest, AnEmptyPrintIsABlankReportInTheViewer)
{
    LayoutArmazenado l;
    l.titulo = QStringLiteral("NINGUÉM NA LISTA");
    l.semDados = QStringLiteral("nothing");
    GravaLayout(QStringLiteral("LAY_VAZIO"), QStringLiteral("LIS_USUARIOS"), QStringLiteral("S"), l.xml());
    NaSessao([] { Tela()->cdsLista->emptyDataSet(); });
    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("NINGUÉM NA LISTA"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("MARIA")));
    EXPECT_EQ(InfoPdf(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(user->messages().isEmpty());
}

TEST_F(ImpressaoTest, ThePdfCarriesTheAuthorOfTheSettingsAndItsTitle)
{
    const TConfigRelatorios antes = ConfigRelatorios();
    TConfigRelatorios config;
    config.AutorPdf = QStringLiteral("Hemocentro de Teste");
    DefineConfigRelatorios(config);
    const QString pdf = Imprime();
    DefineConfigRelatorios(antes);
    const QMap<QString, QString> info = InfoPdf(pdf);
    EXPECT_EQ(info.value(QStringLiteral("Author")), QStringLiteral("Hemocentro de Teste"));
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Impressão"));
}

// A print for the screen: the viewer, modal, shows the session's file in its frame; the
// footer reloads it; "Sair" closes it and the session frees it.
TEST_F(ImpressaoTest, TheViewerShowsThePdfUntilSair)
{
    const int abaixo = user->modalDepth();
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmImpressao"));
    EXPECT_EQ(user->modalDepth(), abaixo + 1);
    EXPECT_EQ(user->text(QStringLiteral("frmImpressao")), QStringLiteral("Visualizar Relatório"));
    QString arquivo;
    qint64 tag = -1;
    NaSessao([&] {
        arquivo = frmImpressao()->Arquivo;
        tag = frmImpressao()->tag();
    });
    EXPECT_EQ(tag, 0);
    const QJsonObject frame = user->properties(QStringLiteral("fmeRelatorio"));
    EXPECT_TRUE(frame.value("visible").toBool());
    EXPECT_EQ(
        frame.value("url").toString(),
        QStringLiteral("/cache/%1/%2")
            .arg(user->session()->id(), QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(arquivo).fileName()))));
    EXPECT_EQ(frame.value("print").toInt(), 0);
    for (const char *escondido : {"frmImpressao.btnImprimir", "btnFluxo"})
        EXPECT_FALSE(user->isVisible(QString::fromLatin1(escondido))) << escondido;

    const int recargas = frame.value("reload").toInt();
    ASSERT_TRUE(user->click(QStringLiteral("pnRodape")));
    EXPECT_EQ(user->properties(QStringLiteral("fmeRelatorio")).value("reload").toInt(), recargas + 1);

    ASSERT_TRUE(user->click(QStringLiteral("frmImpressao.btnSair")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmListaTeste"));
    EXPECT_FALSE(user->openForms().contains(QStringLiteral("frmImpressao")));
    QString arquivoDaSessao = QStringLiteral("?");
    NaSessao([&] { arquivoDaSessao = frmImpressao()->Arquivo; }); // a new instance: the old one went
    EXPECT_TRUE(arquivoDaSessao.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

// A layout for the printer (any letter case): the viewer asks the browser to print and
// hides, staying open; the next direct print reuses it; a print for the screen replaces it.
TEST_F(ImpressaoTest, APrinterLayoutPrintsFromTheHiddenViewerThatStays)
{
    LayoutArmazenado l;
    l.dispositivo = QStringLiteral("printer");
    GravaLayout(QStringLiteral("LAY_IMPRESSORA"), QStringLiteral("LIS_USUARIOS"), QStringLiteral("S"), l.xml());
    const TfrmImpressao *visualizadores[2] = {};
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(user->click(QStringLiteral("frmListaTeste.btnImprimir")));
        EXPECT_TRUE(user->openForms().contains(QStringLiteral("frmImpressao")));
        EXPECT_FALSE(user->isVisible(QStringLiteral("frmImpressao")));
        EXPECT_EQ(user->properties(QStringLiteral("fmeRelatorio")).value("print").toInt(), vez);
        qint64 tag = -1;
        bool aberto = false;
        const report::Report *relatorio = nullptr;
        NaSessao([&] {
            visualizadores[vez - 1] = frmImpressao();
            tag = frmImpressao()->tag();
            aberto = frmImpressao()->isOpen();
            relatorio = frmImpressao()->Relatorio;
        });
        EXPECT_EQ(tag, 1);
        EXPECT_TRUE(aberto);
        // The screen's report is gone once the print returned: the viewer must not point at it.
        EXPECT_EQ(relatorio, nullptr);
        // The hidden viewer takes no clicks; the list screen still does.
        EXPECT_FALSE(user->click(QStringLiteral("frmImpressao.btnSair")));
    }
    EXPECT_EQ(visualizadores[0], visualizadores[1]);
    EXPECT_EQ(Pdfs().size(), 2);

    ApagaLayouts();
    ASSERT_TRUE(user->click(QStringLiteral("frmListaTeste.btnImprimir")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmImpressao"));
    EXPECT_TRUE(user->isVisible(QStringLiteral("frmImpressao")));
    EXPECT_EQ(user->openForms().count(QStringLiteral("frmImpressao")), 1);
    EXPECT_EQ(user->properties(QStringLiteral("fmeRelatorio")).value("print").toInt(), 0);
    ASSERT_TRUE(user->click(QStringLiteral("frmImpressao.btnSair")));
    EXPECT_FALSE(user->openForms().contains(QStringLiteral("frmImpressao")));
}

TEST_F(ImpressaoTest, AFailedPrintShowsItsMessageAndLeavesNoPdf)
{
    LayoutArmazenado l;
    l.pipelineDetalhe = QStringLiteral("ppNaoExiste");
    GravaLayout(QStringLiteral("LAY_QUEBRADO"), QStringLiteral("LIS_USUARIOS"), QStringLiteral("S"), l.xml());
    EXPECT_TRUE(Imprime().isEmpty());
    EXPECT_EQ(user->messages(),
              QStringList{QStringLiteral("Não foi possível gerar a impressão do documento!\n\n"
                                         "Erro: Pipeline de dados \"ppNaoExiste\" não encontrado.")});
    EXPECT_TRUE(Pdfs().isEmpty());
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmListaTeste"));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgLista")).size(), 3);
}

// The municipality's row is loaded by the print when it is closed, before the print's own
// guard: its failure is the main module's message. Once it loads, the print goes through.
TEST_F(ImpressaoTest, AFailureLoadingTheMunicipalityShowsTheMainModulesMessage)
{
    static bool falha = true;
    bool aberto = true;
    NaSessao([&] {
        dm()->cdsCliente->close();
        dm()->cdsCliente->events().beforeOpen.connect([](data::DataSet &) {
            if (falha)
                throw std::runtime_error("tabela de municípios indisponível");
        });
    });
    EXPECT_TRUE(Imprime().isEmpty());
    EXPECT_EQ(user->messages(), QStringList{QStringLiteral("Erro, Não foi possível gerar a impressão do documento")});
    EXPECT_TRUE(Pdfs().isEmpty());
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));

    falha = false;
    const QString pdf = Imprime();
    ASSERT_FALSE(pdf.isEmpty());
    NaSessao([&] { aberto = dm()->cdsCliente->isActive(); });
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("PREFEITURA MUNICIPAL DE CAMPINAS")));
}

} // namespace
} // namespace impressaotest
