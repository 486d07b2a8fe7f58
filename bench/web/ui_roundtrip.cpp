// ui_roundtrip: 200 browser sessions over real WebSockets on loopback, each
// clicking a button whose handler changes a label, and opening and closing a
// modal form, with a short pause between actions as a user would make.
// Prints p50/p99 round trips (event sent -> session idle again, changes
// received) and the resident memory of an idle session; the last line is
// `ratio: X` = worst p99 / 20 ms.

#include "bench/medidas.h"
#include "demo_app.h"

#include "platform/web/channel.h"
#include "platform/web/session_manager.h"
#include "platform/web/web_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int clients = 200; // the first argument may change it, for a look at lighter loads
constexpr int rounds = 15;
constexpr int idleSessions = 400;
constexpr double goalMs = 20.0;

// Picks the number out of the VmRSS line of the Linux process status, which counts the whole
// process, simulated pages included. Returns 0 when there is no such line.
long residentKb()
{
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Round trips in milliseconds, one list per kind of step. All pages append to the same lists
// without a lock, which works because they all run on the main thread.
struct Stats {
    std::vector<double> start, click, open, close;
};

// One simulated page: click the counter, open the modal, close it; repeat.
class Page : public QObject {
public:
    Page(quint16 port, const QString &session, Stats &stats, int &ready, int &finished)
        : m_stats(stats), m_ready(ready), m_finished(finished)
    {
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &t) { receive(t); });
        // Started before the socket opens, so the session start time includes connecting and the
        // WebSocket handshake.
        m_timer.start();
        m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?session=%2").arg(port).arg(session)));
    }

    // Starts clicking once every page has its main form, after a first pause.
    void begin()
    {
        // A random wait of 0 to 79 ms keeps the pages from all sending their first click at the
        // same instant.
        QTimer::singleShot(QRandomGenerator::global()->bounded(80), this, [this] { next(); });
    }

private:
    // The action whose answer is awaited or was last received; next() uses it to choose the
    // following one.
    enum class Step { Start, Click, Open, Close, Done };

    // Depth-first search of a form's control tree by name. 0 means not found, which is also what
    // lets the loop go on to the next child.
    static int find(const QJsonObject &node, const QString &name)
    {
        if (node.value("name").toString() == name)
            return node.value("id").toInt();
        for (const auto &c : node.value("children").toArray())
            if (int id = find(c.toObject(), name))
                return id;
        return 0;
    }

    void receive(const QString &text)
    {
        // A message without an idle op stays at -1, below any m_seq, so it can deliver forms but
        // never ends a measurement.
        qint64 idle = -1;
        for (const auto &v : QJsonDocument::fromJson(text.toUtf8()).object().value("ops").toArray()) {
            const QJsonObject op = v.toObject();
            const QString kind = op.value("op").toString();
            if (kind == "form") {
                const QJsonObject tree = op.value("form").toObject();
                if (tree.value("name").toString() == "MainForm") {
                    m_main = tree.value("id").toInt();
                    m_count = find(tree, "btnCount");
                    m_modal = find(tree, "btnModal");
                } else if (tree.value("name").toString() == "OuterForm") {
                    // Read again whenever the modal form is sent, so the close click uses the ids
                    // of the form now open.
                    m_outer = tree.value("id").toInt();
                    m_close = find(tree, "btnClose");
                }
            } else if (kind == "idle") {
                idle = qint64(op.value("seq").toDouble());
            }
        }
        // The round trip ends only when the session is idle after the latest event. With m_seq at
        // 3, an idle for 2 is passed over; at the start m_seq is 0, so an idle for 0 counts.
        if (idle < m_seq)
            return;
        const double ms = double(m_timer.nsecsElapsed()) / 1e6;
        switch (m_step) {
        case Step::Start:
            // More than one idle may arrive before begin() moves the page on; only the first
            // counts it as ready. Nothing is scheduled here, because main starts the clicking.
            if (!m_started) {
                m_started = true;
                m_stats.start.push_back(ms);
                ++m_ready;
            }
            return;
        case Step::Click: m_stats.click.push_back(ms); break;
        case Step::Open: m_stats.open.push_back(ms); break;
        case Step::Close: m_stats.close.push_back(ms); break;
        case Step::Done: return;
        }
        // A user pauses between actions.
        QTimer::singleShot(20 + QRandomGenerator::global()->bounded(60), this, [this] { next(); });
    }

    // Moves on from the completed step: click, open, close, then click again. The step is set
    // before sending, so the answer is filed under the right kind.
    void next()
    {
        switch (m_step) {
        case Step::Start:
        case Step::Close:
            // The count goes up before the test, so 15 full rounds run and the call after the last
            // close marks the page finished.
            if (++m_round > rounds) {
                m_step = Step::Done;
                ++m_finished;
                return;
            }
            m_step = Step::Click;
            send(m_main, m_count);
            break;
        case Step::Click:
            m_step = Step::Open;
            send(m_main, m_modal);
            break;
        case Step::Open:
            m_step = Step::Close;
            send(m_outer, m_close);
            break;
        case Step::Done: break;
        }
    }

    void send(int form, int control)
    {
        // Each event gets a new number, and the timer restarts just before sending, so the pause
        // between actions isn't measured.
        ++m_seq;
        m_timer.start();
        m_socket.sendTextMessage(
            QStringLiteral(R"({"seq":%1,"form":%2,"control":%3,"type":"click"})").arg(m_seq).arg(form).arg(control));
    }

    QWebSocket m_socket;
    // These refer to locals of main, which must outlive every page.
    Stats &m_stats;
    int &m_ready;
    int &m_finished;
    bool m_started = false;
    Step m_step = Step::Start;
    int m_round = 0;
    qint64 m_seq = 0;
    int m_main = 0, m_count = 0, m_modal = 0, m_outer = 0, m_close = 0;
    QElapsedTimer m_timer;
};

// A channel that drops whatever a session sends, so the idle sessions need no socket or reader.
struct Discard : web::Channel {
    void send(const QByteArray &) override {}
};

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QGuiApplication is constructed, which is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1)
        clients = std::max(1, atoi(argv[1]));
    QTemporaryDir cache;
    web::ServerSettings settings;
    settings.filesFolder = QStringLiteral(BS_SOURCE_DIR "/files");
    settings.cacheRoot = cache.path();

    // The server runs on its own thread, as it does in the application; the
    // simulated pages run on this one.
    QThread serverThread;
    // An object living on the server thread, used to run lambdas there. The blocking calls make
    // main wait, so capturing its locals by reference is sound; made from the server thread
    // itself, they would deadlock.
    QObject anchor;
    anchor.moveToThread(&serverThread);
    serverThread.start();
    web::WebServer *server = nullptr;
    QStringList ids;
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = new web::WebServer(demo::registry(), settings);
            server->start();
            for (int i = 0; i < clients; ++i)
                ids << server->sessions().prepare({});
        },
        Qt::BlockingQueuedConnection);

    Stats stats;
    int ready = 0;
    int finished = 0;
    std::vector<std::unique_ptr<Page>> pages;
    QElapsedTimer wall;
    wall.start();
    for (const QString &id : ids)
        pages.push_back(std::make_unique<Page>(server->port(), id, stats, ready, finished));
    // The pages' sockets and timers live on this thread, so it must keep processing events. After
    // 120 seconds the run goes on with whatever is ready.
    while (ready < clients && wall.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // All sessions are up: now everyone works at once.
    wall.restart();
    for (auto &page : pages)
        page->begin();
    while (finished < clients && wall.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double seconds = double(wall.elapsed()) / 1000.0;
    // Closes the pages' sockets and frees the pages before the memory baseline is read.
    pages.clear();

    // Idle sessions without sockets: what one waiting user costs the server.
    const long before = residentKb();
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            auto sink = std::make_shared<Discard>();
            for (int i = 0; i < idleSessions; ++i)
                server->sessions().attach(server->sessions().prepare({}), sink);
        },
        Qt::BlockingQueuedConnection);
    // Gives work still running after attach() returns time to show in the second reading.
    QThread::msleep(1500);
    const long after = residentKb();

    // The server is deleted on the thread that created it, and before quit(), since a blocking
    // call needs that thread's event loop. The wait() then ensures the QThread isn't destroyed
    // while running.
    QMetaObject::invokeMethod(
        &anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();

    // The worst of the three kinds decides the ratio; session start is left out. A worst p99 of 15
    // ms gives 15 / 20 = 0.75.
    const double p99 =
        std::max({percentile(stats.click, 0.99), percentile(stats.open, 0.99), percentile(stats.close, 0.99)});
    std::printf("clients: %d, rounds: %d, finished: %d, wall: %.1f s\n", clients, rounds, finished, seconds);
    std::printf("session start:   n=%zu p50=%.2f ms p99=%.2f ms (socket opened -> main form shown)\n",
                stats.start.size(), percentile(stats.start, 0.5), percentile(stats.start, 0.99));
    std::printf("click -> label:  n=%zu p50=%.2f ms p99=%.2f ms\n", stats.click.size(), percentile(stats.click, 0.5),
                percentile(stats.click, 0.99));
    std::printf("open modal:      n=%zu p50=%.2f ms p99=%.2f ms\n", stats.open.size(), percentile(stats.open, 0.5),
                percentile(stats.open, 0.99));
    std::printf("close modal:     n=%zu p50=%.2f ms p99=%.2f ms\n", stats.close.size(), percentile(stats.close, 0.5),
                percentile(stats.close, 0.99));
    // The growth is averaged over all idle sessions: 200000 KB more over 400 sessions prints as
    // 500 KB each.
    std::printf("idle session:    %.0f KB resident each (%d sessions, goal 1024 KB)\n",
                double(after - before) / idleSessions, idleSessions);
    std::printf("ratio: %.3f\n", p99 / goalMs);
    // The exit code reports only whether every page finished in time; missing the latency goal
    // doesn't change it.
    return finished == clients ? 0 : 1;
}
