// The server binary in its development run: settings from a file, databases created from
// the scripts, the page served on 127.0.0.1 and a session that reaches the database, also
// for a user other than root, the ordinary database login of its sessions writing a day of the
// blood bank in the databases it made; and where a production run looks for its settings.
// "cria-bancos" makes an installation's databases empty on a Firebird server.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>

#include "platform/firebird/lock_folder.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/firebird/firebird_server.h"
#include "tests/support/test_database.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using testsupport::waitUntil;

// Starting builds four databases; the other waits are for answers of a running server.
constexpr std::chrono::milliseconds startLimit = std::chrono::minutes(5);
constexpr std::chrono::milliseconds answerLimit = testsupport::waitLimit;

int ms(std::chrono::milliseconds limit)
{
    return int(limit.count());
}

struct Answer {
    int status = 0;
    QByteArray body;
};

// `host`: the name the request gives the server; its own address by default.
Answer get(quint16 port, const QByteArray &path, QByteArray host = {})
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QByteArray data;
    if (host.isEmpty())
        host = "127.0.0.1:" + QByteArray::number(port);
    socket.write("GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    waitUntil([&] {
        data += socket.readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0)
            return socket.state() == QAbstractSocket::UnconnectedState;
        static const QRegularExpression length("content-length: *(\\d+)", QRegularExpression::CaseInsensitiveOption);
        const auto m = length.match(QString::fromLatin1(data.left(end)));
        return !m.hasMatch() || data.size() >= end + 4 + m.captured(1).toInt();
    });
    Answer a;
    if (data.startsWith("HTTP/1.1 "))
        a.status = data.mid(9, 3).toInt();
    a.body = data.mid(data.indexOf("\r\n\r\n") + 4);
    return a;
}

// What a page of a session shows: the controls it was sent, by name, with their texts as
// changed since, and how the session ended.
struct Pagina {
    QHash<QString, int> ids; // control or form name -> id
    QHash<int, int> formDe;  // control id -> its form's id
    QHash<int, QString> textos;
    QString fim; // the end message, once the session ended
    QString paginaFim;

    void indexa(const QJsonObject &no, int form)
    {
        const int id = no.value("id").toInt();
        ids.insert(no.value("name").toString(), id);
        formDe.insert(id, form);
        textos.insert(id, no.value("text").toString());
        for (const auto &filho : no.value("children").toArray())
            indexa(filho.toObject(), form);
    }
    void aplica(const QJsonObject &op)
    {
        const QString tipo = op.value("op").toString();
        if (tipo == "form") {
            const QJsonObject arvore = op.value("form").toObject();
            indexa(arvore, arvore.value("id").toInt());
        } else if (tipo == "set" && op.value("props").toObject().contains("text")) {
            textos.insert(op.value("id").toInt(), op.value("props").toObject().value("text").toString());
        } else if (tipo == "end") {
            fim = op.value("message").toString();
            paginaFim = op.value("html").toString();
        }
    }
    QString texto(const QString &nome) const { return ids.contains(nome) ? textos.value(ids.value(nome)) : QString(); }
};

// The writes of the screens, in the order of a day (donation 4 of unit 1 is the demo's
// scheduled one).
const struct {
    const char *oque;
    const char *sql;
} EscritasDoDia[] = {
    {"new bags", "INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, DT_ENTRADA, DT_VALIDADE, VOLUME, CD_ABORH, "
                 "CD_TIPO_COMPONENTE, FLG_STATUS) SELECT 'L000000000' || N, 1, CURRENT_DATE, CURRENT_DATE + 30, 250, "
                 "'O+', 'CH', 'E' FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE "
                 "UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE)"},
    {"a key drawn", "UPDATE PK SET ID = ID + 1 WHERE TABELA = 'BS_REQ-1'"},
    {"a requisition", "INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, DATA_PEDIDO, NMATRICULA, "
                      "FLG_STATUS_REQ) VALUES (1, 90, CURRENT_DATE, 1, 'A')"},
    {"its component", "INSERT INTO BS_REQ_COMPONENTE (CD_UNIDADE, CD_REQUISICAO, CD_TIPO_COMPONENTE, QTD) "
                      "VALUES (1, 90, 'CH', 3)"},
    {"a reservation", "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA) "
                      "VALUES (1, 90, 'L0000000001', 'R')"},
    {"a second reservation", "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA) "
                             "VALUES (1, 90, 'L0000000002', 'R')"},
    {"a third reservation", "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA) "
                            "VALUES (1, 90, 'L0000000003', 'R')"},
    {"an installation", "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'I', DATA_INSTALACAO = CURRENT_DATE "
                        "WHERE CD_REQUISICAO = 90 AND CD_BOLSA = 'L0000000001'"},
    {"its undo", "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'R', DATA_INSTALACAO = NULL "
                 "WHERE CD_REQUISICAO = 90 AND CD_BOLSA = 'L0000000001'"},
    {"the installation again", "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'I', DATA_INSTALACAO = CURRENT_DATE "
                               "WHERE CD_REQUISICAO = 90 AND CD_BOLSA = 'L0000000001'"},
    {"a discard", "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'D', DATA_EXCLUSAO = CURRENT_DATE "
                  "WHERE CD_REQUISICAO = 90 AND CD_BOLSA = 'L0000000002'"},
    {"a return to stock", "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'E', DATA_EXCLUSAO = CURRENT_DATE "
                          "WHERE CD_REQUISICAO = 90 AND CD_BOLSA = 'L0000000003'"},
    {"the finalisation", "UPDATE BS_REQUISICAO SET FLG_STATUS_REQ = 'F' WHERE CD_REQUISICAO = 90"},
    {"the reopening", "UPDATE BS_REQUISICAO SET FLG_STATUS_REQ = 'A' WHERE CD_REQUISICAO = 90"},
    {"a discard in the stock", "UPDATE BS_BOLSA SET FLG_STATUS = 'D', DT_EXCLUSAO = CURRENT_DATE "
                               "WHERE CD_BOLSA = 'L0000000004'"},
    {"its cancel", "UPDATE BS_BOLSA SET FLG_STATUS = 'E', DT_EXCLUSAO = NULL WHERE CD_BOLSA = 'L0000000004'"},
    {"the scheduled donation confirmed", "UPDATE BS_DOACAO SET FLG_SITUACAO = 'C', DT_PROXIMA = CURRENT_DATE + 60 WHERE CD_UNIDADE = 1 AND CD_DOACAO = 4"},
    {"a reservation to remove", "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA) "
                              "VALUES (1, 90, 'L0000000004', 'R')"},
    {"its removal", "DELETE FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 90 AND CD_BOLSA = 'L0000000004'"},
};

void executa(fb::Connection &c, const QString &sql)
{
    fb::Statement st(c, sql);
    st.execute();
}

class AppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "app_test";
            static char *argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }

    void TearDown() override { stop(); }

    // A settings file from the example with these [Servidor] values replaced. Port 0: the
    // server binds a free port and says which, so no other process can take it meanwhile.
    QString writeConfig(const QString &address, const QString &allowDesign,
                        const QString &scripts = BS_SOURCE_DIR "/db",
                        const QList<std::pair<QString, QString>> &more = {})
    {
        QFile example(BS_SOURCE_DIR "/app/bancosangue.exemplo.ini");
        EXPECT_TRUE(example.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(example.readAll());
        // The first line of the key ([Conexao] comes before [ConREP]).
        const auto set = [&](const QString &key, const QString &value) {
            const auto m = QRegularExpression("^" + key + "=.*$", QRegularExpression::MultilineOption).match(text);
            EXPECT_TRUE(m.hasMatch()) << key.toStdString();
            text.replace(m.capturedStart(), m.capturedLength(), key + "=" + value);
        };
        set("Endereco", address);
        set("Porta", "0");
        set("PermiteDesign", allowDesign);
        set("PastaArquivos", BS_SOURCE_DIR "/files");
        set("PastaScripts", scripts);
        for (const auto &[key, value] : more)
            set(key, value);
        const QString file = dir.filePath("bancosangue.ini");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return file;
    }

    // Starts the server with these arguments; `runAs` is a command that runs it as another
    // user. The test's own lock folder setting is not passed on: the server picks its own.
    void start(const QStringList &arguments, const QStringList &runAs = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("FIREBIRD_LOCK");
        server.setProcessEnvironment(env);
        const QStringList command = runAs + QStringList{binary} + arguments;
        server.setProgram(command.first());
        server.setArguments(command.mid(1));
        server.start();
        ASSERT_TRUE(server.waitForStarted(ms(answerLimit)));
    }
    void start(const QString &config) { start({"design", "--config", config}); }

    // Waits for the line that says where it serves (databases are built before it) and
    // takes the port from it.
    bool waitListening()
    {
        static const QRegularExpression serving("Banco de Sangue em http://127\\.0\\.0\\.1:(\\d+)/");
        waitUntil(
            [&] {
                output += server.readAllStandardOutput();
                port = quint16(serving.match(QString::fromUtf8(output)).captured(1).toUInt());
                return port != 0 || server.state() == QProcess::NotRunning;
            },
            startLimit);
        return port != 0 && server.state() == QProcess::Running;
    }

    // Waits for a server that must end by itself; its exit code, -1 when it did not end.
    int exitCode()
    {
        if (!server.waitForFinished(ms(startLimit)))
            return -1;
        return server.exitStatus() == QProcess::NormalExit ? server.exitCode() : -1;
    }

    // Who gets the SIGTERM: the process (the kernel hands it to any of its threads), or its
    // main thread, which then closes the databases' attachments.
    enum class To { Process, MainThread };

    // SIGTERM; succeeds when the server ended by itself with exit code 0.
    ::testing::AssertionResult stop(To to = To::Process)
    {
        if (server.state() == QProcess::NotRunning)
            return ::testing::AssertionFailure() << "the server was not running";
        if (to == To::MainThread)
            ::syscall(SYS_tgkill, pid_t(server.processId()), pid_t(server.processId()), SIGTERM);
        else
            server.terminate();
        if (server.waitForFinished(ms(answerLimit))) {
            if (server.exitStatus() == QProcess::NormalExit && server.exitCode() == 0)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure()
                << "exit status " << server.exitStatus() << " code " << server.exitCode() << ": "
                << server.readAllStandardError().constData();
        }
        server.kill();
        server.waitForFinished();
        return ::testing::AssertionFailure() << "the server did not end on SIGTERM";
    }

    // Opens a session (its page, then its socket) and keeps what it shows in `pagina`
    // until the socket closes.
    void openSession()
    {
        const Answer page = get(port, "/");
        EXPECT_EQ(page.status, 200);
        const QString session =
            QRegularExpression("session&quot;:&quot;([0-9a-f]{32})").match(QString::fromUtf8(page.body)).captured(1);
        EXPECT_FALSE(session.isEmpty()) << page.body.constData();
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            for (const auto &op : QJsonDocument::fromJson(text.toUtf8()).object().value("ops").toArray())
                pagina.aplica(op.toObject());
        });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?session=%2").arg(port).arg(session)));
    }

    // Clicks a control of the page as the browser would.
    void click(const QString &control)
    {
        const int id = pagina.ids.value(control);
        socket.sendTextMessage(QStringLiteral(R"({"seq":%1,"form":%2,"control":%3,"type":"click"})")
                                   .arg(++seq)
                                   .arg(pagina.formDe.value(id))
                                   .arg(id));
    }

    // A copy of a folder of the checkout, without the browser packages' sources (the page
    // is served from the folder's own files).
    static bool copyTree(const QString &from, const QString &to)
    {
        if (!QDir().mkpath(to))
            return false;
        for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString target = QDir(to).filePath(entry.fileName());
            if (entry.isDir() ? entry.fileName() != "node_modules" && !copyTree(entry.filePath(), target)
                              : !QFile::copy(entry.filePath(), target))
                return false;
        }
        return true;
    }

    // Settings of an installation whose four databases lie on `firebird` (empty ones, made by
    // "cria-bancos"), with the ordinary login `senha` as its password on all four, as
    // scripts/install writes them: the administrator's password serves "cria-bancos" and the
    // copies only.
    QString writeServerConfig(const testsupport::FirebirdServer &firebird, const QString &senha,
                              const QString &scripts = BS_SOURCE_DIR "/db")
    {
        const QString file = writeConfig("127.0.0.1", "N", scripts,
                                         {{"DataBase", firebird.location("health.fdb")},
                                          {"Log", firebird.location("log.fdb")},
                                          {"Fotos", firebird.location("photos.fdb")},
                                          {"Senha", senha},
                                          {"SenhaSYSDBA", firebird.password()}});
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        QString text = QString::fromUtf8(f.readAll());
        text.replace("DataBase=reports.fdb", "DataBase=" + firebird.location("reports.fdb"));
        const QString user = testsupport::systemLogin().user;
        text.replace("[BancoDados]\n", QStringLiteral("[BancoDados]\nUsuarioLog=%1\nSenhaLog=%2\nUsuarioRelatorios=%1\n"
                                                     "SenhaRelatorios=%2\n")
                                          .arg(user, senha));
        f.resize(0);
        f.write(text.toUtf8());
        return file;
    }

    // "cria-bancos" on these settings; false (with the server's words) when it failed.
    ::testing::AssertionResult criaBancos(const QString &config)
    {
        start({"cria-bancos", "--config", config});
        if (exitCode() == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << server.readAllStandardError().constData();
    }

    QStringList leftovers() const
    {
        return QDir(dir.filePath("data")).entryList({"*.fdb", "*.building"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    QString binary = QStringLiteral(BS_APP_BINARY);
    quint16 port = 0;
    QProcess server;
    QByteArray output;
    QWebSocket socket;
    Pagina pagina;
    int seq = 0;
};

TEST_F(AppTest, DesignRunCreatesTheDatabasesAndItsSessionsReachThem)
{
    const QString config = writeConfig("127.0.0.1", "S");
    start(config);
    ASSERT_TRUE(waitListening()) << output.constData() << server.readAllStandardError().constData();
    EXPECT_EQ(leftovers(), QStringList({"health.fdb", "log.fdb", "photos.fdb", "reports.fdb"}));
    // Each build is announced before it starts: the first run takes a while.
    for (const char *file : {"health.fdb", "log.fdb", "photos.fdb", "reports.fdb"})
        EXPECT_TRUE(output.contains("Criando o banco " + dir.filePath("data/" + QString::fromLatin1(file)).toUtf8()))
            << output.constData();

    // The development run starts as user 1, who works in two units: the chooser asks, and
    // the main form then names the unit, its CNES, the user and the post.
    openSession();
    ASSERT_TRUE(waitUntil([&] { return pagina.ids.contains("btnok"); }))
        << pagina.fim.toStdString() << " / " << QStringList(pagina.ids.keys()).join(' ').toStdString();
    EXPECT_TRUE(pagina.texto("lblVersion").startsWith("Versão: ")) << pagina.texto("lblVersion").toStdString();
    click("btnok");
    ASSERT_TRUE(waitUntil([&] { return pagina.texto("lblUnidade_Atual") == "HEMOCENTRO MUNICIPAL"; }))
        << pagina.texto("lblUnidade_Atual").toStdString();
    EXPECT_EQ(pagina.texto("lblCNES"), "2022001");
    EXPECT_EQ(pagina.texto("lblUsuario"), "Usuário: ADMINISTRADOR DO SISTEMA");
    EXPECT_EQ(pagina.texto("lblCargo"), "Cargo: ADMINISTRADOR");
    socket.close();

    // The session used the database: the server still ends in order on SIGTERM, also when
    // the signal interrupts the thread that closes the attachments the sessions left.
    EXPECT_TRUE(stop(To::MainThread));

    // A second run keeps the databases it finds.
    QFile marker(dir.filePath("data/health.fdb"));
    const qint64 size = marker.size();
    output.clear();
    port = 0;
    start(config);
    ASSERT_TRUE(waitListening()) << server.readAllStandardError().constData();
    EXPECT_FALSE(output.contains("Criando")) << output.constData();
    EXPECT_EQ(QFile(dir.filePath("data/health.fdb")).size(), size);
    EXPECT_EQ(get(port, "/").status, 200);
    // Only this machine's own names: a page of another site whose name points here is refused.
    EXPECT_EQ(get(port, "/", "localhost:" + QByteArray::number(port)).status, 200);
    EXPECT_EQ(get(port, "/", "rebound.example:" + QByteArray::number(port)).status, 421);
    EXPECT_TRUE(stop());

    // Its sessions' ordinary database login writes a whole day of the blood bank through
    // the tables, triggers, procedures, functions, exceptions and sequences it reaches.
    fb::useLockFolder(dir.filePath("data/firebird-lock"));
    const testsupport::SystemLogin &login = testsupport::systemLogin();
    auto sistema = std::make_unique<fb::Connection>(
        fb::ConnectionParams{dir.filePath("data/health.fdb"), login.user, login.password});
    for (const auto &e : EscritasDoDia) {
        SCOPED_TRACE(e.oque);
        EXPECT_NO_THROW(executa(*sistema, QString::fromUtf8(e.sql)));
    }
    {
        // A statement goes before its connection.
        fb::Statement situacoes(*sistema, "SELECT LIST(CD_BOLSA || ':' || FLG_STATUS, ' ') FROM (SELECT CD_BOLSA, "
                                          "FLG_STATUS FROM BS_BOLSA WHERE CD_BOLSA STARTING WITH 'L' ORDER BY CD_BOLSA)");
        situacoes.execute();
        ASSERT_TRUE(situacoes.next());
        EXPECT_EQ(situacoes.value(0).toString(), "L0000000001:I L0000000002:D L0000000003:E L0000000004:E");
    }

    // Without one right the write that needs it fails: the table above would catch a
    // right the development run forgot.
    sistema.reset();
    {
        fb::Connection administrador(fb::ConnectionParams{dir.filePath("data/health.fdb"), "SYSDBA", "masterkey"});
        executa(administrador, "REVOKE EXECUTE ON FUNCTION BS_BOLSA_NOME_SITUACAO FROM USER " + login.user);
    }
    sistema = std::make_unique<fb::Connection>(
        fb::ConnectionParams{dir.filePath("data/health.fdb"), login.user, login.password});
    try {
        executa(*sistema, "INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('L0000000009', 'E')");
        ADD_FAILURE() << "a bag was entered without the right to the function its trigger calls";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.message().contains("no permission for EXECUTE access to FUNCTION BS_BOLSA_NOME_SITUACAO"))
            << e.message().toStdString();
    }
}

// What CI checks on a machine just set up: the default run works for a user who owns
// nothing of the machine's Firebird installation (as root, the existing "nobody").
TEST_F(AppTest, DefaultRunServesItsPageAsAnOrdinaryUser)
{
    QStringList runAs;
    QList<std::pair<QString, QString>> folders;
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        runAs = {"setpriv",        "--reuid=nobody", "--regid=" + QString::number(nobody->pw_gid),
                 "--clear-groups", "--reset-env",    "--"};
        // The checkout may lie where only root may look (a clone under /root): the user
        // gets its own copy of what the run reads, the program, the scripts and the page.
        ASSERT_TRUE(copyTree(BS_SOURCE_DIR "/db", dir.filePath("db")));
        ASSERT_TRUE(copyTree(BS_SOURCE_DIR "/files", dir.filePath("files")));
        ASSERT_TRUE(QFile::copy(binary, dir.filePath("bancosangue")));
        binary = dir.filePath("bancosangue");
        folders = {{"PastaArquivos", dir.filePath("files")}};
    }
    const QString config =
        writeConfig("127.0.0.1", "S", folders.isEmpty() ? BS_SOURCE_DIR "/db" : dir.filePath("db"), folders);
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    start({"design", "--config", config}, runAs);
    ASSERT_TRUE(waitListening()) << output.constData() << server.readAllStandardError().constData();
    // The unit chooser lists user 1's units: the session read them from the database.
    openSession();
    ASSERT_TRUE(waitUntil([&] { return pagina.ids.contains("btnok"); }))
        << pagina.fim.toStdString() << " / " << QStringList(pagina.ids.keys()).join(' ').toStdString();
    socket.close();
    EXPECT_TRUE(stop());
}

TEST_F(AppTest, DesignRunRemovesTheFilesOfKilledBuildsButNotOfLiveOnes)
{
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    QProcess running; // runs until its input closes
    running.start("cat");
    ASSERT_TRUE(running.waitForStarted());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
    const QString abandoned = QString("health.fdb.%1.building").arg(endedPid);
    const QString live = QString("log.fdb.%1.building").arg(running.processId());
    // The databases are there already (the server opens them only for sessions): the
    // files of a killed build go even when nothing is left to build.
    for (const QString &name :
         {QString("health.fdb"), QString("log.fdb"), QString("photos.fdb"), QString("reports.fdb"), abandoned, live}) {
        QFile f(dir.filePath("data/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    start(writeConfig("127.0.0.1", "S"));
    ASSERT_TRUE(waitListening()) << server.readAllStandardError().constData();
    EXPECT_TRUE(output.contains(abandoned.toUtf8())) << output.constData();
    EXPECT_EQ(leftovers(), QStringList({"health.fdb", "log.fdb", live, "photos.fdb", "reports.fdb"}));
    running.closeWriteChannel();
    running.waitForFinished();
}

TEST_F(AppTest, ASessionWhoseDatabaseIsUnreachableSaysSoWithoutSecrets)
{
    // A server location is never created by the development run; nothing listens on port 1.
    start(writeConfig("127.0.0.1", "S", BS_SOURCE_DIR "/db",
                      {{"DataBase", "127.0.0.1/1:/nada/health.fdb"}, {"Senha", "SenhaDoTeste42"}}));
    ASSERT_TRUE(waitListening()) << server.readAllStandardError().constData();
    EXPECT_EQ(leftovers(), QStringList({"log.fdb", "photos.fdb", "reports.fdb"}));
    // The session cannot check its user: it ends on the error page instead of showing a
    // menu nobody's rights restricted.
    openSession();
    ASSERT_TRUE(waitUntil([&] { return !pagina.fim.isEmpty(); }));
    EXPECT_TRUE(pagina.fim.contains("Unable to complete network request")) << pagina.fim.toStdString();
    EXPECT_TRUE(pagina.paginaFim.contains("Uma exceção ocorreu no aplicativo:"));
    EXPECT_FALSE(pagina.ids.contains("btnok"));
    EXPECT_TRUE(stop());
    const QByteArray log = output + server.readAllStandardOutput() + server.readAllStandardError();
    EXPECT_TRUE(log.contains("sessão recusada: modo design")) << log.constData();
    EXPECT_FALSE(log.contains("SenhaDoTeste42"));
    EXPECT_FALSE(pagina.fim.contains("SenhaDoTeste42"));
}

TEST_F(AppTest, DesignIsRefusedUnlessAllowedAndLocal)
{
    const struct {
        const char *address;
        const char *allow;
        const char *message;
    } cases[] = {
        {"0.0.0.0", "S",
         "O modo design só atende em endereço local (127.0.0.1 ou ::1); o endereço configurado é 0.0.0.0."},
        {"192.0.2.10", "S", "o endereço configurado é 192.0.2.10."},
        {"127.0.0.1", "N", "O modo design não é permitido por esta instalação"},
        {"localhost.example", "S", "Endereço do servidor inválido"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        start(writeConfig(c.address, c.allow));
        EXPECT_EQ(exitCode(), 2);
        EXPECT_TRUE(server.readAllStandardError().contains(c.message));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

// A production run never reads settings from the source tree.
TEST_F(AppTest, ProductionRunReadsTheInstallationsSettingsFile)
{
    const QString installation = "/etc/bancosangue/bancosangue.ini";
    if (QFileInfo::exists(installation))
        GTEST_SKIP() << installation.toStdString() << " exists on this machine";
    start(QStringList{});
    EXPECT_EQ(exitCode(), 2);
    EXPECT_TRUE(
        server.readAllStandardError().contains("Arquivo de configuração não encontrado: " + installation.toUtf8()));
}

TEST_F(AppTest, LimitsThatAreNoWholeNumbersStopTheStart)
{
    const struct {
        const char *key;
        const char *value;
    } cases[] = {
        {"ConexaoOciosaSegundos", "0"},    {"ConexaoOciosaSegundos", "cinco"},
        {"ConexoesPorEndereco", "-1"},     {"SessoesPorEndereco", "-1"},
        {"PaginasPendentesPorEndereco", "0"}, {"PaginaSemConexaoSegundos", "0"},
        {"SessaoSemConexaoSegundos", "x"}, {"FilaSaidaKB", "10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        start(writeConfig("127.0.0.1", "S", BS_SOURCE_DIR "/db", {{c.key, c.value}}));
        ASSERT_TRUE(server.waitForFinished(ms(answerLimit)));
        EXPECT_EQ(server.exitCode(), 2);
        EXPECT_TRUE(server.readAllStandardError().contains(
            QStringLiteral("Valor inválido para %1 na seção [Servidor]: \"%2\"").arg(c.key, c.value).toUtf8()));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

TEST_F(AppTest, AFailedDatabaseBuildLeavesNoFileBehind)
{
    QTemporaryDir scripts;
    for (const char *folder : {"health", "log", "photos", "reports"})
        QDir().mkpath(scripts.filePath(folder));
    QFile bad(scripts.filePath("health/10-bad.sql"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("CREATE TABLE A (X INTEGER);\nCREATE TABLE B (Y NO_SUCH_TYPE);\n");
    bad.close();

    start(writeConfig("127.0.0.1", "S", scripts.path()));
    EXPECT_EQ(exitCode(), 1);
    EXPECT_TRUE(server.readAllStandardError().contains("10-bad.sql"));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// An installation's databases made empty on a Firebird server: the schema and the rows the
// system needs, none of the demo's; the sessions' ordinary login made on the server and
// working through its grants; a second run leaves what it finds (and its data) alone; a
// build that fails leaves no database behind and says which script failed, without secrets.
TEST_F(AppTest, CriaBancosMakesEmptyDatabasesOnAFirebirdServer)
{
    testsupport::FirebirdServer firebird;
    if (!firebird.start())
        GTEST_SKIP() << "no Firebird server installed";
    const QString senha = "Senha'DoTeste42";

    // A schema script that fails: nothing is left on the server, and the message names the
    // script and no password.
    QTemporaryDir scripts;
    ASSERT_TRUE(copyTree(BS_SOURCE_DIR "/db", scripts.path()));
    QFile bad(scripts.filePath("reference/90-bad.sql"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("INSERT INTO BS_ABORH (CD_ABORH) VALUES ('A+');\n");
    bad.close();
    start({"cria-bancos", "--config", writeServerConfig(firebird, senha, scripts.path())});
    EXPECT_EQ(exitCode(), 1);
    const QByteArray erro = server.readAllStandardError();
    EXPECT_TRUE(erro.contains("90-bad.sql")) << erro.constData();
    EXPECT_FALSE(erro.contains(firebird.password().toUtf8()) || erro.contains("Teste42")) << erro.constData();
    EXPECT_TRUE(QDir(firebird.dataDir()).entryList(QDir::Files).isEmpty())
        << QDir(firebird.dataDir()).entryList(QDir::Files).join(' ').toStdString();

    const QString config = writeServerConfig(firebird, senha);
    ASSERT_TRUE(criaBancos(config));
    output = server.readAllStandardOutput();
    for (const char *file : {"health.fdb", "log.fdb", "photos.fdb", "reports.fdb"})
        EXPECT_TRUE(output.contains("Criando o banco " + firebird.location(file).toUtf8())) << output.constData();

    // Through the server, as the sessions' ordinary login.
    const QString user = testsupport::systemLogin().user;
    fb::Connection saude(fb::ConnectionParams{firebird.location("health.fdb"), user, senha});
    const auto conta = [&](const QString &tabela) {
        fb::Statement st(saude, "SELECT COUNT(*) FROM " + tabela);
        st.execute();
        st.next();
        const int n = st.value(0).toInt();
        st.close();
        return n;
    };
    const struct {
        const char *tabela;
        int linhas;
    } esperadas[] = {
        // what the system needs
        {"BS_ABORH", 8}, {"BS_TIPO_COMPONENTE", 4}, {"BS_TIPO_REQUISICAO", 3}, {"BS_MOTIVO_EXCLUSAO", 3},
        {"RACA", 5}, {"TIPOLOGR", 2}, {"CONVENIOS", 1}, {"CADSOCIAL_OBRIGATORIOS", 4},
        // the installation's own, none made up
        {"CADMUN", 0}, {"DADOSMUNICIPIOS", 0}, {"CADUNI", 0}, {"USUARIOS", 0}, {"PERMISSAO", 0},
        {"CADSOCIAL", 0}, {"BS_ORIGEM", 0}, {"BS_BOLSA", 0}, {"BS_DOADOR", 0}, {"BS_REQUISICAO", 0},
        {"CADFUNC", 0}, {"PK", 0},
    };
    for (const auto &e : esperadas)
        EXPECT_EQ(conta(QString::fromLatin1(e.tabela)), e.linhas) << e.tabela;
    // The ordinary login writes through its grants, triggers and keys included.
    executa(saude, "INSERT INTO BS_ORIGEM (CD_ORIGEM, DE_ORIGEM) VALUES (1, 'HEMOCENTRO REGIONAL')");
    executa(saude, "INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, DT_ENTRADA, DT_VALIDADE, CD_ABORH, "
                   "CD_TIPO_COMPONENTE, FLG_STATUS) VALUES ('P0000000001', 1, CURRENT_DATE, CURRENT_DATE + 30, "
                   "'O+', 'CH', 'E')");
    fb::Connection fotos(fb::ConnectionParams{firebird.location("photos.fdb"), user, senha});
    EXPECT_TRUE(fotos.isAlive());
    // The sessions' audit rows and report lookups go through the same login.
    fb::Connection log(fb::ConnectionParams{firebird.location("log.fdb"), user, senha});
    executa(log, "INSERT INTO LOG (USUARIO, ACAO, TABELA) VALUES ('ADMIN', 'INSERIU', 'BS_BOLSA')");
    fb::Connection relatorios(fb::ConnectionParams{firebird.location("reports.fdb"), user, senha});
    executa(relatorios, "INSERT INTO REPORTS (LOGIN_RPT, PROTOCOLO_RPT) VALUES ('ADMIN', '1')");

    // A second run finds every database and keeps what they hold.
    ASSERT_TRUE(criaBancos(config));
    output = server.readAllStandardOutput();
    EXPECT_FALSE(output.contains("Criando")) << output.constData();
    EXPECT_EQ(output.count("já existe: deixado como está"), 4) << output.constData();
    EXPECT_EQ(conta("BS_BOLSA"), 1);
}

// scripts/backup while the sessions work: each database copied by gbak as one snapshot
// (a transaction still open is not in it), copies readable by their owner only, old copies
// of the script's own removed, but only after a run in which every copy succeeded; then the
// documented restore into a copy on the same server, which answers its ordinary login with
// the rows the database held at the copy.
TEST_F(AppTest, BackupWhileWorkingRestoresIntoACopyWithTheSameRows)
{
    testsupport::FirebirdServer firebird;
    if (!firebird.start())
        GTEST_SKIP() << "no Firebird server installed";
    const QString senha = "SenhaDaCopia7";
    const QString config = writeServerConfig(firebird, senha);
    ASSERT_TRUE(criaBancos(config));
    const QString user = testsupport::systemLogin().user;
    const auto bolsas = [&](const QString &local) {
        fb::Connection c(fb::ConnectionParams{local, user, senha});
        fb::Statement st(c, "SELECT LIST(CD_BOLSA, ' ') FROM (SELECT CD_BOLSA FROM BS_BOLSA ORDER BY 1)");
        st.execute();
        st.next();
        const QString lista = st.value(0).toString();
        st.close();
        return lista;
    };
    fb::Connection saude(fb::ConnectionParams{firebird.location("health.fdb"), user, senha});
    executa(saude, "INSERT INTO BS_ORIGEM (CD_ORIGEM, DE_ORIGEM) VALUES (1, 'HEMOCENTRO REGIONAL')");
    const auto bolsa = [](int n) {
        return QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, DT_ENTRADA, DT_VALIDADE, CD_ABORH, "
                              "CD_TIPO_COMPONENTE, FLG_STATUS) VALUES ('P000000000%1', 1, CURRENT_DATE, "
                              "CURRENT_DATE + 30, 'O+', 'CH', 'E')")
            .arg(n);
    };
    for (int n = 1; n <= 3; ++n)
        executa(saude, bolsa(n));
    // A session's save still under way while the copy runs.
    fb::Transaction emCurso(saude);
    emCurso.begin();
    fb::Statement quarta(saude, bolsa(4), &emCurso);
    quarta.execute();

    QTemporaryDir copias;
    const auto antiga = [&](const QString &nome) {
        QFile f(copias.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    };
    antiga("saude-20000101-000000.fbk");
    antiga("notas-do-administrador.fbk");
    const auto copia = [&](const QString &configuracao, QByteArray &saida) {
        QProcess backup;
        backup.setProcessChannelMode(QProcess::MergedChannels);
        backup.start("bash", {BS_SOURCE_DIR "/scripts/backup", "--config", configuracao, "--pasta", copias.path(),
                              "--dias", "14", "--programa", binary});
        EXPECT_TRUE(backup.waitForFinished(ms(startLimit)));
        saida = backup.readAll();
        return backup.exitCode();
    };

    // A copy that fails (the administrator's password is wrong) leaves no part of a copy and
    // removes no old one: the last good copies are all there is.
    QFile certa(config);
    ASSERT_TRUE(certa.open(QIODevice::ReadOnly));
    const QString errada = dir.filePath("senha-errada.ini");
    QFile(errada).remove();
    QFile f(errada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString::fromUtf8(certa.readAll())
                .replace("SenhaSYSDBA=" + firebird.password(), "SenhaSYSDBA=errada")
                .toUtf8());
    f.close();
    QByteArray saida;
    EXPECT_NE(copia(errada, saida), 0) << saida.constData();
    EXPECT_TRUE(saida.contains("A cópia de " + firebird.location("health.fdb").toUtf8() + " falhou")) << saida.constData();
    EXPECT_EQ(QDir(copias.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"notas-do-administrador.fbk", "saude-20000101-000000.fbk"}));

    ASSERT_EQ(copia(config, saida), 0) << saida.constData();
    EXPECT_FALSE(saida.contains(firebird.password().toUtf8())) << saida.constData();
    emCurso.commit();

    const QStringList feitas = QDir(copias.path()).entryList({"*.fbk"}, QDir::Files, QDir::Name);
    static const QRegularExpression nome("^(saude|log|fotos|relatorios)-\\d{8}-\\d{6}\\.fbk$");
    EXPECT_EQ(feitas.filter(nome).size(), 4) << feitas.join(' ').toStdString();
    EXPECT_FALSE(feitas.contains("saude-20000101-000000.fbk")) << "an old copy stays";
    EXPECT_TRUE(feitas.contains("notas-do-administrador.fbk")) << "a file not the script's own went";
    for (const QString &f : feitas.filter(nome))
        EXPECT_EQ((QFileInfo(copias.filePath(f)).permissions() &
                   (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
                      .toInt(),
                  0)
            << f.toStdString();

    // The restore of the README: gbak -c into a new database on the server, as the
    // administrator, who alone makes databases there; the copy is then read as the sessions'
    // ordinary login.
    QProcess restaura;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("ISC_USER", "SYSDBA");
    ambiente.insert("ISC_PASSWORD", firebird.password());
    restaura.setProcessEnvironment(ambiente);
    restaura.setProcessChannelMode(QProcess::MergedChannels);
    restaura.start("gbak", {"-c", copias.filePath(feitas.filter(QRegularExpression("^saude-2")).value(0)),
                            firebird.location("health-restaurado.fdb")});
    ASSERT_TRUE(restaura.waitForFinished(ms(startLimit)));
    ASSERT_EQ(restaura.exitCode(), 0) << restaura.readAll().constData();
    EXPECT_EQ(bolsas(firebird.location("health-restaurado.fdb")), "P0000000001 P0000000002 P0000000003");
    EXPECT_EQ(bolsas(firebird.location("health.fdb")), "P0000000001 P0000000002 P0000000003 P0000000004");
}

} // namespace
