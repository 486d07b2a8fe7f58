// The report program and the converter run for real: the fakes of fakes/ are installed in
// a temporary program folder, and the report program writes to a report database built
// from db/reports.

#include "reports/clSrvReports.h"
#include "tests/reports/programas_falsos.h"
#include "tests/support/test_database.h"
#include "tests/support/wait_until.h"

#include "platform/firebird/statement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <csignal>

using testsupport::ProgramasFalsos;

namespace {

// The registration-form job as its print fills it.
TJsonTrabalho Ficha(const QString &login, const QString &nome = QStringLiteral("Ana"))
{
    TJsonTrabalho t;
    // The protocol goes in first and empty, because getSrvReports fills it in for the run. The
    // login is a parameter because Linhas finds the rows of a job by it.
    t.AdicionaTexto("ProtocoloImpressao", "")
        .AdicionaTexto("caminho", "/opt/bancosangue/")
        .AdicionaTexto("RELATORIO", "dmr_ficha_cadastral")
        .AdicionaTexto("LAYOUT", "-1")
        .AdicionaTexto("CODUSR", "1")
        .AdicionaTexto("USUARIO", nome)
        .AdicionaTexto("LOGIN", login)
        .AdicionaTexto("IDCERT", "")
        .AdicionaTexto("CACHE", "/tmp/cache/")
        .AdicionaNumero("Unidade", 12)
        .AdicionaNumero("Municipio", 1)
        .AdicionaTexto("Chave", "dmr_ficha_cadastral")
        .AdicionaTexto("Titulo", "Ficha Cadastral")
        .AdicionaTexto("PacienteDe", "10")
        .AdicionaTexto("PacienteAte", "20");
    return t;
}

// Only the paths and the kind vary. The kind is written with getTipo, and the fake repeats that
// text at the head of the file it writes, which ConverterAnswers counts on.
TJsonTrabalho Conversao(const QString &origem, const QString &destino, _torvix tipo)
{
    TJsonTrabalho t;
    t.AdicionaTexto("ArqOrigem", origem)
        .AdicionaTexto("ArqDestino", destino)
        .AdicionaTexto("Tipo", TclRep::getTipo(tipo))
        .AdicionaTexto("ArqPFX", "")
        .AdicionaTexto("SenhaPFX", "")
        .AdicionaTexto("Sistema", "QVXWEB")
        .AdicionaTexto("Usuario", "1")
        .AdicionaTexto("Protocolo", "")
        .AdicionaTexto("Nomes", "")
        .AdicionaTexto("ArqBrasao", "")
        .AdicionaTexto("QRCODE", "");
    return t;
}

// The fields stand in the order of the columns in the SELECT of Linhas, which fills them by
// position. Change both together, or values land in the wrong field.
struct LinhaRpt {
    QString protocolo, arquivo, erro, alerta, chave;
    QByteArray relatorio;
};

// Needs an open connection. Rows come back by ascending ID_RPT, and the tests rely on that to
// match index 0, 1 and 2 with the jobs in the order they ran.
QList<LinhaRpt> Linhas(fb::Connection &c, const QString &login)
{
    fb::Statement s(c,
                    "SELECT PROTOCOLO_RPT, ARQUIVO_RPT, ERRO_RPT, ALERTA_RPT, CHAVE_RPT, RELATORIO_RPT "
                    "FROM REPORTS WHERE LOGIN_RPT = :LOGIN ORDER BY ID_RPT");
    s.setParam("LOGIN", login);
    s.execute();
    QList<LinhaRpt> linhas;
    while (s.next())
        linhas.append({s.value(0).toString(), s.value(1).toString(), s.value(2).toString(), s.value(3).toString(),
                       s.value(4).toString(), s.value(5).toByteArray()});
    return linhas;
}

// Processes of this machine running in the folder: a killed program leaves none.
int ProcessosNaPasta(const QString &pasta)
{
    // The cwd links of /proc resolve to real paths, so the folder must be resolved too, or a
    // temporary folder reached through a link would match nothing. The folder has to exist: a
    // missing one resolves to an empty path, the same as a cwd that cannot be read.
    const QString alvo = QFileInfo(pasta).canonicalFilePath();
    int n = 0;
    // Entries of /proc with a leading digit are processes. One that ended meanwhile, or that
    // belongs to another user, gives an empty path and is not counted. The count sees a program
    // only while its working directory is the folder itself.
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
        if (pid.front().isDigit() && QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).canonicalFilePath() == alvo)
            ++n;
    return n;
}

// GoogleTest builds a new fixture for each test, so rows do not pass from one test to the next.
// Within a test the database stays the same, and the rows of successive Executa calls add up.
class ProgramasExternos : public ::testing::Test {
protected:
    // The embedded engine keeps a database to one process at a time: the test lets go of
    // it while a fake writes, and attaches again to read.
    QList<LinhaRpt> Executa(const TJsonTrabalho &trabalho, QString *protocolo = nullptr)
    {
        banco.connection().close();
        // The default is to wait for the program, so its row is already written when the
        // connection opens again. An exception here would leave the connection closed, which is
        // why tests that expect one call getSrvReports themselves.
        const QString p = TclRep::getSrvReports(trabalho);
        if (protocolo)
            *protocolo = p;
        banco.connection().open(banco.params());
        // The rows are looked up by the LOGIN of the job, so even a deliberately incomplete job
        // must carry that member.
        return Linhas(banco.connection(), trabalho.Valor("LOGIN"));
    }

    ProgramasFalsos programas;
    testsupport::TestDatabase banco{"reports"};
};

TEST_F(ProgramasExternos, TheReportProgramReadsTheJobBackExactlyAndWritesItsRow)
{
    programas.relatorios("arquivo", banco.path());
    // Latin-1 names with the characters the old writer broke on.
    TJsonTrabalho trabalho = Ficha("ana", QStringLiteral("Zé D'Ávila \"Tiça\" C:\\x\nß"));
    QString protocolo;
    const QList<LinhaRpt> linhas = Executa(trabalho, &protocolo);
    // getSrvReports leaves the caller's job untouched and returns the protocol it used. Putting
    // that protocol into the empty member gives the text the program should have received, so the
    // next line can compare order, escapes and numbers in one go.
    trabalho.DefineTextoNoInicio("ProtocoloImpressao", protocolo);
    EXPECT_EQ(QString::fromUtf8(programas.conteudo("ultimo-trabalho.json")), trabalho.Texto());
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].protocolo, protocolo);
    EXPECT_EQ(linhas[0].arquivo, "dmr_ficha_cadastral.pdf");
    EXPECT_EQ(linhas[0].chave, "dmr_ficha_cadastral");
    EXPECT_TRUE(linhas[0].relatorio.startsWith("%PDF"));
    // QString compares null and empty as equal, so this holds whether the column came back null or
    // as an empty text.
    EXPECT_EQ(linhas[0].erro, "");
}

TEST_F(ProgramasExternos, EveryJobGetsItsOwnProtocolUnlessTheCallerGaveOne)
{
    programas.relatorios("arquivo", banco.path());
    QString primeiro, segundo, dado;
    Executa(Ficha("ana"), &primeiro);
    Executa(Ficha("ana"), &segundo);
    TJsonTrabalho comProtocolo = Ficha("ana");
    // The member already exists, empty, in the job from Ficha, so this fills it in place instead
    // of adding a second one.
    comProtocolo.DefineTextoNoInicio("ProtocoloImpressao", "P-123");
    const QList<LinhaRpt> linhas = Executa(comProtocolo, &dado);
    EXPECT_FALSE(primeiro.isEmpty());
    EXPECT_NE(primeiro, segundo);
    EXPECT_EQ(dado, "P-123");
    // All three jobs share the login "ana" and the same database, so the last read returns the
    // rows of the earlier runs as well.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].protocolo, primeiro);
    EXPECT_EQ(linhas[1].protocolo, segundo);
    EXPECT_EQ(linhas[2].protocolo, "P-123");
}

TEST_F(ProgramasExternos, TheFakeWritesWhatEachModeAsks)
{
    struct Caso {
        const char *modo;
        int linhas;
        bool arquivo, erro, alerta;
    } casos[] = {
        {"arquivo", 1, true, false, false},
        {"erro", 1, false, true, false},
        {"alerta", 1, false, false, true},
        {"nenhum", 0, false, false, false},
    };
    for (const Caso &c : casos) {
        programas.relatorios(c.modo, banco.path(), "../x.pdf");
        // A login per mode keeps the rows apart: all cases write to one database, and each read
        // must see only the row of its own case.
        const QString login = QStringLiteral("u_") + c.modo;
        const QList<LinhaRpt> linhas = Executa(Ficha(login));
        ASSERT_EQ(linhas.size(), c.linhas) << c.modo;
        // "nenhum" writes no row, so there is no index 0 to look at.
        if (!c.linhas)
            continue;
        // For "erro" the flags read false, true, false: no report bytes, an empty file name, a
        // text in ERRO_RPT and nothing in ALERTA_RPT. The name "../x.pdf" must come back from the
        // row unchanged, folder part included.
        EXPECT_EQ(!linhas[0].relatorio.isEmpty(), c.arquivo) << c.modo;
        EXPECT_EQ(linhas[0].arquivo, c.arquivo ? "../x.pdf" : "") << c.modo;
        EXPECT_EQ(!linhas[0].erro.trimmed().isEmpty(), c.erro) << c.modo;
        EXPECT_EQ(!linhas[0].alerta.trimmed().isEmpty(), c.alerta) << c.modo;
    }
}

TEST_F(ProgramasExternos, AJobWithAMissingMemberIsReportedByTheProgram)
{
    programas.relatorios("arquivo", banco.path());
    TJsonTrabalho incompleto;
    // LOGIN is kept so that Executa can find the row. The call itself does not throw for the
    // absent members: the complaint travels in ERRO_RPT, written by the program after it has read
    // the job.
    incompleto.AdicionaTexto("ProtocoloImpressao", "").AdicionaTexto("LOGIN", "ana");
    const QList<LinhaRpt> linhas = Executa(incompleto);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].erro.startsWith("Trabalho inválido")) << qPrintable(linhas[0].erro);
}

TEST_F(ProgramasExternos, AHangingReportProgramIsKilledAtTheTimeLimit)
{
    programas.relatorios("trava", banco.path());
    programas.configura([](TConfigProgramas &c) { c.TempoLimiteMs = 1000; });
    // The connection is released as in Executa and stays closed, since this test reads no row
    // afterwards.
    banco.connection().close();
    try {
        TclRep::getSrvReports(Ficha("ana"));
        // Reached only if the call returns normally. An exception of another type passes the
        // handler below and fails the test as well.
        ADD_FAILURE() << "no time limit";
    } catch (const ESrvReports &e) {
        EXPECT_EQ(e.mensagem(), "O programa de relatórios não respondeu a tempo.");
    }
    // Checked at once, without polling: by the time the exception reaches the caller, the program
    // must already be gone.
    EXPECT_EQ(ProcessosNaPasta(programas.pasta()), 0);
}

TEST_F(ProgramasExternos, AMissingReportProgramIsToldToTheUser)
{
    // The folder is valid here and only the file name is wrong, so the failure comes from starting
    // the program.
    programas.configura([](TConfigProgramas &c) { c.ArquivoRelatorios = "nao-instalado"; });
    try {
        TclRep::getSrvReports(Ficha("ana"));
        ADD_FAILURE() << "started a missing program";
    } catch (const ESrvReports &e) {
        EXPECT_EQ(e.mensagem(), "Não foi possível iniciar o programa de relatórios.");
    }
    // With no program folder set the call must also end in ESrvReports; here the type alone is
    // checked, not the message.
    programas.configura([](TConfigProgramas &c) { c.Pasta.clear(); });
    EXPECT_THROW(TclRep::getSrvReports(Ficha("ana")), ESrvReports);
}

TEST_F(ProgramasExternos, WithoutWaitingTheCallReturnsWhileTheProgramStillRuns)
{
    programas.relatorios("aguarda", banco.path());
    banco.connection().close();
    // The fake cannot end before "liberar" exists, and only this test makes it: the
    // call below can only return if it does not wait for the program.
    const QString protocolo = TclRep::getSrvReports(Ficha("ana"), false);
    EXPECT_FALSE(protocolo.isEmpty());
    // Waiting for "iniciou" first gives the next check its meaning: without it, a missing
    // "terminou" could just mean that the program had not started yet.
    ASSERT_TRUE(testsupport::waitUntil([&] { return QFile::exists(programas.arquivo("iniciou")); }));
    EXPECT_FALSE(QFile::exists(programas.arquivo("terminou")));
    // Opening for writing is enough to create the empty file, and the temporary QFile closes it at
    // the end of the statement.
    QFile(programas.arquivo("liberar")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(testsupport::waitUntil([&] { return QFile::exists(programas.arquivo("terminou")); }));
    // Attach only after "terminou" exists, because the fake needs the database to itself while it
    // writes the row.
    banco.connection().open(banco.params());
    const QList<LinhaRpt> linhas = Linhas(banco.connection(), "ana");
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].protocolo, protocolo);
}

TEST_F(ProgramasExternos, ConverterAnswers)
{
    const QString origem = programas.arquivo("r.pdf");
    QFile f(origem);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 teste");
    // The file must be closed before the converter, another process, reads it; until then the
    // bytes may still sit in the buffer of QFile.
    f.close();
    // The doubled backslashes send escape sequences that the fake turns into bytes. The answer is
    // trimmed; if it then starts with "ok" in any case, the result is exactly "OK", otherwise it
    // is the trimmed text. So " ok\r\n" and "Ok!" give "OK", while "O" and "KO" stay as they are.
    struct Caso {
        const char *resposta;
        QString resultado;
    } casos[] = {
        {"OK", "OK"},  {" ok\\r\\n", "OK"},
        {"Ok!", "OK"}, {"\\r\\n\\tok, arquivo convertido", "OK"},
        {"", ""},      {"\\r\\n", ""},
        {"O", "O"},    {"ERRO ao abrir o PDF\\r\\n", "ERRO ao abrir o PDF"},
        {"KO", "KO"},  {"ERRO \\xFF", QStringLiteral("ERRO \uFFFD")}, // not UTF-8: replaced, not dropped
    };
    for (const Caso &c : casos) {
        programas.conversor(c.resposta);
        const QString destino = programas.arquivo("r.doc");
        // Removing the file of the previous case ties the size check below to this run.
        QFile::remove(destino);
        // A starting value that no case expects shows that an empty answer really overwrites the
        // result.
        QString resultado = "antes";
        TclRep::getTorvix(Conversao(origem, destino, _torvix::DOC), resultado);
        EXPECT_EQ(resultado, c.resultado) << c.resposta;
        // The fake writes the kind line and then the source: 10 + 14 = 24 bytes. It does so for
        // every answer in the table, so a file at the destination does not by itself mean success.
        EXPECT_EQ(QFileInfo(destino).size(), QByteArray("Tipo: DOC\n%PDF-1.4 teste").size()) << c.resposta;
    }
}

TEST_F(ProgramasExternos, ConverterJobReadsBackExactly)
{
    // The last argument keeps the fake from writing the destination, so the folder named in the
    // job need not exist.
    programas.conversor("OK", {}, false);
    const TJsonTrabalho trabalho =
        Conversao(QStringLiteral("/tmp/sessão/r.pdf"), QStringLiteral("/tmp/sessão/r.txt"), _torvix::TXT);
    QString resultado;
    TclRep::getTorvix(trabalho, resultado);
    EXPECT_EQ(resultado, "OK");
    // Unlike the report job, this one is compared without touching it first: getTorvix adds no
    // protocol.
    EXPECT_EQ(QString::fromUtf8(programas.conteudo("ultimo-trabalho.json")), trabalho.Texto());
}

TEST_F(ProgramasExternos, TheAnswerIsReadOnlyUpToTheCap)
{
    programas.conversor("ERRO muito longo para caber");
    // A longer answer is cut, not refused: of "ERRO muito longo para caber" the first four
    // characters remain.
    programas.configura([](TConfigProgramas &c) { c.LimiteSaida = 4; });
    QString resultado;
    TclRep::getTorvix(Conversao("/nada.pdf", programas.arquivo("x.doc"), _torvix::DOC), resultado);
    EXPECT_EQ(resultado, "ERRO");
}

TEST_F(ProgramasExternos, AHangingConverterIsKilledAndCountsAsAFailure)
{
    programas.conversor("OK", "trava");
    programas.configura([](TConfigProgramas &c) { c.TempoLimiteMs = 1000; });
    QString resultado = "antes";
    TclRep::getTorvix(Conversao("/nada.pdf", programas.arquivo("x.doc"), _torvix::DOC), resultado);
    // A converter that runs out of time raises no exception, unlike the report program: the caller
    // just gets an empty result, even though "OK" was the answer set up.
    EXPECT_EQ(resultado, "");
    EXPECT_EQ(ProcessosNaPasta(programas.pasta()), 0);
}

TEST_F(ProgramasExternos, NoConverterConfiguredRunsNothing)
{
    programas.configura([](TConfigProgramas &c) { c.ChaveConversor.clear(); });
    QString resultado = "antes";
    TclRep::getTorvix(Conversao("/nada.pdf", programas.arquivo("x.doc"), _torvix::DOC), resultado);
    EXPECT_EQ(resultado, "");
    // The fake records the job it reads in this file, so its absence shows that the program never
    // ran.
    EXPECT_FALSE(QFile::exists(programas.arquivo("ultimo-trabalho.json")));
}

// Versions come from this table instead of the files' resources.
QHash<QString, QString> versoes;
// The lookup uses the bare file name, extension included, whatever the folder. A name not in the
// table gives an empty text, which stands for a program without a version.
QString VersaoDaTabela(const QString &arquivo)
{
    return versoes.value(QFileInfo(arquivo).fileName());
}

class CopiaVersionada : public ::testing::Test {
protected:
    // The reader is shared by all of TclRep, not held per fixture, so TearDown has to take it out
    // again and empty the table, or later tests would see these versions.
    void SetUp() override { TclRep::DefineLeitorVersao(&VersaoDaTabela); }
    void TearDown() override
    {
        TclRep::DefineLeitorVersao(nullptr);
        versoes.clear();
    }
    ProgramasFalsos programas;
};

TEST_F(CopiaVersionada, AProgramWithoutVersionRunsAsItIs)
{
    EXPECT_EQ(TclRep::ArquivoParaExecutar(programas.pasta(), "Torvix"), programas.arquivo("Torvix"));
    // The filter keeps names that contain "Torvix", so a versioned copy would raise the count to
    // 2.
    EXPECT_EQ(QDir(programas.pasta()).entryList(QDir::Files).filter("Torvix").size(), 1);
}

TEST_F(CopiaVersionada, EachVersionRunsFromItsOwnCopyMadeOnce)
{
    versoes["Torvix"] = "2.1.0.15";
    const QString copia = TclRep::ArquivoParaExecutar(programas.pasta(), "Torvix");
    EXPECT_EQ(copia, programas.arquivo("Torvix21015"));
    EXPECT_EQ(programas.conteudo("Torvix21015"), programas.conteudo("Torvix"));
    EXPECT_TRUE(QFileInfo(copia).isExecutable());

    // The copy runs: the converter answers from it.
    programas.conversor("OK", {}, false);
    QString resultado;
    TclRep::getTorvix(Conversao("/nada.pdf", "/nada.doc", _torvix::DOC), resultado);
    EXPECT_EQ(resultado, "OK");

    // An existing copy is not made again, even when the program file changed.
    QFile::remove(copia);
    // The copy is swapped for a different program under the same name. If the next call copied
    // again, the contents would match "Torvix" once more and the check after it would fail.
    QFile::copy(QStringLiteral(FAKE_RELATORIOS), copia);
    EXPECT_EQ(TclRep::ArquivoParaExecutar(programas.pasta(), "Torvix"), copia);
    EXPECT_NE(programas.conteudo("Torvix21015"), programas.conteudo("Torvix"));

    // A new version gets a copy of its own; the old one stays.
    versoes["Torvix"] = "2.2.0.1";
    EXPECT_EQ(TclRep::ArquivoParaExecutar(programas.pasta(), "Torvix"), programas.arquivo("Torvix2201"));
    EXPECT_TRUE(QFile::exists(copia));
    // No temporary copy is left behind.
    EXPECT_TRUE(QDir(programas.pasta()).entryList({"*copiando*"}, QDir::Files).isEmpty());
}

TEST_F(CopiaVersionada, TheExtensionStaysAtTheEnd)
{
    QFile::copy(programas.arquivo("Torvix"), programas.arquivo("Torvix.exe"));
    versoes["Torvix.exe"] = "1.0.0.3";
    EXPECT_EQ(TclRep::ArquivoParaExecutar(programas.pasta(), "Torvix.exe"), programas.arquivo("Torvix1003.exe"));
}

} // namespace
