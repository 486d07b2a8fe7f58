// A report program's result as the user meets it: the main data module fetches the row,
// the application's result viewer shows the file and saves it as it is or converted by
// the fake converter (fakes/), and the layout chooser picks among an origin's default
// layouts. A real session on the embedded databases.

#include "reports/UnitImpressao.h"
#include "reports/clSrvReports.h"
#include "tests/reports/programas_falsos.h"
#include "tests/shell/shell_fixture.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "platform/firebird/statement.h"
#include "platform/web/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using testsupport::ProgramasFalsos;

namespace {

const QByteArray Pdf = QByteArray("%PDF-1.4\n") + QByteArray(500, 'x') + QByteArray("\n%%EOF\n");

struct Enviado {
    QString op, url, name;
    bool operator==(const Enviado &) const = default;
};
void PrintTo(const Enviado &e, std::ostream *saida)
{
    *saida << e.op.toStdString() << " " << e.url.toStdString() << " " << e.name.toStdString();
}

class ResultadoPrograma : public shelltest::SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        programas = std::make_unique<ProgramasFalsos>();
        IniciaRecepcao();
        ASSERT_FALSE(user->ended());
    }
    void TearDown() override
    {
        SessaoTest::TearDown();
        programas.reset();
    }

    // The report program's row for this session's user, with a PDF named `nome`, shown.
    void MostraResultado(const QString &nome)
    {
        ExecutaRelatorios(
            QStringLiteral("INSERT INTO REPORTS (ID_RPT, COD_EMP_RPT, CHAVE_RPT, LOGIN_RPT, PROTOCOLO_RPT, "
                           "RELATORIO_RPT, ARQUIVO_RPT) VALUES (1, 1, 'dmr_ficha_cadastral', 'recepcao', "
                           "'P1', :ARQUIVO, :NOME)"),
            {{"ARQUIVO", Pdf}, {"NOME", nome}});
        NaSessao([] { dm()->MostraSRVRelatorio({}, {}, QStringLiteral("recepcao"), QStringLiteral("P1")); });
        ASSERT_EQ(user->topForm(), QStringLiteral("UniFormImpressao"));
    }

    QString Pasta() const { return QDir(user->session()->cacheFolder()).canonicalPath(); }
    QString NaPasta(const QString &nome) const { return Pasta() + u'/' + nome; }
    QString Endereco(const QString &nome) const
    {
        return QStringLiteral("/cache/%1/%2").arg(user->session()->id(), nome);
    }

    // The downloads and windows the page was asked for since the last call.
    QList<Enviado> Enviados()
    {
        const QList<QByteArray> lotes = user->sentToPage();
        QList<Enviado> enviados;
        for (qsizetype i = m_lotesVistos; i < lotes.size(); ++i)
            for (const QJsonValue op : QJsonDocument::fromJson(lotes[i]).object().value("ops").toArray()) {
                const QString tipo = op["op"].toString();
                if (tipo == u"download" || tipo == u"open")
                    enviados.append({tipo, op["url"].toString(), op["name"].toString()});
            }
        m_lotesVistos = lotes.size();
        return enviados;
    }
    // The boxes shown since the last call, each closed with its "OK".
    QStringList NovasMensagens()
    {
        const QStringList todas = user->messages();
        const QStringList novas = todas.mid(m_mensagensVistas);
        m_mensagensVistas = todas.size();
        for (qsizetype i = 0; i < novas.size(); ++i)
            user->answer(QStringLiteral("OK"));
        return novas;
    }
    bool Salva(const QString &item) { return user->clickMenuItem(QStringLiteral("UniPopupMenu1"), item); }
    // The converter's last job, as it read it.
    QJsonObject UltimoTrabalho() const
    {
        QFile arquivo(programas->arquivo(QStringLiteral("ultimo-trabalho.json")));
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(arquivo.readAll()).array().at(0).toObject();
    }

    std::unique_ptr<ProgramasFalsos> programas;

private:
    qsizetype m_lotesVistos = 0;
    qsizetype m_mensagensVistas = 0;
};

const QString Falhou = QStringLiteral("Não foi possível converter o arquivo.");

// The whole road from the row to the saves: the frame shows the session's file; the PDF
// goes as "download.pdf"; a conversion replaces only the first ".pdf" of the name and
// names this session's user; leaving marks the row.
TEST_F(ResultadoPrograma, AResultShowsInTheViewerAndSavesAsItIsOrConverted)
{
    ASSERT_NO_FATAL_FAILURE(MostraResultado(QStringLiteral("ficha.pdf.pdf")));
    EXPECT_EQ(user->text(QStringLiteral("UniFormImpressao")), QStringLiteral("Visualizar Relatório"));
    EXPECT_EQ(user->properties(QStringLiteral("UniURLFrame1")).value("url").toString(),
              Endereco(QStringLiteral("ficha.pdf.pdf")));
    EXPECT_EQ(user->menuItems(QStringLiteral("UniPopupMenu1")),
              (QStringList{"Salvar para .PDF", "Salvar para .DOC", "Salvar para .XLS", "Salvar para .TXT",
                           "Salvar para .HTML"}));
    Enviados();

    ASSERT_TRUE(Salva(QStringLiteral("SalvarparaPDF1")));
    EXPECT_EQ(Enviados(), (QList<Enviado>{{"download", Endereco("ficha.pdf.pdf"), "download.pdf"}}));

    ASSERT_TRUE(Salva(QStringLiteral("SalvarparaDOC1")));
    EXPECT_EQ(Enviados(), (QList<Enviado>{{"download", Endereco("ficha.doc.pdf"), "download-ficha.doc.pdf"}}));
    const QJsonObject trabalho = UltimoTrabalho();
    EXPECT_EQ(trabalho["ArqOrigem"].toString(), NaPasta("ficha.pdf.pdf"));
    EXPECT_EQ(trabalho["ArqDestino"].toString(), NaPasta("ficha.doc.pdf"));
    EXPECT_EQ(trabalho["Tipo"].toString(), TclRep::getTipo(_torvix::DOC));
    EXPECT_EQ(trabalho["Sistema"].toString(), QStringLiteral("QVXWEB"));
    QString codigo;
    NaSessao([&] { codigo = uMM()->US_CODIGO; });
    EXPECT_EQ(trabalho["Usuario"].toString(), codigo);
    EXPECT_FALSE(codigo.isEmpty());
    EXPECT_TRUE(NovasMensagens().isEmpty());

    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    fb::Connection conexao(bancos->relatorios.params());
    fb::Statement st(conexao);
    st.prepare(QStringLiteral("SELECT VISUALIZOU_RPT FROM REPORTS WHERE ID_RPT = 1"));
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("S"));
}

// What the converter answers decides what is sent: only "OK" (any case, blanks around) with
// the file written; anything else sends nothing and says so.
TEST_F(ResultadoPrograma, OnlyAConversionTheConverterConfirmsIsSent)
{
    ASSERT_NO_FATAL_FAILURE(MostraResultado(QStringLiteral("r.pdf")));
    const struct {
        const char *resposta;
        bool grava;
        const char *item;
        bool enviado;
    } casos[] = {
        {"OK", true, "SalvarparaXLS1", true},
        {" ok\\r\\n", true, "SalvarparaDOC1", true},
        {"ERRO sem licença", true, "SalvarparaDOC1", false},
        {"", true, "SalvarparaXLS1", false},
        {"OK", false, "SalvarparaDOC1", false}, // answered OK but wrote nothing
        {"ERRO", true, "SalvarparaHTML1", false},
    };
    for (const auto &c : casos) {
        programas->conversor(QString::fromUtf8(c.resposta), {}, c.grava);
        Enviados();
        ASSERT_TRUE(Salva(QString::fromUtf8(c.item))) << c.resposta;
        EXPECT_EQ(Enviados().size(), c.enviado ? 1 : 0) << c.resposta << " " << c.item;
        EXPECT_EQ(NovasMensagens(), c.enviado ? QStringList{} : QStringList{Falhou}) << c.resposta << " " << c.item;
        EXPECT_EQ(user->topForm(), QStringLiteral("UniFormImpressao"));
    }
}

// A text copy is made once and serves the next saves; one that could not be made is never
// "sent".
TEST_F(ResultadoPrograma, ATextCopyIsConvertedOnceAndAFailedOneIsNotSent)
{
    ASSERT_NO_FATAL_FAILURE(MostraResultado(QStringLiteral("r.pdf")));
    programas->conversor(QStringLiteral("ERRO"), {}, false);
    ASSERT_TRUE(Salva(QStringLiteral("SalvarparaTXT1")));
    EXPECT_TRUE(Enviados().isEmpty());
    EXPECT_EQ(NovasMensagens(), QStringList{Falhou});

    programas->conversor(QStringLiteral("OK"));
    ASSERT_TRUE(Salva(QStringLiteral("SalvarparaTXT1")));
    const QList<Enviado> texto{{"download", Endereco("r.txt"), "download-r.txt"}};
    EXPECT_EQ(Enviados(), texto);
    QFile::remove(programas->arquivo(QStringLiteral("ultimo-trabalho.json")));
    ASSERT_TRUE(Salva(QStringLiteral("SalvarparaTXT1")));
    EXPECT_EQ(Enviados(), texto);
    EXPECT_TRUE(UltimoTrabalho().isEmpty()) << "converted again";
    EXPECT_TRUE(NovasMensagens().isEmpty());
}

// An HTML page goes alone, or packed with the folder of images the converter wrote
// beside it.
TEST_F(ResultadoPrograma, AnHtmlPageGoesAloneOrZippedWithItsImages)
{
    ASSERT_NO_FATAL_FAILURE(MostraResultado(QStringLiteral("r.pdf")));
    ASSERT_TRUE(Salva(QStringLiteral("SalvarparaHTML1")));
    EXPECT_EQ(Enviados(), (QList<Enviado>{{"download", Endereco("r.html"), "download-r.html"}}));

    ASSERT_TRUE(QDir().mkpath(NaPasta("r_images")));
    QFile imagem(NaPasta("r_images/1.png"));
    ASSERT_TRUE(imagem.open(QIODevice::WriteOnly));
    imagem.write("png");
    imagem.close();
    ASSERT_TRUE(Salva(QStringLiteral("SalvarparaHTML1")));
    EXPECT_EQ(Enviados(), (QList<Enviado>{{"download", Endereco("r.zip"), "download-r.zip"}}));
    QProcess lista;
    lista.start(QStringLiteral("/usr/bin/7zz"), {"l", "-ba", "-slt", NaPasta("r.zip")});
    ASSERT_TRUE(lista.waitForFinished());
    const QString saida = QString::fromUtf8(lista.readAllStandardOutput());
    for (const char *entrada : {"Path = r.html", "Path = r_images", "Path = r_images/1.png"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(entrada))) << entrada << "\n" << saida.toStdString();
    EXPECT_TRUE(NovasMensagens().isEmpty());
}

// A result name without ".pdf" never has its copy written over it.
TEST_F(ResultadoPrograma, ACopyNeverTakesTheResultsOwnName)
{
    EXPECT_EQ(TUniFormImpressao::NomeConvertido("a.pdf.pdf", ".doc"), QStringLiteral("a.doc.pdf"));
    EXPECT_EQ(TUniFormImpressao::NomeConvertido("a.PDF", ".doc"), QStringLiteral("a.PDF.doc"));
    ASSERT_NO_FATAL_FAILURE(MostraResultado(QStringLiteral("resultado")));
    ASSERT_TRUE(Salva(QStringLiteral("SalvarparaDOC1")));
    EXPECT_EQ(Enviados().last(), (Enviado{"download", Endereco("resultado.doc"), "download-resultado.doc"}));
    QFile original(NaPasta("resultado"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), Pdf);
}

// Without a converter the menu offers the PDF alone, and a forged click on a hidden item
// runs nothing.
TEST_F(ResultadoPrograma, WithoutAConverterOnlyThePdfIsOffered)
{
    programas->configura([](TConfigProgramas &c) { c.ChaveConversor.clear(); });
    ASSERT_NO_FATAL_FAILURE(MostraResultado(QStringLiteral("r.pdf")));
    EXPECT_EQ(user->menuItems(QStringLiteral("UniPopupMenu1")), QStringList{"Salvar para .PDF"});
    Enviados();
    Salva(QStringLiteral("SalvarparaDOC1"));
    EXPECT_TRUE(Enviados().isEmpty());
    EXPECT_TRUE(UltimoTrabalho().isEmpty());
    EXPECT_TRUE(NovasMensagens().isEmpty());
}

// Two default layouts of one origin: the chooser lists them, and "Confirmar" takes the
// highlighted one; leaving otherwise takes none. The manager's download shows only when
// the installation gives its address.
TEST_F(ResultadoPrograma, TheChooserTakesTheConfirmedLayout)
{
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, ORIGEM, DESCRICAO, FLG_PADRAO) VALUES ('FICPAC_A', "
                           "'FICPAC', 'FICHA A', 'S')"));
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, ORIGEM, DESCRICAO, FLG_PADRAO) VALUES ('FICPAC_B', "
                           "'FICPAC', 'FICHA B', 'S')"));
    const QString endereco = QStringLiteral("https://layouts.example/web/contabilidade/kruv9zip/kruv_layout.zip");
    for (const QString &configurado : {QString(), endereco}) {
        programas->configura([&](TConfigProgramas &c) { c.EnderecoGerenciadorLayout = configurado; });
        for (const bool confirma : {true, false}) {
            QString escolhido;
            NaSessao([&] { escolhido = dm()->getSRVLayout({}, QStringLiteral("FICPAC")); });
            ASSERT_EQ(user->topForm(), QStringLiteral("fSelSRVLayout"));
            EXPECT_EQ(user->text(QStringLiteral("fSelSRVLayout")), QStringLiteral("Selecione um layout"));
            EXPECT_EQ(user->gridRows(QStringLiteral("gridpesquisa")),
                      (QList<QStringList>{{"FICHA A", "S"}, {"FICHA B", "S"}}));
            EXPECT_EQ(user->isVisible(QStringLiteral("UniLabel5")), !configurado.isEmpty());
            Enviados();
            user->click(QStringLiteral("UniLabel5"));
            const QList<Enviado> aberto{{"open", configurado, {}}};
            EXPECT_EQ(Enviados(), configurado.isEmpty() ? QList<Enviado>{} : aberto);
            ASSERT_TRUE(user->clickRow(QStringLiteral("gridpesquisa"), 1));
            ASSERT_TRUE(confirma ? user->click(QStringLiteral("BtnSair")) : user->closeForm());
            EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
            NaSessao([] {});
            EXPECT_EQ(escolhido, confirma ? QStringLiteral("FICPAC_B") : QStringLiteral("-1")) << confirma;
        }
    }
}

} // namespace
