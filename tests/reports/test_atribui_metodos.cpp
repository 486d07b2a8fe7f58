// The report object of the session, and the re-saved template the layout manager stores: a
// template file loaded into the screen's report of the original's name, saved again in
// the working folder as NAME_NEW.RTM with the screen's hooks still on the report.

#include "impressao_fixture.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "platform/report/error.h"
#include "platform/report/template_xml.h"
#include "reports/ReportClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace impressaotest {
namespace {

// Calls the report object directly on the session's thread, without the layout manager, and looks
// at the file it saves and at the print that follows.
class AtribuiMetodos : public ImpressaoTest {
protected:
    // The template file a layout package gave back.
    QString ArquivoDeModelo(const QByteArray &conteudo)
    {
        // Uses the folder of the test's database rather than Pasta(), where the tests look for the
        // saved result. The file is flushed and closed when f goes out of scope, before the caller
        // uses the name.
        const QString arquivo = QDir(bancos->saude.dir()).filePath(QStringLiteral("pacote.rtm"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return arquivo;
    }
};

TEST_F(AtribuiMetodos, TheSessionsReportObjectWorksInItsCacheFolder)
{
    QString caminho, sessao;
    bool local = false;
    NaSessao([&] {
        // The type is checked before the static_cast that reads Path; the other tests of this
        // class rely on the same type without checking it.
        local = dynamic_cast<TReportClassLocal *>(uMM()->_REL.get()) != nullptr;
        caminho = local ? static_cast<TReportClassLocal &>(*uMM()->_REL).Path : QString();
        sessao = uMM()->CAM_SESSAO;
    });
    EXPECT_TRUE(local);
    EXPECT_EQ(caminho, sessao);
    // Canonical paths are compared because the two names may differ in a trailing separator or a
    // symbolic link and still mean one folder.
    EXPECT_EQ(QDir(caminho).canonicalPath(), QDir(Pasta()).canonicalPath());
}

TEST_F(AtribuiMetodos, TheTemplateIsSavedAgainAsTheReportsNewFileAndPrintsWithTheScreensHooks)
{
    LayoutArmazenado l;
    l.titulo = QStringLiteral("DO PACOTE");
    const QString modelo = ArquivoDeModelo(l.xml());
    QString novo, caminho;
    NaSessao([&] {
        auto &rel = static_cast<TReportClassLocal &>(*uMM()->_REL);
        caminho = rel.Path;
        novo = rel.Rel_AtribuiMetodosLayout(*Tela(), *Tela()->repLista, *Tela()->repLista, modelo);
    });
    // The name of the report, repLista, is put in upper case and joined straight to Path, so this
    // also needs Path to end in a separator.
    EXPECT_EQ(novo, caminho + QStringLiteral("REPLISTA_NEW.RTM"));
    ASSERT_TRUE(QFileInfo::exists(novo));
    // Read back with the engine's own reader: the title must be the one from the file given, not
    // the one from the screen's built-in template.
    const report::Template salvo = report::readTemplateFile(novo);
    ASSERT_NE(salvo.findComponent(QStringLiteral("lblTitulo")), nullptr);
    EXPECT_EQ(salvo.findComponent(QStringLiteral("lblTitulo"))->text, QStringLiteral("DO PACOTE"));

    // The report as it is now, printed: the package's template with the screen's hook.
    NaSessao([] {
        // Does by hand what btnImprimirClick does before a print, since this one goes straight to
        // the main module and would otherwise find no copied rows.
        dm()->cdsLista->setData(Tela()->cdsLista->data());
        uMM()->GerarRelatorioImpressao(QStringLiteral("pacote"), Tela()->repLista->Relatorio,
                                       Tela()->repLista->Pipelines);
    });
    ASSERT_EQ(user->topForm(), QStringLiteral("frmImpressao"));
    ASSERT_EQ(Pdfs().size(), 1);
    const QString texto = TextoPdf(QDir(Pasta()).filePath(Pdfs().first()));
    // The layout's label holds "-", so the login text can only come from the screen's hook having
    // survived the change of template.
    EXPECT_TRUE(texto.contains(QStringLiteral("DO PACOTE")) && texto.contains(QStringLiteral("Impresso por: recepcao")))
        << texto.toStdString();
}

TEST_F(AtribuiMetodos, AnOwnerWithoutAReportOfTheOriginalsNameAnswersEmpty)
{
    const QString modelo = ArquivoDeModelo(LayoutArmazenado().xml());
    // A value that is not empty, so the check below fails if the call never answered.
    QString novo = QStringLiteral("?");
    NaSessao([&] {
        TRelatorioTela outro;
        // The screen has no report called repOutro, so the lookup by the third argument's name
        // finds nothing and no file is written.
        outro.setName(QStringLiteral("repOutro"));
        novo = static_cast<TReportClassLocal &>(*uMM()->_REL)
                   .Rel_AtribuiMetodosLayout(*Tela(), *Tela()->repLista, outro, modelo);
    });
    EXPECT_TRUE(novo.isEmpty());
    EXPECT_TRUE(QDir(Pasta()).entryList({QStringLiteral("*_NEW.RTM")}, QDir::Files).isEmpty());
}

TEST_F(AtribuiMetodos, AnUnreadableTemplateFileReachesTheCaller)
{
    // The text is not XML, so reading it as a template fails.
    const QString modelo = ArquivoDeModelo("TPF0 não é um modelo");
    bool recusou = false;
    NaSessao([&] {
        try {
            static_cast<TReportClassLocal &>(*uMM()->_REL)
                .Rel_AtribuiMetodosLayout(*Tela(), *Tela()->repLista, *Tela()->repLista, modelo);
        } catch (const report::TemplateError &) {
            // Caught inside the lambda, on the session's thread, and carried out as a flag for the
            // test to check.
            recusou = true;
        }
    });
    EXPECT_TRUE(recusou);
    EXPECT_TRUE(QDir(Pasta()).entryList({QStringLiteral("*_NEW.RTM")}, QDir::Files).isEmpty());
}

} // namespace
} // namespace impressaotest
