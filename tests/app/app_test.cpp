// The server binary in its development run: settings from a file, databases created from
// the scripts, the page served on 127.0.0.1 and a session that reaches the database.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace {

template <class Pred>
bool waitUntil(Pred pred, int ms)
{
    for (int waited = 0; !pred(); waited += 5) {
        if (waited > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return true;
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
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
    }, 10000);
    Answer a;
    if (data.startsWith("HTTP/1.1 "))
        a.status = data.mid(9, 3).toInt();
    a.body = data.mid(data.indexOf("\r\n\r\n") + 4);
    return a;
}

// What a page of a session shows: the controls it was sent, by name, with their texts as
// changed since, and how the session ended.
struct Pagina {
    QHash<QString, int> ids;        // control or form name -> id
    QHash<int, int> formDe;         // control id -> its form's id
    QHash<int, QString> textos;
    QString fim;                    // the end message, once the session ended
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

    // A settings file from the example with these [Servidor] values replaced.
    QString writeConfig(const QString &address, const QString &allowDesign, const QString &scripts = BS_SOURCE_DIR "/db",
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
        set("Porta", QString::number(port));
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

    void start(const QString &config)
    {
        server.setProgram(BS_APP_BINARY);
        server.setArguments({"design", "--config", config});
        server.start();
        ASSERT_TRUE(server.waitForStarted());
    }

    // Waits for the line that says where it serves (databases are built before it).
    bool waitListening()
    {
        return waitUntil([&] {
            output += server.readAllStandardOutput();
            return output.contains("Banco de Sangue em http://127.0.0.1:" + QByteArray::number(port) + "/")
                || server.state() == QProcess::NotRunning;
        }, 120000) && server.state() == QProcess::Running;
    }

    // SIGTERM; true when the server ended by itself with exit code 0.
    bool stop()
    {
        if (server.state() == QProcess::NotRunning)
            return false;
        server.terminate();
        if (server.waitForFinished(10000))
            return server.exitStatus() == QProcess::NormalExit && server.exitCode() == 0;
        server.kill();
        server.waitForFinished();
        return false;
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
                                   .arg(++seq).arg(pagina.formDe.value(id)).arg(id));
    }

    QStringList leftovers() const
    {
        return QDir(dir.filePath("data")).entryList({"*.fdb", "*.building"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    quint16 port = freePort();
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

    // The development run starts as user 1, who works in two units: the chooser asks, and
    // the main form then names the unit, its CNES, the user and the post.
    openSession();
    ASSERT_TRUE(waitUntil([&] { return pagina.ids.contains("btnok"); }, 20000))
        << pagina.fim.toStdString() << " / " << QStringList(pagina.ids.keys()).join(' ').toStdString();
    EXPECT_TRUE(pagina.texto("lblVersion").startsWith("Versão: ")) << pagina.texto("lblVersion").toStdString();
    click("btnok");
    ASSERT_TRUE(waitUntil([&] { return pagina.texto("lblUnidade_Atual") == "HEMOCENTRO MUNICIPAL"; }, 20000))
        << pagina.texto("lblUnidade_Atual").toStdString();
    EXPECT_EQ(pagina.texto("lblCNES"), "2022001");
    EXPECT_EQ(pagina.texto("lblUsuario"), "Usuário: ADMINISTRADOR DO SISTEMA");
    EXPECT_EQ(pagina.texto("lblCargo"), "Cargo: ADMINISTRADOR");
    socket.close();

    // The session used the database: the server still ends in order on SIGTERM.
    EXPECT_TRUE(stop());

    // A second run keeps the databases it finds.
    QFile marker(dir.filePath("data/health.fdb"));
    const qint64 size = marker.size();
    output.clear();
    start(config);
    ASSERT_TRUE(waitListening()) << server.readAllStandardError().constData();
    EXPECT_FALSE(output.contains("Banco criado")) << output.constData();
    EXPECT_EQ(QFile(dir.filePath("data/health.fdb")).size(), size);
    EXPECT_EQ(get(port, "/").status, 200);
    // Only this machine's own names: a page of another site whose name points here is refused.
    EXPECT_EQ(get(port, "/", "localhost:" + QByteArray::number(port)).status, 200);
    EXPECT_EQ(get(port, "/", "rebound.example:" + QByteArray::number(port)).status, 421);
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
    ASSERT_TRUE(waitUntil([&] { return !pagina.fim.isEmpty(); }, 20000));
    EXPECT_TRUE(pagina.fim.contains("Unable to complete network request")) << pagina.fim.toStdString();
    EXPECT_TRUE(pagina.paginaFim.contains("Uma exceção ocorreu no aplicativo:"));
    EXPECT_FALSE(pagina.ids.contains("btnok"));
    stop();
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
        {"0.0.0.0", "S", "O modo design só atende em endereço local (127.0.0.1 ou ::1); o endereço configurado é 0.0.0.0."},
        {"192.0.2.10", "S", "o endereço configurado é 192.0.2.10."},
        {"127.0.0.1", "N", "O modo design não é permitido por esta instalação"},
        {"localhost.example", "S", "Endereço do servidor inválido"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        start(writeConfig(c.address, c.allow));
        ASSERT_TRUE(server.waitForFinished(30000));
        EXPECT_EQ(server.exitCode(), 2);
        EXPECT_TRUE(server.readAllStandardError().contains(c.message));
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    }
}

TEST_F(AppTest, LimitsThatAreNoWholeNumbersStopTheStart)
{
    const struct {
        const char *key;
        const char *value;
    } cases[] = {
        {"ConexaoOciosaSegundos", "0"},
        {"ConexaoOciosaSegundos", "cinco"},
        {"ConexoesPorEndereco", "-1"},
        {"PaginasPendentesPorEndereco", "0"},
        {"FilaSaidaKB", "10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        start(writeConfig("127.0.0.1", "S", BS_SOURCE_DIR "/db", {{c.key, c.value}}));
        ASSERT_TRUE(server.waitForFinished(30000));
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
    ASSERT_TRUE(server.waitForFinished(60000));
    EXPECT_EQ(server.exitCode(), 1);
    EXPECT_TRUE(server.readAllStandardError().contains("10-bad.sql"));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

} // namespace
