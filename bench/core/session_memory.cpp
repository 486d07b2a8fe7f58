// session_memory: what a signed-in session costs the server, and how fast it answers a clerk
// with a thousand of them. The application serves in a process of its own (this program,
// started again with --server: embedded databases with the whole demo data and 200 more
// donors, the signed portal links of production). Then, for 100 and for 1,000 sessions of
// the demo's receptionist, each from a signed link of its own: every session opens as a
// browser does (its page load, from four loopback addresses in turn and never more than a few
// waiting for their socket, so that the caps per address admit them; its WebSocket; the real
// session start up to the main form showing her unit). The server's resident memory per idle
// session is read once all have started; then every session opens the donor register of the
// blood bank from the menu (its top menu, filled once her rights are known), lists the donors
// and clicks its next and previous record with a clerk's think time (1 to 5 s, random), and
// the click's p50, p90, p99 and slowest (click sent -> the session idle again, its changes
// received) are printed with the memory per session with the screen open. The last line is
// `ratio: X` = resident memory per idle session at the last number (1,000) / 1 MB.
// Optional arguments: how long the sessions click, in seconds (30 by default), then the
// numbers of sessions to measure instead of 100 and 1,000.

#include "bench/medidas.h"
#include "shell_support.h"

#include "core/shell/u_parametro_portal.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/web_server.h"
#include "tests/support/serve_until_closed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double megabyte = 1024.0; // KB
const QString unidade = QStringLiteral("HEMOCENTRO MUNICIPAL");

// ---------------------------------------------------------------- the server's side

long residentKb()
{
    malloc_trim(0); // freed memory goes back before it is counted
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Donors for the register's list to move through.
void AddDonors(testsupport::TestDatabase &saude)
{
    fb::Transaction t(saude.connection());
    t.begin();
    fb::Statement st(saude.connection(), &t);
    st.prepare(QStringLiteral("INSERT INTO BS_DOADOR (CD_DOADOR, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, STATUS, "
                              "FLG_DOADOR_ANTES_CADASTRO) VALUES (:CD, :NOME, :NOME, 'F', '1980-01-01', 'APTO', 'N')"));
    for (int i = 0; i < 200; ++i) {
        st.setParam(QStringLiteral("CD"), 1000 + i);
        st.setParam(QStringLiteral("NOME"), QStringLiteral("DOADORA DE TESTE %1").arg(i, 3, 10, QLatin1Char('0')));
        st.execute();
    }
    t.commit();
}

// Answers "link" with a fresh signed link of a receptionist and "rss" with its resident memory.
int Serve(QGuiApplication &app)
{
    shelltest::BancosDeTeste bancos({QStringLiteral("db/demo")});
    AddDonors(bancos.saude);
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ChaveAssinatura = QStringLiteral("chave-do-benchmark");
    DefineConfigModulo(config);
    QTemporaryDir cache;
    web::ServerSettings settings = shelltest::Servidor();
    settings.cacheRoot = cache.path();
    settings.port = 0;
    settings.linkOf = ChaveDoLinkPortal;
    web::WebServer server(shelltest::Registro(), settings);
    const quint16 port = server.start();
    if (!port)
        return 1;
    int links = 0;
    return testsupport::ServeUntilInputCloses(app, port, [&](const QByteArray &line) -> QByteArray {
        if (line == "rss")
            return "rss " + QByteArray::number(qlonglong(residentKb()));
        const QJsonObject recepcao =
            shelltest::LinhaPortal(config, QStringLiteral("3"), QStringLiteral("recepcao"),
                                   QStringLiteral("RECEPCIONISTA %1").arg(++links), QStringLiteral("RECEPCIONISTA"));
        const QUrlQuery link = shelltest::LinkPortal(config, shelltest::CifraPortal(config, QJsonArray{recepcao}));
        return "link /?" + link.toString(QUrl::FullyEncoded).toLatin1();
    });
}

// ---------------------------------------------------------------- the browsers' side

// The server process and its line protocol.
class Server {
public:
    bool start()
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QStringLiteral("--server")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        const QByteArray line = readLine(120000);
        if (!line.startsWith("port "))
            return false;
        m_port = quint16(line.mid(5).toUInt());
        return true;
    }
    ~Server()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(60000))
            m_process.kill();
    }
    quint16 port() const { return m_port; }
    QByteArray ask(const QByteArray &question)
    {
        m_process.write(question + '\n');
        return readLine(60000);
    }
    long residentKb() { return ask("rss").mid(4).toLong(); }

private:
    QByteArray readLine(int ms)
    {
        QElapsedTimer wait;
        wait.start();
        while (!m_process.canReadLine() && wait.elapsed() < ms)
            m_process.waitForReadyRead(100);
        return m_process.readLine().trimmed();
    }
    QProcess m_process;
    quint16 m_port = 0;
};

int find(const QJsonObject &node, const QString &name)
{
    if (node.value("name").toString() == name)
        return node.value("id").toInt();
    for (const auto &c : node.value("children").toArray())
        if (int id = find(c.toObject(), name))
            return id;
    return 0;
}

int findItem(const QJsonArray &items, const QString &name)
{
    for (const auto &v : items) {
        const QJsonObject item = v.toObject();
        if (item.value("name").toString() == name)
            return item.value("id").toInt();
        if (int id = findItem(item.value("items").toArray(), name))
            return id;
    }
    return 0;
}

QJsonObject findNode(const QJsonObject &node, const QString &name)
{
    if (node.value("name").toString() == name)
        return node;
    for (const auto &c : node.value("children").toArray())
        if (QJsonObject found = findNode(c.toObject(), name); !found.isEmpty())
            return found;
    return {};
}

struct Clicks {
    std::vector<double> times;
    bool on = false; // the clerks are at work
};

// One browser tab of the receptionist: page load, socket, main form; then the donor
// register, and a click now and then.
class Page : public QObject {
public:
    Page(quint16 port, const QByteArray &link, const QHostAddress &from, Clicks &clicks)
        : m_port(port), m_clicks(clicks)
    {
        connect(&m_load, &QTcpSocket::readyRead, this, [this] { pageArrived(); });
        m_load.bind(from);
        m_load.connectToHost(QHostAddress::LocalHost, port);
        m_load.write("GET " + link + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    }
    bool loaded() const { return m_loaded; }
    bool started() const { return m_started; }
    bool failed() const { return m_failed; }
    bool atWork() const { return m_next > 0; }

    // Opens the donor register and lists the donors; then clicks while the clerks work.
    void goToWork()
    {
        m_step = Step::Open;
        send(m_mainForm, m_menu, QJsonObject{{"item", m_donorsItem}});
    }

private:
    enum class Step { Start, Open, List, Click };

    void pageArrived()
    {
        m_head += m_load.readAll();
        const qsizetype at = m_head.indexOf("session&quot;:&quot;");
        if (at < 0)
            return;
        const QString session = QString::fromLatin1(m_head.mid(at + 20, 32));
        m_loaded = true;
        m_load.disconnect(this);
        m_load.close();
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &t) { receive(t); });
        m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?session=%2").arg(m_port).arg(session)));
    }

    void receive(const QString &text)
    {
        qint64 idle = -1;
        for (const auto &v : QJsonDocument::fromJson(text.toUtf8()).object().value("ops").toArray()) {
            const QJsonObject op = v.toObject();
            const QString kind = op.value("op").toString();
            if (kind == "form") {
                const QJsonObject tree = op.value("form").toObject();
                if (tree.value("name").toString() == "MainForm") {
                    m_mainForm = tree.value("id").toInt();
                    const QJsonObject label = findNode(tree, QStringLiteral("lblUnidade_Atual"));
                    m_unitLabel = label.value("id").toInt();
                    m_unitShown = label.value("text").toString() == unidade;
                    const QJsonObject menu = findNode(tree, QStringLiteral("pmnTopo"));
                    m_menu = menu.value("id").toInt();
                    m_donorsItem = findItem(menu.value("items").toArray(), QStringLiteral("Bs_Cad_Doador"));
                } else if (tree.value("name").toString() == "frmDoadores") {
                    m_screen = tree.value("id").toInt();
                    m_search = find(tree, QStringLiteral("btnPesquisa"));
                    m_nextRow = find(tree, QStringLiteral("btnProximo"));
                    m_priorRow = find(tree, QStringLiteral("btnAnterior"));
                }
            } else if (kind == "set" && op.value("id").toInt() == m_unitLabel &&
                       op.value("props").toObject().value("text").toString() == unidade) {
                m_unitShown = true;
            } else if (kind == "set" && op.value("id").toInt() == m_menu &&
                       op.value("props").toObject().contains("items")) {
                // The menu gets its entries once the user's rights are known.
                m_donorsItem =
                    findItem(op.value("props").toObject().value("items").toArray(), QStringLiteral("Bs_Cad_Doador"));
            } else if (kind == "idle") {
                idle = qint64(op.value("seq").toDouble());
            } else if (kind == "end") {
                m_failed = true;
            }
        }
        if (idle < m_seq)
            return;
        switch (m_step) {
        case Step::Start: m_started = m_started || m_unitShown; return;
        case Step::Open:
            m_step = Step::List;
            send(m_screen, m_search);
            return;
        case Step::List:
            m_step = Step::Click;
            thinkThenClick();
            return;
        case Step::Click:
            if (m_clicks.on)
                m_clicks.times.push_back(Ms(m_timer));
            thinkThenClick();
            return;
        }
    }

    void thinkThenClick()
    {
        // A clerk looks at the donor for 1 to 5 s, then moves on, forth and back.
        QTimer::singleShot(1000 + QRandomGenerator::global()->bounded(4000), this,
                           [this] { send(m_screen, ++m_next % 2 ? m_nextRow : m_priorRow); });
    }

    void send(int form, int control, const QJsonValue &value = {})
    {
        QJsonObject event{{"seq", double(++m_seq)}, {"form", form}, {"control", control}, {"type", "click"}};
        if (!value.isUndefined())
            event["value"] = value;
        m_timer.start();
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)));
    }

    quint16 m_port;
    Clicks &m_clicks;
    QTcpSocket m_load;
    QByteArray m_head;
    QWebSocket m_socket;
    QElapsedTimer m_timer;
    Step m_step = Step::Start;
    qint64 m_seq = 0;
    int m_next = 0;
    int m_mainForm = 0, m_unitLabel = 0, m_menu = 0, m_donorsItem = 0;
    int m_screen = 0, m_search = 0, m_nextRow = 0, m_priorRow = 0;
    bool m_unitShown = false;
    bool m_loaded = false;
    bool m_started = false;
    bool m_failed = false;
};

// Runs the event loop (sleeping while nothing happens) while `condition` holds, `ms` at most.
void waitWhile(const std::function<bool()> &condition, qint64 ms)
{
    QElapsedTimer wall;
    wall.start();
    QTimer tick; // wakes the loop now and then to look at the clock
    tick.start(100);
    while (condition() && wall.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Figures {
    int sessions = 0;
    int started = 0;
    double idleKb = 0;   // per session, main form and data modules
    double screenKb = 0; // per session, with the donor register open
    std::vector<double> clicks;
};

Figures Measure(int count, int clickSeconds)
{
    Figures f;
    f.sessions = count;
    Server server;
    if (!server.start())
        return f;
    Clicks clicks;
    const auto startAll = [&](int n) {
        std::vector<std::unique_ptr<Page>> pages;
        const int maxWaiting = 20; // page loads without their socket yet
        while (int(pages.size()) < n) {
            const int waiting =
                int(std::count_if(pages.begin(), pages.end(), [](const auto &p) { return !p->loaded(); }));
            if (waiting >= maxWaiting) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                continue;
            }
            const QByteArray link = server.ask("link").mid(5);
            const QHostAddress from(QStringLiteral("127.0.0.%1").arg(2 + pages.size() % 4));
            pages.push_back(std::make_unique<Page>(server.port(), link, from, clicks));
        }
        waitWhile(
            [&] {
                return std::any_of(pages.begin(), pages.end(),
                                   [](const auto &p) { return !p->started() && !p->failed(); });
            },
            600000);
        return pages;
    };
    // A first session warms the engine's caches and the server's pools; it is not counted.
    auto warm = startAll(1);
    const long before = server.residentKb();
    auto pages = startAll(count);
    f.started = int(std::count_if(pages.begin(), pages.end(), [](const auto &p) { return p->started(); }));
    f.idleKb = double(server.residentKb() - before) / count;

    for (auto &p : pages)
        p->goToWork();
    // Every clerk reaches the list before the clicks count.
    waitWhile(
        [&] {
            return std::any_of(pages.begin(), pages.end(), [](const auto &p) { return !p->atWork() && !p->failed(); });
        },
        600000);
    clicks.on = true;
    waitWhile([] { return true; }, qint64(clickSeconds) * 1000);
    clicks.on = false;
    f.clicks = clicks.times;
    f.screenKb = double(server.residentKb() - before) / count;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--server")
        return Serve(app);
    const int clickSeconds = argc > 1 ? std::max(5, atoi(argv[1])) : 30;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::max(1, atoi(argv[i])));
    if (counts.empty())
        counts = {100, 1000};

    Figures last;
    bool complete = true;
    for (int count : counts) {
        const Figures f = Measure(count, clickSeconds);
        complete = complete && f.started == count && !f.clicks.empty();
        std::printf("%d sessions: %d started; %.0f KB resident each, main form and data modules; %.0f KB with the "
                    "donor register open\n",
                    count, f.started, f.idleKb, f.screenKb);
        std::printf("%d sessions: click on the register (next/previous donor, 1-5 s apart): n=%zu p50=%.1f ms "
                    "p90=%.1f ms p99=%.1f ms max=%.1f ms (goal at 1,000: p99 20 ms)\n",
                    count, f.clicks.size(), percentile(f.clicks, 0.5), percentile(f.clicks, 0.9),
                    percentile(f.clicks, 0.99), percentile(f.clicks, 1.0));
        std::fflush(stdout);
        last = f;
    }
    std::printf("ratio: %.3f\n", last.idleKb / megabyte);
    return complete ? 0 : 1;
}
