// The external report program's results as the main data module shows them, and the
// stored layout a job names: on the report and health databases of a real session, with a
// fake result viewer and a fake layout chooser registered under the reports' class names.

#include "shell_fixture.h"

#include "core/data/u_dm_principal.h"
#include "core/shell/u_escolha_layout.h"
#include "core/shell/u_registro_telas.h"
#include "core/shell/u_visualizador_resultado.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/statement.h"
#include "platform/web/button.h"
#include "platform/web/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <optional>

namespace dmtest {
namespace {

// What the viewer was given, and the file as it stood when the viewer got it.
struct Visto {
    QString endereco, caminho;
    // Copied at the moment of the call, so later changes to the file on disk cannot affect the
    // comparison.
    QByteArray conteudo;
};

// Takes the viewer's place: it records what it is handed and stays open until its one button is
// clicked. That lets a test look at the state while the user is still viewing, and again after
// closing.
class VisualizadorFalso : public web::Form, public TVisualizadorResultado {
public:
    VisualizadorFalso()
    {
        // The tests compare this name with topForm() to tell whether the viewer is open.
        setName(QStringLiteral("frmVisualizadorFalso"));
        add<web::Button>(QStringLiteral("btnSairVisualizador"), QStringLiteral("Sair"))
            ->setModalResult(web::ModalResult::Ok);
    }
    void DefineArquivo(const QString &Endereco, const QString &Caminho) override
    {
        QFile arquivo(Caminho);
        arquivo.open(QIODevice::ReadOnly);
        vistos.append({Endereco, Caminho, arquivo.readAll()});
    }
    // Static because the registry creates the form and the tests hold no pointer to it. The list
    // therefore outlives each form and has to be cleared between tests.
    static inline QList<Visto> vistos;
};

// Takes the layout chooser's place: it records the offered layouts in the order received and
// answers with a name the test set beforehand. The button ends the wait, as a user's confirmation
// would.
class EscolhaFalsa : public web::Form, public TEscolhaLayout {
public:
    EscolhaFalsa()
    {
        setName(QStringLiteral("frmEscolhaFalsa"));
        add<web::Button>(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"))
            ->setModalResult(web::ModalResult::Ok);
    }
    void DefineLayouts(const QList<TLayoutOferecido> &Layouts) override
    {
        for (const TLayoutOferecido &l : Layouts)
            recebidos << l.Nome + QLatin1Char('|') + l.Descricao;
    }
    // Returned without checking it against the offered list, which lets a test hand back a name
    // that was not offered.
    QString LayoutEscolhido() const override { return escolha; }
    static inline QStringList recebidos;
    static inline QString escolha;
};

// The lines the results' code logs while a test runs.
QMutex travaLog;
// Guarded by travaLog, since Qt may call a message handler from whichever thread logs.
QStringList linhasLog;
// The handler that was active before the test. Captured messages are still passed on to it, and
// TearDown puts it back.
QtMessageHandler handlerAnterior = nullptr;
// Keeps the text of lines in the "bs.resultados" category and forwards every message, kept or not,
// to the earlier handler.
void CapturaLog(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (contexto.category && QByteArray(contexto.category) == "bs.resultados") {
        // The lock ends with this block, so the earlier handler runs without it and may take its
        // time or log again.
        QMutexLocker trava(&travaLog);
        linhasLog << texto;
    }
    if (handlerAnterior)
        handlerAnterior(tipo, contexto, texto);
}

// One row the report program wrote.
struct Resultado {
    // The rows are written as positional lists, so the order of these fields matters. Trailing
    // fields may be left out.
    int id;
    const char *chave, *login, *protocolo;
    std::optional<QByteArray> arquivo; // RELATORIO_RPT; none: NULL
    std::optional<QString> nome;       // ARQUIVO_RPT; none: NULL
    QString erro, alerta;
    // Company 1 is the one whose rows the module under test marks; a row of another company can be
    // shown but stays unmarked.
    int empresa = 1;
};

// Runs each test in a fresh session with the fakes registered, their static records emptied and
// the log captured. Rows are put straight into the report database, the module is asked to show
// one, and the outcome is read from three sides: the alert boxes, the fakes' records and the marks
// in the table.
class ReportResults : public shelltest::SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        shelltest::Registro(); // the application's own registrations first, so that the fakes replace them
        RegistroTelas().Registra<VisualizadorFalso>(TVisualizadorResultado::Classe());
        RegistroTelas().Registra<EscolhaFalsa>(TEscolhaLayout::Classe());
        // These lists are static and would otherwise carry over what an earlier test recorded.
        VisualizadorFalso::vistos.clear();
        EscolhaFalsa::recebidos.clear();
        EscolhaFalsa::escolha.clear();
        {
            QMutexLocker trava(&travaLog);
            linhasLog.clear();
        }
        // Installed before the session starts, so its start-up lines are captured too. A test that
        // needs an exact count can call Log() first to drop them.
        handlerAnterior = qInstallMessageHandler(&CapturaLog);
        IniciaRecepcao();
        ASSERT_FALSE(user->ended());
    }
    void TearDown() override
    {
        // Restored before the base class tears down, so messages from that stage go straight to
        // the earlier handler.
        qInstallMessageHandler(handlerAnterior);
        SessaoTest::TearDown();
    }

    // Returns the captured lines and empties the list under one lock, so no line is lost or
    // reported twice between two calls.
    static QStringList Log()
    {
        QMutexLocker trava(&travaLog);
        return std::exchange(linhasLog, {});
    }

    // Values are bound as parameters. A missing file or name becomes an invalid QVariant and is
    // stored as NULL, which keeps a NULL name distinct from an empty one in the file name cases.
    void Insere(const std::vector<Resultado> &linhas)
    {
        for (const Resultado &r : linhas)
            ExecutaRelatorios(
                QStringLiteral("INSERT INTO REPORTS (ID_RPT, COD_EMP_RPT, CHAVE_RPT, LOGIN_RPT, PROTOCOLO_RPT, "
                               "RELATORIO_RPT, ARQUIVO_RPT, ERRO_RPT, ALERTA_RPT) VALUES (:ID, :EMP, :CHAVE, :LOGIN, "
                               ":PROTOCOLO, :ARQUIVO, :NOME, :ERRO, :ALERTA)"),
                {{"ID", r.id},
                 {"EMP", r.empresa},
                 {"CHAVE", QString::fromUtf8(r.chave)},
                 {"LOGIN", QString::fromUtf8(r.login)},
                 {"PROTOCOLO", QString::fromUtf8(r.protocolo)},
                 {"ARQUIVO", r.arquivo ? QVariant(*r.arquivo) : QVariant()},
                 {"NOME", r.nome ? QVariant(*r.nome) : QVariant()},
                 {"ERRO", r.erro},
                 {"ALERTA", r.alerta}});
    }

    // The rows marked notified and seen (both columns "S").
    QList<int> Marcados()
    {
        // Read through a separate connection, so a mark counts only once it is committed.
        fb::Connection conexao(bancos->relatorios.params());
        fb::Statement st(conexao);
        // Both columns must be set; a row with just one of them is left out and would fail the
        // comparison.
        st.prepare(QStringLiteral("SELECT ID_RPT FROM REPORTS WHERE NOTIFICOU_RPT = 'S' AND VISUALIZOU_RPT = 'S' "
                                  "ORDER BY ID_RPT"));
        st.execute();
        QList<int> ids;
        while (st.next())
            ids << st.value(0).toInt();
        return ids;
    }
    // Clears the marks but leaves the rows, so one set of rows can serve a whole table of cases.
    void DesmarcaTodos()
    {
        ExecutaRelatorios(QStringLiteral("UPDATE REPORTS SET NOTIFICOU_RPT = NULL, VISUALIZOU_RPT = NULL"));
    }

    // Returns while the viewer is still open if one was opened. The marking then waits for the
    // click that closes it.
    void Mostra(const QString &id, const QString &chave, const QString &login, const QString &protocolo)
    {
        NaSessao([&] { dm()->MostraSRVRelatorio(id, chave, login, protocolo); });
    }
    // The alert boxes shown since the last call: "TITLE|icon|width|timeout|text".
    QStringList NovosAlertas()
    {
        const QList<QJsonObject> todos = user->alerts();
        QStringList novos;
        // The session keeps its whole alert history, so reading starts at the position where the
        // last call stopped.
        for (qsizetype i = m_alertasVistos; i < todos.size(); ++i) {
            const QJsonObject &a = todos[i];
            // The text is filled in last, so a percent sequence inside it cannot be taken for a
            // placeholder.
            novos << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(a.value("title").toString(), a.value("icon").toString())
                         .arg(a.value("width").toInt())
                         .arg(a.value("timeout").toInt())
                         .arg(a.value("text").toString());
        }
        m_alertasVistos = todos.size();
        return novos;
    }
    // The canonical form resolves symbolic links, so that two spellings of the same folder compare
    // equal.
    QString PastaDaSessao(web::TestDriver &quem) { return QDir(quem.session()->cacheFolder()).canonicalPath(); }
    QStringList ArquivosDaSessao(web::TestDriver &quem)
    {
        return QDir(PastaDaSessao(quem)).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    qsizetype m_alertasVistos = 0;
};

// Builds the line NovosAlertas() gives for an error box: 500 wide, with a time-out of 0.
QString Erro(const QString &texto)
{
    return QStringLiteral("ERRO|error|500|0|") + texto;
}

// Which row each combination of arguments shows: its error text names it. Every shown row
// of company 1 is marked; nothing else is.
TEST_F(ReportResults, TheArgumentsGivenPickTheRowShown)
{
    Insere({
        {1, "K1", "bia", "P9", {}, {}, "resultado 1"},
        {2, "K2", "ana", "P1", {}, {}, "resultado 2"},
        {3, "K2", "ana", "P1", {}, {}, "resultado 3"}, // a later job of the same login and protocol
        {4, "K3", "ana", "P2", {}, {}, "resultado 4"},
        {5, "K5", "caio", "P5", {}, {}, "resultado 5", {}, 2}, // another company's row
    });
    struct Caso {
        const char *id, *chave, *login, *protocolo;
        // Kept apart from the marks because the two can differ: row 5 is shown but not marked.
        int mostrado; // 0: nothing shown
        QList<int> marcados;
    };
    // With a login alone the highest number wins: "ana" owns rows 2, 3 and 4, so 4 is shown.
    // Adding protocol P1 narrows that to 2 and 3, so 3 is shown.
    const Caso casos[] = {
        {"", "K1", "", "", 1, {1}},
        {"", "K2", "ana", "P1", 3, {3}},
        {"", "", "ana", "", 4, {4}},
        {"", "", "ana", "P1", 3, {3}},
        {"2", "", "", "", 2, {2}},
        {"2", "K1", "bia", "", 2, {2}}, // a number wins over the rest
        {"", "K5", "", "", 5, {}},      // shown, but only this module's company is marked
        {"", "K2", "ana", "", 0, {}},   // a key and a login need the protocol too
        {"", "K2", "", "P1", 0, {}},
        {"", "", "", "P1", 0, {}},
        {"", "", "", "", 0, {}},
        {"", "", "ninguem", "", 0, {}},
        {"", "K1' OR '1'='1", "", "", 0, {}}, // a value, never part of the statement
        {"", "", "ana' --", "P1", 0, {}},
        {"999", "", "", "", 0, {}},
        {"abc", "", "", "", 0, {}},
    };
    for (const Caso &c : casos) {
        // Without this the marks of earlier cases would add up, and the exact list compared below
        // would no longer belong to this case.
        DesmarcaTodos();
        Mostra(QString::fromUtf8(c.id), QString::fromUtf8(c.chave), QString::fromUtf8(c.login),
               QString::fromUtf8(c.protocolo));
        const QStringList esperado =
            c.mostrado ? QStringList{Erro(QStringLiteral("resultado %1").arg(c.mostrado))} : QStringList{};
        EXPECT_EQ(NovosAlertas(), esperado) << c.id << "/" << c.chave << "/" << c.login << "/" << c.protocolo;
        EXPECT_EQ(Marcados(), c.marcados) << c.id << "/" << c.chave << "/" << c.login << "/" << c.protocolo;
    }
    // No row here carries a file, so the viewer has no reason to open.
    EXPECT_TRUE(VisualizadorFalso::vistos.isEmpty());
    // Arguments that match nothing, "abc" as a number among them, must pass without a message to
    // the user.
    EXPECT_TRUE(user->messages().isEmpty());
    EXPECT_FALSE(user->ended());
}

// The viewer gets the file from the session's cache, once; the row is marked only after
// the user closed it.
TEST_F(ReportResults, AProducedFileIsShownInTheViewerThenTheRowIsMarked)
{
    // A binary body of 9 + 3000 + 7 = 3016 bytes. A lone 0x9C is not valid UTF-8, so passing the
    // content through such a text conversion would change it and fail the comparison.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(3000, '\x9C') + QByteArray("\n%%EOF\n");
    Insere({{7, "dmr_ficha_cadastral", "recepcao", "", pdf, QStringLiteral("ficha_7.pdf"), {}, {}}});

    Mostra({}, {}, QStringLiteral("recepcao"), {});
    EXPECT_EQ(user->topForm(), QStringLiteral("frmVisualizadorFalso"));
    ASSERT_EQ(VisualizadorFalso::vistos.size(), 1);
    const Visto &visto = VisualizadorFalso::vistos.first();
    const QString pasta = PastaDaSessao(*user);
    EXPECT_EQ(QFileInfo(visto.caminho).canonicalFilePath(), pasta + QStringLiteral("/ficha_7.pdf"));
    EXPECT_EQ(visto.endereco, QStringLiteral("/cache/%1/ficha_7.pdf").arg(user->session()->id()));
    EXPECT_EQ(visto.conteudo, pdf);
    // The viewer is still open at this point, so no mark may be committed yet.
    EXPECT_TRUE(Marcados().isEmpty());

    // Closing the viewer lets the waiting call go on to the marking.
    ASSERT_TRUE(user->click(QStringLiteral("btnSairVisualizador")));
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    EXPECT_EQ(Marcados(), QList<int>{7});
    // Still one entry: going on after the close must not hand the file over again.
    EXPECT_EQ(VisualizadorFalso::vistos.size(), 1);
    EXPECT_TRUE(NovosAlertas().isEmpty());
    EXPECT_TRUE(user->messages().isEmpty());
}

// The error and alert boxes: their titles, kinds, width, no time-out, and the program's
// text exactly as written (the page shows it as text, so markup stays visible).
TEST_F(ReportResults, TheProgramsTextsShowInTheirBoxesAsText)
{
    // Holds tags, an ampersand and a line break, so escaping, stripping or joining lines would
    // each change the text and fail the comparison.
    const QString marcacao = QStringLiteral("<b>Falhou</b> & <script>alert(1)</script>\nlinha 2");
    struct Caso {
        QString erro, alerta;
        QStringList alertas;
    };
    // The third case also fixes the order of the boxes: error first, then alert.
    const Caso casos[] = {
        {QStringLiteral("Paciente não encontrado"), {}, {Erro(QStringLiteral("Paciente não encontrado"))}},
        {{}, QStringLiteral("Sem foto"), {QStringLiteral("ALERTA|alert|500|0|Sem foto")}},
        {QStringLiteral("erro"),
         QStringLiteral("aviso"),
         {Erro(QStringLiteral("erro")), QStringLiteral("ALERTA|alert|500|0|aviso")}},
        {QStringLiteral("  \r\n "), QStringLiteral("\t"), {}}, // blank texts show nothing
        {marcacao, marcacao, {Erro(marcacao), QStringLiteral("ALERTA|alert|500|0|") + marcacao}},
    };
    int id = 0;
    for (const Caso &c : casos) {
        ++id;
        // The row has a file name but NULL content, so the name alone must neither create a file
        // nor open the viewer.
        Insere({{id, "", "", "", {}, QStringLiteral("nada.pdf"), c.erro, c.alerta}});
        Mostra(QString::number(id), {}, {}, {});
        EXPECT_EQ(NovosAlertas(), c.alertas) << qPrintable(c.erro + c.alerta);
        // The marks of earlier cases stay, hence the check for this number instead of an exact
        // list. The blank-text case is marked too, although it shows nothing.
        EXPECT_TRUE(Marcados().contains(id)) << id;
    }
    EXPECT_TRUE(VisualizadorFalso::vistos.isEmpty());
    EXPECT_TRUE(ArquivosDaSessao(*user).filter(QStringLiteral("nada")).isEmpty());
}

// The file goes into the session's own folder under the name's last part; a name that
// leaves nothing usable writes no file and opens no viewer, yet the texts show and the row
// is marked.
TEST_F(ReportResults, TheFileNameIsCutToItsLastPartOrRefused)
{
    struct Caso {
        std::optional<QString> nome;
        QString gravado; // empty: refused
    };
    // Both slash kinds separate parts: "..\..\ficha4.pdf" gives "ficha4.pdf". "relatorios/" ends
    // in an empty part and is refused, while spaces inside a name, as in "ficha de 5.pdf", are
    // kept.
    const Caso casos[] = {
        {QStringLiteral("C:\\Relatorios\\saida\\ficha.pdf"), QStringLiteral("ficha.pdf")},
        {QStringLiteral("/var/relatorios/../ficha2.pdf"), QStringLiteral("ficha2.pdf")},
        {QStringLiteral("../../../ficha3.pdf"), QStringLiteral("ficha3.pdf")},
        {QStringLiteral("..\\..\\ficha4.pdf"), QStringLiteral("ficha4.pdf")},
        {QStringLiteral("ficha de 5.pdf"), QStringLiteral("ficha de 5.pdf")},
        {QStringLiteral(""), {}},
        {QStringLiteral("."), {}},
        {QStringLiteral(".."), {}},
        {QStringLiteral("relatorios/.."), {}},
        {QStringLiteral("relatorios\\."), {}},
        {QStringLiteral("relatorios/"), {}},
        {QStringLiteral("   "), {}},
        {std::nullopt, {}},
    };
    const QString pasta = PastaDaSessao(*user);
    int id = 0;
    for (const Caso &c : casos) {
        ++id;
        // Files written by earlier cases stay in the folder, so a refusal is checked as "nothing
        // changed", not as "empty".
        const QStringList antes = ArquivosDaSessao(*user);
        // The number makes each content different, so a file left by an earlier case cannot pass
        // for this one.
        const QByteArray conteudo = "conteudo " + QByteArray::number(id);
        Insere({{id, "", "", "", conteudo, c.nome, QStringLiteral("texto %1").arg(id), {}}});
        VisualizadorFalso::vistos.clear();
        Mostra(QString::number(id), {}, {}, {});
        const QString caso = c.nome.value_or(QStringLiteral("<null>"));
        if (c.gravado.isEmpty()) {
            EXPECT_EQ(user->topForm(), QStringLiteral("MainForm")) << qPrintable(caso);
            EXPECT_TRUE(VisualizadorFalso::vistos.isEmpty()) << qPrintable(caso);
            EXPECT_EQ(ArquivosDaSessao(*user), antes) << qPrintable(caso);
        } else {
            ASSERT_EQ(VisualizadorFalso::vistos.size(), 1) << qPrintable(caso);
            EXPECT_EQ(QFileInfo(VisualizadorFalso::vistos.first().caminho).canonicalFilePath(),
                      pasta + QLatin1Char('/') + c.gravado)
                << qPrintable(caso);
            EXPECT_EQ(VisualizadorFalso::vistos.first().conteudo, conteudo) << qPrintable(caso);
            // Walks from the session folder up to the root, where cdUp() returns false, and looks
            // for the file name in each parent.
            for (QDir acima(pasta); acima.cdUp();) // nothing climbed out of the folder
                EXPECT_FALSE(acima.exists(c.gravado)) << qPrintable(caso) << " in " << qPrintable(acima.path());
            // The viewer must be closed before the marks are checked, and before the next case,
            // which may expect MainForm on top.
            ASSERT_TRUE(user->click(QStringLiteral("btnSairVisualizador"))) << qPrintable(caso);
        }
        EXPECT_EQ(NovosAlertas(), QStringList{Erro(QStringLiteral("texto %1").arg(id))}) << qPrintable(caso);
        EXPECT_TRUE(Marcados().contains(id)) << qPrintable(caso);
    }
    // Of the thirteen cases five are written and eight refused, the NULL name included, and each
    // refusal logs one such line.
    EXPECT_EQ(Log().filter(QStringLiteral("sem nome de arquivo")).size(), 8);
}

// Another session's result lands in that session's folder only, under its own address.
TEST_F(ReportResults, TheFileGoesIntoTheCallingSessionsFolderOnly)
{
    Insere({{1, "", "outro", "", QByteArray("PDF"), QStringLiteral("ficha.pdf"), {}, {}}});
    // A second driver with a session of its own, on the same registry and server as the first.
    web::TestDriver outro(shelltest::Registro(),
                          Link(shelltest::LinhaPortal(config, QStringLiteral("3"), QStringLiteral("recepcao"))),
                          shelltest::Servidor());
    ASSERT_FALSE(outro.ended());
    // Run through the second driver, so dm() is that session's module and the file must follow it.
    outro.run([] { dm()->MostraSRVRelatorio({}, {}, QStringLiteral("outro"), {}); });
    ASSERT_EQ(VisualizadorFalso::vistos.size(), 1);
    EXPECT_EQ(QFileInfo(VisualizadorFalso::vistos.first().caminho).canonicalPath(), PastaDaSessao(outro));
    EXPECT_EQ(VisualizadorFalso::vistos.first().endereco,
              QStringLiteral("/cache/%1/ficha.pdf").arg(outro.session()->id()));
    EXPECT_TRUE(ArquivosDaSessao(outro).contains(QStringLiteral("ficha.pdf")));
    EXPECT_FALSE(ArquivosDaSessao(*user).contains(QStringLiteral("ficha.pdf")));
    // If both sessions shared one folder, the checks above would say nothing about where the file
    // belongs.
    EXPECT_NE(PastaDaSessao(outro), PastaDaSessao(*user));
    ASSERT_TRUE(outro.click(QStringLiteral("btnSairVisualizador")));
}

// A marking the database refuses is rolled back and logged; the user already saw the
// result and sees no error.
TEST_F(ReportResults, AFailedMarkingIsLoggedAndShowsNothing)
{
    // Created before the trigger, whose body refers to it by name.
    ExecutaRelatorios(QStringLiteral("CREATE EXCEPTION E_SOMENTE_LEITURA 'resultado somente leitura'"));
    // Refuses updates of row 8 only. The insert still works, so the failure comes at the marking
    // step and not earlier.
    ExecutaRelatorios(QStringLiteral("CREATE TRIGGER T_REPORTS_LEITURA FOR REPORTS BEFORE UPDATE AS BEGIN "
                                     "IF (OLD.ID_RPT = 8) THEN EXCEPTION E_SOMENTE_LEITURA; END"));
    Insere({{8, "", "", "", {}, {}, QStringLiteral("falhou"), {}}});
    // Drops what was logged so far, so that the count of one below belongs to the failed marking.
    Log();
    Mostra(QStringLiteral("8"), {}, {}, {});
    // The error box has already appeared when the update is refused, so the failure takes nothing
    // away from the user.
    EXPECT_EQ(NovosAlertas(), QStringList{Erro(QStringLiteral("falhou"))});
    EXPECT_TRUE(Marcados().isEmpty());
    EXPECT_TRUE(user->messages().isEmpty());
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.first().contains(QStringLiteral("resultado somente leitura"))) << log.first().toStdString();
}

// Its own transaction: it commits its statement whatever the report connection was doing,
// leaves that work to its owner, and a failing statement leaves nothing behind.
TEST_F(ReportResults, DirectStatementsRunInATransactionOfTheirOwn)
{
    Insere({{1, "", "", "", {}, {}, {}, {}}, {2, "", "", "", {}, {}, {}, {}}});
    // Both start opposite to the expected results, so a block that never ran would fail the test.
    bool primeiro = false, falho = true;
    NaSessao([&] {
        Tdm *d = dm();
        // Leaves foreign work pending on the report connection: an open transaction with an
        // uncommitted change to row 2.
        d->CnxRepFD->startTransaction();
        data::QueryDataSet alheio(d->CnxRepFD);
        alheio.setSQL(QStringLiteral("UPDATE REPORTS SET CHAVE_RPT = 'alheio' WHERE ID_RPT = 2"));
        alheio.execSQL();
        primeiro = d->ExecDiretoREP(QStringLiteral("UPDATE REPORTS SET NOTIFICOU_RPT = 'S', VISUALIZOU_RPT = 'S' "
                                                   "WHERE ID_RPT = :ID_RPT"),
                                    {{QStringLiteral("ID_RPT"), 1}});
        // Undoes the foreign change after the direct statement has finished. Had the two shared a
        // transaction, either this would also remove the mark on row 1, or the direct commit would
        // have kept 'alheio' on row 2.
        d->CnxRepFD->rollback();
        // The block marks both rows first and then fails. The bad SELECT is held in a string, so
        // Firebird meets the missing table only when it runs, after the update has been done.
        falho = d->ExecDiretoREP(QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                                "UPDATE REPORTS SET NOTIFICOU_RPT = 'S', VISUALIZOU_RPT = 'S'; "
                                                "EXECUTE STATEMENT 'SELECT 1 FROM TABELA_QUE_NAO_EXISTE'; END"));
    });
    EXPECT_TRUE(primeiro);
    EXPECT_FALSE(falho);
    // Row 1 keeps the committed mark. Row 2 would be listed too if the failed block's update had
    // survived.
    EXPECT_EQ(Marcados(), QList<int>{1});
    fb::Connection conexao(bancos->relatorios.params());
    fb::Statement st(conexao);
    st.prepare(QStringLiteral("SELECT CHAVE_RPT FROM REPORTS WHERE ID_RPT = 2"));
    st.execute();
    ASSERT_TRUE(st.next());
    // The key is empty again, as inserted. Qt treats a null and an empty QString as equal here.
    EXPECT_EQ(st.value(0).toString(), QString());
    // The one line comes from the failed block; the successful statement logs nothing.
    EXPECT_EQ(Log().size(), 1);
    EXPECT_TRUE(user->messages().isEmpty());
}

// Layout names of an origin: a given one that exists, else the origin's one default;
// "-1" for none.
TEST_F(ReportResults, TheLayoutIsTheGivenOneOrTheOriginsOnlyDefault)
{
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, FLG_PADRAO) VALUES "
                           "('FICHA_A', 'Ficha A', 'FICPAC', 'S')"));
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, FLG_PADRAO) VALUES "
                           "('FICHA_B', 'Ficha B', 'FICPAC', 'N')"));
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, FLG_PADRAO) VALUES "
                           "('OUTRA_X', 'Outra', 'OUTRA', NULL)"));
    struct Caso {
        const char *nome, *origem, *esperado;
    };
    // A name made of blanks counts as not given and leads to the default. A name that is given but
    // unknown, or that belongs to another origin, gives "-1" and does not fall back. OUTRA has a
    // layout but its default flag is NULL, so it has no default to offer.
    const Caso casos[] = {
        {"", "FICPAC", "FICHA_A"},
        {"   ", "FICPAC", "FICHA_A"},
        {"FICHA_B", "FICPAC", "FICHA_B"},
        {"FICHA_A", "FICPAC", "FICHA_A"},
        {"FICHA_B", "OUTRA", "-1"},
        {"NAO_HA", "FICPAC", "-1"},
        {"", "OUTRA", "-1"},
        {"", "SEM_LAYOUT", "-1"},
        {"", "", "-1"},
        {"FICHA_A' OR 'a'='a", "FICPAC", "-1"},
        {"", "FICPAC' OR 'a'='a", "-1"},
    };
    for (const Caso &c : casos) {
        QString nome;
        NaSessao([&] { nome = dm()->getSRVLayout(QString::fromUtf8(c.nome), QString::fromUtf8(c.origem)); });
        EXPECT_EQ(nome, QString::fromUtf8(c.esperado)) << c.nome << " / " << c.origem;
    }
    // No origin here has more than one default, so there is never anything to choose.
    EXPECT_TRUE(EscolhaFalsa::recebidos.isEmpty());
}

// Several defaults: the chooser lists them and its choice is the layout; leaving it
// without a choice, or handing back a name it was not offered, gives "-1".
TEST_F(ReportResults, SeveralDefaultsAreOfferedInTheChooser)
{
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, FLG_PADRAO) VALUES "
                           "('FICHA_B', 'Ficha com foto', 'FICPAC', 'S')"));
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, FLG_PADRAO) VALUES "
                           "('FICHA_A', 'Ficha completa', 'FICPAC', 'S')"));
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, FLG_PADRAO) VALUES "
                           "('FICHA_C', 'Ficha antiga', 'FICPAC', 'N')"));
    struct Caso {
        const char *escolha, *esperado;
    };
    // The third case stands for leaving without a choice. In the last, FICHA_C exists for this
    // origin but is not a default, so it was not offered and is turned down.
    const Caso casos[] = {{"FICHA_A", "FICHA_A"}, {"FICHA_B", "FICHA_B"}, {"", "-1"}, {"FICHA_C", "-1"}};
    for (const Caso &c : casos) {
        EscolhaFalsa::recebidos.clear();
        // Set before the call, because the fake hands this value back once it is confirmed.
        EscolhaFalsa::escolha = QString::fromUtf8(c.escolha);
        QString nome = QStringLiteral("<ainda esperando>");
        // The call waits inside the chooser, so the assignment happens only after the click below.
        // Until then nome keeps its marker text, which shows that the module really is waiting.
        NaSessao([&] { nome = dm()->getSRVLayout({}, QStringLiteral("FICPAC")); });
        EXPECT_EQ(user->topForm(), QStringLiteral("frmEscolhaFalsa"));
        EXPECT_EQ(nome, QStringLiteral("<ainda esperando>"));
        // FICHA_B comes first, so the list is not sorted by name.
        EXPECT_EQ(EscolhaFalsa::recebidos, (QStringList{"FICHA_B|Ficha com foto", "FICHA_A|Ficha completa"}));
        ASSERT_TRUE(user->click(QStringLiteral("btnConfirmar")));
        EXPECT_EQ(nome, QString::fromUtf8(c.esperado)) << c.escolha;
        EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    }
}

// A core without the reports' viewer and chooser: the texts still show and the row is
// marked; several defaults give "-1". Each skipped step leaves a log line.
TEST_F(ReportResults, WithoutViewerOrChooserTheRestStillRuns)
{
    // Removed after the session has started, so the module must look the classes up when it needs
    // them. SetUp registers the fakes again for the next test.
    RegistroTelas().Retira(TVisualizadorResultado::Classe());
    RegistroTelas().Retira(TEscolhaLayout::Classe());
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, FLG_PADRAO) VALUES "
                           "('FICHA_A', 'Ficha A', 'FICPAC', 'S')"));
    Executa(QStringLiteral("INSERT INTO RELATORIO (NOME, DESCRICAO, ORIGEM, FLG_PADRAO) VALUES "
                           "('FICHA_B', 'Ficha B', 'FICPAC', 'S')"));
    // Content and name are both usable, so the missing viewer is the sole reason for not showing
    // the file.
    Insere({{4, "", "recepcao", "", QByteArray("PDF"), QStringLiteral("ficha.pdf"), QStringLiteral("falhou"), {}}});
    Log();
    QString nome;
    // No form opens, so both calls finish within this block and nome is already set when it
    // returns.
    NaSessao([&] {
        dm()->MostraSRVRelatorio({}, {}, QStringLiteral("recepcao"), {});
        nome = dm()->getSRVLayout({}, QStringLiteral("FICPAC"));
    });
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    EXPECT_EQ(NovosAlertas(), QStringList{Erro(QStringLiteral("falhou"))});
    EXPECT_EQ(Marcados(), QList<int>{4});
    EXPECT_EQ(nome, QStringLiteral("-1"));
    EXPECT_TRUE(VisualizadorFalso::vistos.isEmpty());
    EXPECT_TRUE(EscolhaFalsa::recebidos.isEmpty());
    const QStringList log = Log();
    EXPECT_EQ(log.filter(QStringLiteral("sem visualizador")).size(), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("sem escolha de layout")).size(), 1) << log.join(u'\n').toStdString();
}

} // namespace
} // namespace dmtest
