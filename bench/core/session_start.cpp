// session_start: 100 browser sessions of the demo's receptionist start at once from the
// portal's signed link, over real WebSockets on loopback, each on embedded databases, until
// the main form shows her one health unit (settled without the chooser). Prints the p50
// and p99 of the start (socket opened -> unit shown, session idle) and the resident memory
// of an idle session with its attachments and after they are dropped; the last line is
// `ratio: X` = p99 / 1 s.

#include "bench/medidas.h"
#include "shell_support.h"

#include "core/data/u_dm_principal.h"
#include "platform/web/session_manager.h"
#include "platform/web/web_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>
#include <QWebSocket>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int clients = 100; // the first argument may change it
constexpr double goalMs = 1000.0;
const QString unidade = QStringLiteral("HEMOCENTRO MUNICIPAL");

long residentKb()
{
    malloc_trim(0); // freed memory goes back before it is counted
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// One page: opens its socket and waits until the main form names the unit and the session
// waits for the user.
class Page : public QObject {
public:
    Page(quint16 port, const QString &session, std::vector<double> &starts) : m_starts(starts)
    {
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &t) { receive(t); });
        m_timer.start();
        m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?session=%2").arg(port).arg(session)));
    }
    bool done() const { return m_done; }
    bool ended() const { return m_ended; }

private:
    static int find(const QJsonObject &node, const QString &name, QString &text)
    {
        if (node.value("name").toString() == name) {
            text = node.value("text").toString();
            return node.value("id").toInt();
        }
        for (const auto &c : node.value("children").toArray())
            if (int id = find(c.toObject(), name, text))
                return id;
        return 0;
    }

    void receive(const QString &text)
    {
        bool idle = false;
        for (const auto &v : QJsonDocument::fromJson(text.toUtf8()).object().value("ops").toArray()) {
            const QJsonObject op = v.toObject();
            const QString kind = op.value("op").toString();
            if (kind == "form" && !m_label) {
                m_label = find(op.value("form").toObject(), QStringLiteral("lblUnidade_Atual"), m_text);
            } else if (kind == "set" && op.value("id").toInt() == m_label &&
                       op.value("props").toObject().contains("text")) {
                m_text = op.value("props").toObject().value("text").toString();
            } else if (kind == "idle") {
                idle = true;
            } else if (kind == "end") {
                m_ended = true;
            }
        }
        if (!m_done && idle && m_text == unidade) {
            m_done = true;
            m_starts.push_back(double(m_timer.nsecsElapsed()) / 1e6);
        }
    }

    QWebSocket m_socket;
    std::vector<double> &m_starts;
    QElapsedTimer m_timer;
    int m_label = 0;
    QString m_text;
    bool m_done = false;
    bool m_ended = false;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 1)
        clients = std::max(1, atoi(argv[1]));
    shelltest::BancosDeTeste bancos;
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ChaveAssinatura = QStringLiteral("chave-do-benchmark");
    DefineConfigModulo(config);
    const QJsonObject recepcao = shelltest::LinhaPortal(config, QStringLiteral("3"), QStringLiteral("recepcao"));
    const QUrlQuery link = shelltest::LinkPortal(config, shelltest::CifraPortal(config, QJsonArray{recepcao}));

    QTemporaryDir cache;
    web::ServerSettings settings = shelltest::Servidor();
    settings.cacheRoot = cache.path();
    // The server runs on its own thread, as it does in the application; the pages on this one.
    QThread serverThread;
    QObject anchor;
    anchor.moveToThread(&serverThread);
    serverThread.start();
    web::WebServer *server = nullptr;
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = new web::WebServer(shelltest::Registro(), settings);
            server->start();
        },
        Qt::BlockingQueuedConnection);
    const auto prepare = [&](int count) {
        QStringList ids;
        QMetaObject::invokeMethod(
            &anchor,
            [&] {
                for (int i = 0; i < count; ++i)
                    ids << server->sessions().prepare(link, QHostAddress(QHostAddress::LocalHost));
            },
            Qt::BlockingQueuedConnection);
        return ids;
    };
    const auto runAll = [&](const QStringList &ids, std::vector<double> &starts) {
        std::vector<std::unique_ptr<Page>> pages;
        for (const QString &id : ids)
            pages.push_back(std::make_unique<Page>(server->port(), id, starts));
        QElapsedTimer wall;
        wall.start();
        const auto waiting = [&] {
            return std::any_of(pages.begin(), pages.end(), [](const auto &p) { return !p->done() && !p->ended(); });
        };
        while (waiting() && wall.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return pages;
    };

    // A first session warms the engine's caches; it is not counted.
    std::vector<double> warm;
    auto first = runAll(prepare(1), warm);
    const long before = residentKb();
    std::vector<double> starts;
    const QStringList ids = prepare(clients);
    auto pages = runAll(ids, starts);
    const long withAttachments = residentKb();

    // The same sessions, idle, once their attachments are dropped.
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            for (const QString &id : ids)
                server->sessions().run(id, 1000000, [] {
                    Tdm *d = dm();
                    for (data::Database *b :
                         {d->Conexao, d->CnxLog, d->CnxFoto, d->ConexaoFD, d->CnxFotoFD, d->CnxRepFD})
                        b->disconnect();
                });
        },
        Qt::BlockingQueuedConnection);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const long withoutAttachments = residentKb();

    pages.clear();
    first.clear();
    QMetaObject::invokeMethod(
        &anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();

    const double p99 = percentile(starts, 0.99);
    std::printf("sessions: %d started together, %zu reached the main form with their unit\n", clients, starts.size());
    std::printf("session start:   p50=%.1f ms p99=%.1f ms (socket opened -> unit shown, session idle; goal p99 1 s)\n",
                percentile(starts, 0.5), p99);
    std::printf("idle session:    %.0f KB resident each with its attachments, %.0f KB after dropping them\n",
                double(withAttachments - before) / clients, double(withoutAttachments - before) / clients);
    std::printf("ratio: %.3f\n", p99 / goalMs);
    return int(starts.size()) == clients ? 0 : 1;
}
