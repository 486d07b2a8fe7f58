// Layout packages through the manager: "Salvar em Arquivo" writes the report's template,
// its header, its pipeline list and one data file per dataset (no secret, rows capped)
// into a password-protected archive the browser downloads; "Carregar de Arquivo" takes a
// package in only when it extracts safely, names this report and origin and holds a
// template the engine reads, and stores nothing otherwise.

#include "gerenciador_fixture.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_pipeline_sem_segredos.h"
#include "platform/data/clientdataset.h"
#include "platform/data/xmlpacket.h"
#include "platform/report/template_xml.h"
#include "reports/ReportClass.h"
#include "reports/u_compactacao.h"
#include "reports/u_dados_pacote.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace impressaotest {
namespace {

// Drives the manager as a user would, through menu clicks, dialog answers and uploads, and judges
// the outcome from the session folder, the stored rows and what was sent to the page.
// SalvaEmArquivo and Carrega both need a manager already opened with Abre().
class Pacotes : public GerenciadorTest {
protected:
    // The packages the session wrote, by name.
    QStringList Escritos() const
    {
        // The pattern asks for the "Report-" prefix, so the name Carrega uploads under, layout.7z,
        // would not count as a written package.
        return QDir(Pasta()).entryList({QStringLiteral("Report-*.7z")}, QDir::Files, QDir::Name);
    }
    // "Salvar em Arquivo" on the open manager; the package written (empty when none).
    QString SalvaEmArquivo()
    {
        // The package name is not known beforehand, so it is found by comparing the folder before
        // and after the click.
        const QStringList antes = Escritos();
        EXPECT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("SalvaremArquivo1")));
        const QStringList depois = Escritos();
        // Exactly one new file must appear. A save that fails, or one that reuses an existing
        // name, leaves the count unchanged and returns the empty string that callers test for.
        if (depois.size() != antes.size() + 1)
            return {};
        for (const QString &nome : depois)
            if (!antes.contains(nome))
                return QDir(Pasta()).filePath(nome);
        return {};
    }
    // "Carregar de Arquivo" on the open manager with these bytes; with rows, `escolha` answers
    // the dialog ("Substituir", "Novo").
    void Carrega(const QByteArray &pacote, const QString &escolha = {})
    {
        // ASSERT_TRUE returns from this helper alone, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on after a failed upload.
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmOpcoes"), QStringLiteral("CarregardeArquivo1")));
        // The choice between replacing and adding is answered before the file is sent. An empty
        // `escolha` skips this step, for a manager that shows no such dialog.
        if (!escolha.isEmpty()) {
            ASSERT_TRUE(user->answer(escolha));
        }
        ASSERT_TRUE(user->upload(QStringLiteral("UniUpload"), QStringLiteral("layout.7z"), pacote));
    }
    static QByteArray Le(const QString &arquivo)
    {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The package with one entry renamed inside the archive; 7zz reads the password on its
    // input twice (to open the archive and to write it again).
    QByteArray Renomeado(const QByteArray &pacote, const QString &de, const QString &para)
    {
        // The rename is done on a copy in the test's own folder, truncated on each call, so the
        // bytes passed in stay as they were.
        const QString arquivo = QDir(PastaDoTeste()).filePath(QStringLiteral("renomeado.7z"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(pacote);
        // Closing flushes the buffered bytes to disk; 7zz must find a complete archive when it
        // starts.
        f.close();
        QProcess p;
        // "rn" takes pairs of old and new entry names, "-p" without a value makes 7zz ask for the
        // password, and "--" ends the switches so that what follows is read as names.
        p.start(QStringLiteral("/usr/bin/7zz"), {"rn", "-t7z", "-p", "--", arquivo, de, para});
        p.write((Config().SenhaPacote + u'\n' + Config().SenhaPacote + u'\n').toUtf8());
        // End of input keeps 7zz from waiting for more answers if it prompts again.
        p.closeWriteChannel();
        // Waits at most 60 seconds. The exit code is read only after the process has finished, and
        // the output is printed when the check fails.
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAll().toStdString();
        return Le(arquivo);
    }
    // The action and the file name must be in the same batch; a download of one file and a mention
    // of another in a different batch do not count. The folder part of the path is dropped before
    // the search.
    bool DownloadEnviado(const QString &pacote) const
    {
        for (const QByteArray &lote : user->sentToPage())
            if (lote.contains("\"download\"") && lote.contains(QFileInfo(pacote).fileName().toUtf8()))
                return true;
        return false;
    }
};

// Rows of a data packet file as "A|B|...", values in field order; fields in `campos`.
QStringList LinhasDoPacote(const QString &arquivo, QStringList *campos = nullptr)
{
    data::ClientDataSet cds;
    cds.setData(data::loadXmlPacket(arquivo));
    // Names are taken from the field definitions, before any row is read, so a packet without rows
    // still reports its fields. They are appended, so a caller that reuses the list must clear it
    // first.
    if (campos)
        for (const data::Field *f : cds.fields())
            campos->append(f->fieldName());
    QStringList linhas;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList valores;
        for (const data::Field *f : cds.fields())
            valores << f->asString();
        // Empty values keep their place: a row whose last two of five fields are blank reads
        // "PPRESUMO|ppResumo|CDSRESUMO||".
        linhas << valores.join(u'|');
    }
    return linhas;
}

// The list screen's report reads two pipelines over one dataset (ppResumo, ppTotais), a
// dataset whose fields the screen made by code (ppCampos), the session's list copy, logo
// and municipality header (twice, under both its names).
const QByteArray ModeloCompleto = R"(<?xml version="1.0" encoding="UTF-8"?>
<bsreport version="1" name="repLista" mainPipeline="ppLista" deviceType="Screen">
  <page paper="A4" left="10" top="10" right="10" bottom="10"/>
  <band kind="pageHeader" height="30">
    <label name="lblTitulo" left="0" top="0" width="110" height="6">PACOTE COMPLETO</label>
    <dataImage name="imgBrasao" left="150" top="0" width="20" height="20" pipeline="ppLogo" field="BRASAO"/>
    <dataText name="txtMunicipio" left="0" top="8" width="100" height="5" pipeline="CabMunicipio" field="CLIENTE"/>
    <dataText name="txtMunicipio2" left="0" top="14" width="100" height="5" pipeline="ppCabMun" field="CLIENTE"/>
    <dataText name="txtCampos" left="0" top="20" width="100" height="5" pipeline="ppCampos" field="DESCRICAO"/>
  </band>
  <band kind="detail" height="6">
    <dataText name="txtNome" left="0" top="0" width="120" height="5" field="NOMECOMPLETO"/>
  </band>
  <band kind="summary" height="12">
    <dataText name="txtTotal" left="0" top="0" width="40" height="5" pipeline="ppResumo" field="TOTAL"/>
    <dataText name="txtTotal2" left="0" top="6" width="40" height="5" pipeline="ppTotais" field="TOTAL"/>
  </band>
</bsreport>
)";

// ModeloCompleto uses seven pipelines over five datasets. Five data files plus the header, the
// pipeline list and the template make the eight files expected below, which shows that a shared
// dataset is written once.
TEST_F(Pacotes, APackageCarriesEachDatasetOnceWithoutSecretsAndReadsBack)
{
    TConfigLayout config = Config();
    // The cap is set before the save and kept below the number of users, which the ASSERT_GT after
    // the session block confirms; with two users or fewer the cap would prove nothing.
    config.MaxLinhasDados = 2;
    DefineConfigLayout(config);
    ASSERT_FALSE(Imprime().isEmpty()); // fills the session's list copy with every user
    int usuarios = 0, logos = 0;
    NaSessao([&] {
        TRelatorioTela &rel = *Tela()->repLista;
        // Gives cdsResumo a second pipeline beside ppResumo, the case in which one data file has
        // to serve two names.
        rel.AdicionaPipeline(QStringLiteral("ppTotais"), *Tela()->cdsResumo);
        auto *campos = Tela()->create<data::ClientDataSet>(QStringLiteral("cdsCampos"));
        // The object name (cdsCamposCODIGO) differs from the field name (CODIGO) on purpose of the
        // later check: the package must list CODIGO and DESCRICAO.
        campos->addField(QStringLiteral("CODIGO"), data::FieldType::Integer)
            ->setName(QStringLiteral("cdsCamposCODIGO"));
        campos->addField(QStringLiteral("DESCRICAO"), data::FieldType::String, 30)
            ->setName(QStringLiteral("cdsCamposDESCRICAO"));
        // The dataset is built from the fields added above, so this comes after them and before
        // the first row.
        campos->createDataSet();
        // The row makes the later check meaningful: the packet for cdsCampos must come out empty
        // although the dataset is not.
        campos->appendRecord({1, QStringLiteral("SO A DEFINICAO VAI")});
        rel.AdicionaPipeline(QStringLiteral("ppCampos"), *campos);
        // The template refers to ppTotais and ppCampos, both registered just above.
        rel.Relatorio.loadLayoutBlob(ModeloCompleto);
        usuarios = dm()->cdsLista->recordCount();
        logos = dm()->cdsLogo->recordCount();
    });
    ASSERT_GT(usuarios, 2);

    ASSERT_NO_FATAL_FAILURE(Abre());
    const QString pacote = SalvaEmArquivo();
    ASSERT_FALSE(pacote.isEmpty()) << user->messages().join(u'\n').toStdString();
    // Six digits, a dot and three digits, as in Report-123456.789.7z.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Report-\\d{6}\\.\\d{3}\\.7z$"))
                    .match(QFileInfo(pacote).fileName())
                    .hasMatch());
    EXPECT_TRUE(DownloadEnviado(pacote));
    EXPECT_TRUE(PastasDeExtracao().isEmpty()) << "the parts do not stay";
    // Not readable without the password.
    TConfigLayout outra = Config();
    // The copy differs from the working settings in the password alone, so a failed extraction can
    // be put down to it.
    outra.SenhaPacote = QStringLiteral("outrasenhaqual");
    EXPECT_FALSE(Descompactar7z(pacote, QDir(PastaDoTeste()).filePath(QStringLiteral("sem_senha")), true, outra));

    const QString pasta = Extrai(pacote);
    ASSERT_FALSE(pasta.isEmpty());
    const QDir dir(pasta);
    const QStringList arquivos = dir.entryList(QDir::Files);
    // Compared as sets: order does not matter, but a missing file or an extra one fails.
    EXPECT_EQ(QSet<QString>(arquivos.begin(), arquivos.end()),
              (QSet<QString>{"CABREL.XML", "REPLISTAPIPE.XML", "CDSRESUMO.XML", "CDSCAMPOS.XML", "CDSLISTA.XML",
                             "CDSLOGO.XML", "CDSCLIENTE.XML", "REPLISTA.RTM"}));

    // The list had no layouts: the header names the owner screen.
    EXPECT_EQ(LinhasDoPacote(dir.filePath("CABREL.XML")), QStringList{"frmListaTeste|repLista|Usuários"});
    // Each row holds the pipeline name in capitals, its own spelling, the data file it reads, and
    // two owner columns. Those are dm and TDATAMODULE for cdsLista and cdsLogo, reached through
    // dm(), and blank for the datasets taken from the screen.
    const QStringList lista = LinhasDoPacote(dir.filePath("REPLISTAPIPE.XML"));
    EXPECT_EQ(
        QSet<QString>(lista.begin(), lista.end()),
        (QSet<QString>{"PPRESUMO|ppResumo|CDSRESUMO||", "PPTOTAIS|ppTotais|CDSRESUMO||",
                       "PPCAMPOS|ppCampos|CDSCAMPOS||", "PPLISTA|ppLista|CDSLISTA|dm|TDATAMODULE",
                       "PPLOGO|ppLogo|CDSLOGO|dm|TDATAMODULE", "CABMUNICIPIO|CabMunicipio|CDSCLIENTE|dm|TDATAMODULE",
                       "PPCABMUN|ppCabMun|CDSCLIENTE|dm|TDATAMODULE"}));
    // A set hides repeated rows, so the count is checked as well.
    EXPECT_EQ(lista.size(), 7);

    QStringList campos;
    EXPECT_TRUE(LinhasDoPacote(dir.filePath("CDSCAMPOS.XML"), &campos).isEmpty()) << "definitions only";
    EXPECT_EQ(campos, (QStringList{"CODIGO", "DESCRICAO"}));
    EXPECT_EQ(LinhasDoPacote(dir.filePath("CDSRESUMO.XML")).size(), 1);
    EXPECT_EQ(LinhasDoPacote(dir.filePath("CDSLISTA.XML")).size(), 2) << "rows capped by the settings";
    // The number of logos depends on the data, so the expectation follows the cap: 1 logo gives 1
    // row, 5 give 2.
    EXPECT_EQ(LinhasDoPacote(dir.filePath("CDSLOGO.XML")).size(), std::min(logos, 2));
    campos.clear();
    EXPECT_EQ(LinhasDoPacote(dir.filePath("CDSCLIENTE.XML"), &campos).size(), 1);
    EXPECT_TRUE(campos.contains(QStringLiteral("CLIENTE"))) << campos.join(u',').toStdString();
    // Takes in the header and the pipeline list as well as the data files.
    for (const QString &arquivo : dir.entryList({QStringLiteral("*.XML")}, QDir::Files)) {
        QStringList nomes;
        LinhasDoPacote(dir.filePath(arquivo), &nomes);
        for (const QString &nome : nomes)
            EXPECT_FALSE(TPipelineSemSegredos::Secreta(nome)) << arquivo.toStdString() << " " << nome.toStdString();
        // A fixed list beside the filter's own rule: if Secreta stopped recognising one of these
        // names, the check above would pass and this one would still fail.
        for (const char *secreta :
             {"SENHA", "CNS_USUARIO", "CNS_SENHA", "CR_ARQUIVO", "CR_SENHA", "CR_ID", "CR_CPF_CNPJ"})
            EXPECT_FALSE(nomes.contains(QLatin1String(secreta), Qt::CaseInsensitive)) << arquivo.toStdString();
    }
    const report::Template modelo = report::readTemplateFile(dir.filePath("REPLISTA.RTM"));
    ASSERT_NE(modelo.findComponent(QStringLiteral("txtTotal2")), nullptr);
    EXPECT_EQ(modelo.findComponent(QStringLiteral("lblTitulo"))->text, QStringLiteral("PACOTE COMPLETO"));

    // Read back by the report object: the template, and the package's rows under its pipelines.
    QString lido, esperado;
    // No record count can be -1, so if the session block returns early because no TDadosPacote was
    // found, the checks below fail instead of passing by chance.
    int linhasResumo = -1;
    QString nomeUsuario;
    bool mesmoConjunto = false;
    NaSessao([&] {
        auto &rel = static_cast<TReportClassLocal &>(*uMM()->_REL);
        lido = rel.Rel_CarregarLayoutArquivo(*Tela(), pacote, QStringLiteral("N"));
        esperado = rel.Path + QStringLiteral("TEMPREL/REPLISTA.RTM");
        auto *dados = Tela()->find<TDadosPacote>(TDadosPacote::Nome);
        if (!dados)
            return;
        linhasResumo = dados->Dados(QStringLiteral("CDSRESUMO"))->recordCount();
        // Asked for in capitals, the name must come back in the spelling the report uses,
        // ppTotais.
        nomeUsuario = dados->NomeUsuario(QStringLiteral("PPTOTAIS"));
        mesmoConjunto =
            dados->Pipelines.find(QStringLiteral("ppResumo")) && dados->Pipelines.find(QStringLiteral("PPTOTAIS"));
    });
    EXPECT_EQ(lido, esperado);
    // Reads the file at the returned path, so a correct path without the template behind it fails.
    EXPECT_EQ(report::readTemplateFile(lido).findComponent(QStringLiteral("txtTotal2")) != nullptr, true);
    EXPECT_EQ(linhasResumo, 1);
    EXPECT_EQ(nomeUsuario, QStringLiteral("ppTotais"));
    EXPECT_TRUE(mesmoConjunto);
}

// Follows one title, DA LINHA, from the stored layout into the package and back into a second
// stored layout. With a layout stored, the header names the origin LIS_USUARIOS, where the
// previous test, with none, expects frmListaTeste.
TEST_F(Pacotes, WithRowsThePackageIsTheSelectedLayoutUnderItsOriginAndComesBackAsANewLayout)
{
    LayoutArmazenado l;
    l.titulo = QStringLiteral("DA LINHA");
    GravaLayoutDescrito(QStringLiteral("P1"), QStringLiteral("PRINCIPAL"), QStringLiteral("S"), l.xml());
    ASSERT_NO_FATAL_FAILURE(Abre());
    const QString pacote = SalvaEmArquivo();
    ASSERT_FALSE(pacote.isEmpty());
    const QString pasta = Extrai(pacote);
    ASSERT_FALSE(pasta.isEmpty());
    EXPECT_EQ(LinhasDoPacote(QDir(pasta).filePath("CABREL.XML")), QStringList{"LIS_USUARIOS|repLista|Usuários"});
    EXPECT_EQ(report::readTemplateFile(QDir(pasta).filePath("REPLISTA.RTM")).findComponent("lblTitulo")->text,
              QStringLiteral("DA LINHA"));

    // Uploaded back as a new layout: stored as the engine wrote it, not a default.
    ASSERT_NO_FATAL_FAILURE(Carrega(Le(pacote), QStringLiteral("Novo")));
    ASSERT_TRUE(Responde(QStringLiteral("Devolvido")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Modelo importado com Sucesso!!!"));
    const QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), 2);
    // The key is generated, so just the end of the row is compared. The typed name is stored in
    // capitals, and the new layout carries N although the one it came from was stored with S.
    EXPECT_TRUE(linhas.at(0).endsWith(QStringLiteral("|DEVOLVIDO|LIS_USUARIOS|N")));
    // The first "|" section is the key: "R1|SUBSTITUIDO|LIS_USUARIOS|S" would give R1.
    const QByteArray guardado = LayoutDe(linhas.at(0).section(u'|', 0, 0));
    EXPECT_EQ(report::readTemplateBlob(guardado).findComponent("lblTitulo")->text, QStringLiteral("DA LINHA"));
    EXPECT_TRUE(PastasDeExtracao().isEmpty());
}

TEST_F(Pacotes, FailedArchiveShowsAnErrorAndSendsNothing)
{
    TConfigLayout config = Config();
    // A program path that does not exist makes the archiving step fail while the rest of the save
    // can run.
    config.Programa7z = QStringLiteral("/nao/existe/7zz");
    DefineConfigLayout(config);
    ASSERT_NO_FATAL_FAILURE(Abre());
    EXPECT_TRUE(SalvaEmArquivo().isEmpty());
    EXPECT_EQ(user->lastMessage(),
              QStringLiteral("Não foi possível gerar o pacote do layout. Procure o administrador do sistema."));
    // Looks for a download of any name, since there is no package whose name DownloadEnviado could
    // search for.
    for (const QByteArray &lote : user->sentToPage())
        EXPECT_FALSE(lote.contains("\"download\""));
    EXPECT_TRUE(PastasDeExtracao().isEmpty());
}

TEST_F(Pacotes, RefusedUploadsStoreNothingAndLeaveNothingBehind)
{
    // Each of these five contents changes one thing from the default package, which ties a refusal
    // to that one difference.
    ConteudoPacote outroRelatorio;
    outroRelatorio.reportName = QStringLiteral("repOutro");
    ConteudoPacote outraOrigem;
    outraOrigem.formName = QStringLiteral("BS_ETQ");
    ConteudoPacote outraSenha;
    outraSenha.senha = QStringLiteral("senhaerradaxyz");
    ConteudoPacote semCabecalho;
    semCabecalho.comCabecalho = false;
    ConteudoPacote outroMotor;
    // The explicit length counts 4 + 1 + 9 + 1 + 8 = 23 bytes and the literal's closing zero, 24
    // in all.
    outroMotor.modelo = QByteArray("TPF0\x09TppReport\x07ppReport", 24);
    // `mensagem` is the text expected when the answer is "Novo"; the loop adjusts it for the one
    // case where "Substituir" differs.
    struct Caso {
        const char *oque;
        QByteArray pacote;
        const char *mensagem;
    };
    // Two messages differ by a single "o": "importar o modelo" is expected when the archive cannot
    // be taken in, "importar modelo" when it opens but lacks a header or a readable template. The
    // comparison in the loop depends on the exact text.
    const Caso casos[] = {
        {"another report", Pacote(outroRelatorio), "Layout não pertence a este Relatório!!!"},
        {"another origin", Pacote(outraOrigem), "Layout não pertence a este Relatório!!!"},
        {"wrong password", Pacote(outraSenha), "Erro ao importar o modelo!!!"},
        {"not an archive", QByteArray("isto não é um pacote"), "Erro ao importar o modelo!!!"},
        {"an entry outside its folder", Renomeado(Pacote({}), "REPLISTA.RTM", "../REPLISTA.RTM"),
         "Erro ao importar o modelo!!!"},
        {"no header", Pacote(semCabecalho), "Erro ao importar modelo!!!"},
        {"a template our engine does not read", Pacote(outroMotor), "Erro ao importar modelo!!!"},
    };
    // Gives "Substituir" a layout to replace, and gives the checks something that must stay
    // unchanged.
    GravaLayoutDescrito(QStringLiteral("F1"), QStringLiteral("FICA"), QStringLiteral("S"));
    const QStringList antes = Linhas();
    const QByteArray layoutAntes = LayoutDe(QStringLiteral("F1"));
    ASSERT_NO_FATAL_FAILURE(Abre());
    // Seven cases with two answers each make 14 uploads through one open manager, so a refusal
    // must also leave it ready for the next upload.
    for (const Caso &c : casos) {
        for (const char *escolha : {"Novo", "Substituir"}) {
            SCOPED_TRACE(std::string(c.oque) + " / " + escolha);
            ASSERT_NO_FATAL_FAILURE(Carrega(c.pacote, QString::fromLatin1(escolha)));
            const QString mensagem = QString::fromUtf8(c.mensagem);
            // Of the 14 combinations, one expects "Erro ao carregar o modelo!!!": "Substituir"
            // with the template the engine does not read. The std::string conversions make these
            // comparisons look at the text; two plain char pointers would compare addresses.
            EXPECT_EQ(user->lastMessage(),
                      escolha == std::string("Substituir") && mensagem == u"Erro ao importar modelo!!!" &&
                              std::string(c.oque) != "no header"
                          ? QStringLiteral("Erro ao carregar o modelo!!!")
                          : mensagem);
            // The message has to be dismissed before the manager is on top again and the next
            // round can click its menu.
            ASSERT_TRUE(user->answer(QStringLiteral("OK")));
            EXPECT_EQ(user->topForm(), QStringLiteral("frmRelatorios"));
            EXPECT_EQ(Linhas(), antes);
            EXPECT_EQ(LayoutDe(QStringLiteral("F1")), layoutAntes);
            EXPECT_TRUE(PastasDeExtracao().isEmpty());
            // The renamed entry would land one level above the session folder if its path were
            // followed.
            EXPECT_FALSE(QFileInfo::exists(QDir(Pasta()).filePath(QStringLiteral("../REPLISTA.RTM"))));
            EXPECT_TRUE(QDir(Pasta()).entryList({QStringLiteral("*.7z")}, QDir::Files).isEmpty())
                << "the upload is removed";
        }
    }
}

// Takes both accepted routes in turn, replacing and then adding, and ends with a cancelled add.
// Three different titles show which template ended up stored.
TEST_F(Pacotes, AcceptedUploadsAddUnderTheOwnersNameOrReplaceKeepingKeyOriginAndMark)
{
    LayoutArmazenado antes, depois, novo;
    antes.titulo = QStringLiteral("ANTES");
    depois.titulo = QStringLiteral("DEPOIS");
    novo.titulo = QStringLiteral("NOVO DO PACOTE");
    GravaLayoutDescrito(QStringLiteral("R1"), QStringLiteral("SUBSTITUIDO"), QStringLiteral("S"), antes.xml());
    ASSERT_NO_FATAL_FAILURE(Abre());

    ConteudoPacote substituto;
    substituto.modelo = depois.xml();
    ASSERT_NO_FATAL_FAILURE(Carrega(Pacote(substituto), QStringLiteral("Substituir")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Layout importado com sucesso!!!"));
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    // Key, name, origin and mark are the ones R1 was stored with; the template checked next is
    // what changed.
    EXPECT_EQ(Linhas(), QStringList{"R1|SUBSTITUIDO|LIS_USUARIOS|S"});
    EXPECT_EQ(report::readTemplateBlob(LayoutDe(QStringLiteral("R1"))).findComponent("lblTitulo")->text,
              QStringLiteral("DEPOIS"));

    // Written while the origin had no layout: the header names the owner screen, any case.
    ConteudoPacote doDono;
    doDono.formName = QStringLiteral("FRMLISTATESTE");
    doDono.reportName = QStringLiteral("REPLISTA");
    doDono.modelo = novo.xml();
    ASSERT_NO_FATAL_FAILURE(Carrega(Pacote(doDono), QStringLiteral("Novo")));
    ASSERT_TRUE(Responde(QStringLiteral("do dono")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Modelo importado com Sucesso!!!"));
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    const QStringList linhas = Linhas();
    ASSERT_EQ(linhas.size(), 2);
    // The row gets the origin LIS_USUARIOS, not the screen name that the package's header carried.
    EXPECT_TRUE(linhas.at(0).endsWith(QStringLiteral("|DO DONO|LIS_USUARIOS|N")));

    // A name prompt left without a name stores nothing.
    ASSERT_NO_FATAL_FAILURE(Carrega(Pacote(doDono), QStringLiteral("Novo")));
    // The same package was accepted just before, so the cancelled prompt is the one reason left
    // for nothing being stored.
    ASSERT_TRUE(user->answer(QStringLiteral("Cancelar")));
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Operação cancelada pelo usuário!!!"));
    EXPECT_EQ(Linhas(), linhas);
}

} // namespace
} // namespace impressaotest
