/*
 * Routes what reaches the server's port. A load of "/" prepares a session and returns a page
 * carrying its id; a WebSocket on /ws naming an id is attached through the session manager, which
 * then receives its text messages. answer() also serves style, script and icon files, and
 * cacheFile() serves a session's generated files to requests with its cookie. The constructor
 * builds the parts from capped settings; start() must run before anything is answered, as it
 * creates the host check that requests and sockets both go through.
 */
#include "platform/web/web_server.h"

#include "platform/web/capacity.h"
#include "platform/web/host_check.h"
#include "platform/web/http_server.h"
#include "platform/web/session.h"
#include "platform/web/socket_channel.h"
#include "platform/web/static_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QWebSocket>

Q_LOGGING_CATEGORY(lcServer, "web.server")

namespace web {

namespace {

bool isSessionId(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(text).hasMatch();
}

// The file `relative` inside `root`, or empty when it leaves the folder or is missing.
QString fileInside(const QString &root, const QString &relative)
{
    // Refuses ".." anywhere, so even a plain name such as "a..b.pdf" is not found.
    if (relative.contains(QLatin1String("..")) || relative.contains(QLatin1Char('\\')))
        return {};
    const QString base = QFileInfo(root).canonicalFilePath();
    // Canonical paths have links resolved and are empty for what does not exist, so the comparison
    // below sees where the file really lies.
    const QString path = QFileInfo(root + QLatin1Char('/') + relative).canonicalFilePath();
    // The slash after the base keeps a sibling out: with base "/srv/files", the path
    // "/srv/files-old/a.css" does not begin with "/srv/files/".
    if (base.isEmpty() || path.isEmpty() || !path.startsWith(base + QLatin1Char('/')) || !QFileInfo(path).isFile())
        return {};
    return path;
}

// A session's generated file: read each time, since it may be written again under the same name.
HttpResponse fileResponse(const QString &path)
{
    QFile file(path);
    if (file.size() > StaticFiles::MaxBytes || !file.open(QIODevice::ReadOnly))
        return HttpResponse::text(404, QStringLiteral("Not found"));
    HttpResponse r;
    r.contentType = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8();
    r.body = file.readAll();
    return r;
}

} // namespace

namespace {

// The settings with the caps the process's limits allow.
ServerSettings withinLimits(ServerSettings settings)
{
    // The limits come first, since the caps are worked out from them; the caps then overwrite the
    // configured values for the rest of the server.
    const ProcessLimits limits = prepareProcessLimits();
    const Capacity capacity = capacityFor(settings, limits);
    qCInfo(lcServer) << "open-file limit" << limits.openFiles << "; at most" << capacity.sessions << "sessions ("
                     << capacity.sessionsPerAddress << "per address) and" << capacity.connections << "connections ("
                     << capacity.connectionsPerAddress << "per address)";
    settings.maxSessions = capacity.sessions;
    settings.maxSessionsPerAddress = capacity.sessionsPerAddress;
    settings.maxConnections = capacity.connections;
    settings.maxConnectionsPerAddress = capacity.connectionsPerAddress;
    return settings;
}

// A short page of its own, for an answer given before any request could be read.
QByteArray shortPage(const ServerSettings &settings, const QString &text)
{
    // One arg() call fills all three places, so a title that itself contains "%3" is not filled
    // again, as it would be by chained calls.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\"><title>%2</title></head>"
                          "<body><p>%3</p></body></html>\n")
        .arg(settings.language.toHtmlEscaped(), settings.title.toHtmlEscaped(), text.toHtmlEscaped())
        .toUtf8();
}

} // namespace

// m_clients reads m_settings, so m_settings must stay declared before it in the class: members are
// initialised in that order, not in the order written here.
WebServer::WebServer(const ApplicationRegistry &registry, ServerSettings settings, QObject *parent)
    : QObject(parent), m_settings(withinLimits(std::move(settings))), m_clients(m_settings.trustedProxies)
{
    m_sessions = std::make_unique<SessionManager>(registry, m_settings);
    m_staticFiles = std::make_unique<StaticFiles>();
    ConnectionLimits limits;
    limits.maxHeadBytes = m_settings.maxRequestBytes;
    limits.maxConnections = m_settings.maxConnections;
    limits.maxPerAddress = m_settings.maxConnectionsPerAddress;
    limits.headTimeout = m_settings.requestHeadTimeout;
    limits.keepAliveIdle = m_settings.keepAliveIdle;
    limits.clients = m_clients;
    limits.uriTooLongPage = shortPage(m_settings, m_settings.texts.uriTooLong);
    limits.headTooLargePage = shortPage(m_settings, m_settings.texts.headTooLarge);
    m_http = std::make_unique<HttpServer>([this](const HttpRequest &r) { return answer(r); }, limits);
    connect(m_http.get(), &HttpServer::newWebSocket, this, [this](QWebSocket *s) { acceptSocket(s); });
}

WebServer::~WebServer()
{
    // The HTTP server goes first because its handler uses the sessions and m_hosts; left to the
    // members' own order, m_hosts would be destroyed before it.
    m_http.reset();
    m_sessions.reset();
}

int WebServer::openConnections() const
{
    return m_http->openConnections();
}

quint16 WebServer::start()
{
    m_port = m_http->listen(m_settings.address, m_settings.port);
    if (!m_port) {
        qCCritical(lcServer) << "cannot listen on" << m_settings.address.toString() << m_settings.port;
        return 0;
    }
    // Needs the port actually obtained, so it comes after listening; answer() and acceptSocket()
    // use m_hosts without a null check.
    m_hosts = std::make_unique<HostCheck>(m_settings.allowedHosts, m_port);
    if (!m_hosts->restricts())
        qCWarning(lcServer) << "no host names are set: every host is answered, so a page of another site"
                               " whose name points here can reach the server; set the names of this server";
    return m_port;
}

HttpResponse WebServer::answer(const HttpRequest &request)
{
    if (!m_hosts->allowsHost(request.header("host"))) {
        qCWarning(lcServer) << "refused a request for host" << request.header("host") << "from"
                            << request.peer.toString();
        return HttpResponse::text(421, QStringLiteral("Este servidor não atende por esse nome."));
    }
    const QString &path = request.path;
    if (path == QLatin1String("/")) {
        // Each load of the page prepares a session, counted under the client's address; a socket
        // takes it up later by this id.
        const QString id = m_sessions->prepare(request.query, m_clients.clientOf(request.peer, request.headers));
        HttpResponse r;
        r.contentType = "text/html; charset=utf-8";
        r.body = page(id);
        // The cookie travels only with requests for this session's own files.
        r.addHeader("Set-Cookie",
                    QStringLiteral("session=%1; Path=/cache/%1/; HttpOnly; SameSite=Strict").arg(id).toLatin1());
        return r;
    }
    if (path.startsWith(QLatin1String("/files/"))) {
        // Drops the 7 characters of "/files/": "/files/css/web.css" becomes "css/web.css". Other
        // folders below filesFolder get a 404 even when the file exists.
        const QString relative = path.mid(7);
        const bool served = (relative.startsWith(QLatin1String("css/")) || relative.startsWith(QLatin1String("js/"))) &&
            !relative.contains(QLatin1String("node_modules"));
        const QString file = served ? fileInside(m_settings.filesFolder, relative) : QString();
        if (file.isEmpty())
            return HttpResponse::text(404, QStringLiteral("Not found"));
        return m_staticFiles->serve(file, request);
    }
    if (path == QLatin1String("/favicon.ico")) {
        const QString file = fileInside(m_settings.filesFolder, QStringLiteral("favicon.ico"));
        return file.isEmpty() ? HttpResponse::text(404, QStringLiteral("Not found"))
                              : m_staticFiles->serve(file, request);
    }
    if (path.startsWith(QLatin1String("/cache/")))
        return cacheFile(request);
    return HttpResponse::text(404, QStringLiteral("Not found"));
}

HttpResponse WebServer::cacheFile(const HttpRequest &request) const
{
    const QStringList parts = request.path.split(QLatin1Char('/')); // "", "cache", id, name
    // Four parts means no subfolders: a path with one more folder splits into five and is refused.
    if (parts.size() != 4 || !isSessionId(parts[2]) || parts[3].isEmpty() || parts[3].startsWith(QLatin1Char('.')))
        return HttpResponse::text(404, QStringLiteral("Not found"));
    const QString &id = parts[2];
    const QByteArray cookies = request.header("cookie");
    bool own = false;
    // The header may hold several cookies, as in "a=1; session=..."; trimming drops the blank
    // after the semicolon, and the whole pair must match.
    for (const QByteArray &cookie : cookies.split(';'))
        own = own || cookie.trimmed() == "session=" + id.toLatin1();
    const QString folder = m_sessions->cacheFolder(id);
    const QString file = own && !folder.isEmpty() ? fileInside(folder, parts[3]) : QString();
    // A wrong cookie, a session without a folder and a missing file give the same 404, so the
    // answer does not tell them apart; the log gets only the first 8 characters of the id.
    if (file.isEmpty()) {
        qCWarning(lcServer) << "refused cache file" << parts[3] << "of session" << id.left(8) << "to"
                            << request.peer.toString();
        return HttpResponse::text(404, QStringLiteral("Not found"));
    }
    HttpResponse r = fileResponse(file);
    r.addHeader("Content-Disposition", "inline");
    return r;
}

QByteArray WebServer::page(const QString &sessionId) const
{
    const ServerTexts &t = m_settings.texts;
    // Goes into the body's data-config attribute. silentAfter is three times the heartbeat count:
    // 5000 gives 15000.
    const QJsonObject config{
        {"session", sessionId},
        {"loading", t.loading},
        {"connectionError", t.connectionError},
        {"reconnecting", t.reconnecting},
        {"serverUnavailable", t.serverUnavailable},
        {"invalidSession", t.invalidSession},
        {"restart", t.restart},
        // Three beats missed: the connection counts as lost.
        {"silentAfter", double(m_settings.heartbeatInterval.count() * 3)},
    };
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                           "<title>%2</title>\n<link rel=\"icon\" href=\"/favicon.ico\">\n"
                           "<link rel=\"stylesheet\" href=\"/files/css/web.css\">\n")
                .arg(m_settings.language.toHtmlEscaped(), m_settings.title.toHtmlEscaped());
    // The look of the further control kinds (the renderer's modules import the
    // kinds themselves), before the application's own files so that these can restyle them.
    QStringList scripts;
    if (!fileInside(m_settings.filesFolder, QStringLiteral("css/controls.css")).isEmpty())
        html += QStringLiteral("<link rel=\"stylesheet\" href=\"/files/css/controls.css\">\n");
    // The application's own files, in the order it gave; a missing file is left out.
    for (const QString &entry : m_settings.customFiles) {
        // The part from "?" on stays in the link but is cut for the disk check: "css/a.css?v=2" is
        // looked up as "css/a.css". An entry ending in neither .css nor .js adds nothing.
        const QString file = entry.section(QLatin1Char('?'), 0, 0);
        if (fileInside(m_settings.filesFolder, file).isEmpty())
            continue;
        const QString url = (QStringLiteral("/files/") + entry).toHtmlEscaped();
        if (file.endsWith(QLatin1String(".css")))
            html += QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">\n").arg(url);
        else if (file.endsWith(QLatin1String(".js")))
            scripts += QStringLiteral("<script defer src=\"%1\"></script>\n").arg(url);
    }
    // Deferred and module scripts run in document order once the page is parsed, so the
    // application's scripts run before app.js and must stay above it.
    html += scripts.join(QString());
    html += QStringLiteral("<script type=\"module\" src=\"/files/js/app.js\"></script>\n</head>\n");
    const QString style = m_settings.background.isValid()
        ? QStringLiteral(" style=\"background:%1\"").arg(m_settings.background.name())
        : QString();
    // Escaping turns the quotes of the JSON into entities; without it the first quote would end
    // the attribute.
    html += QStringLiteral("<body%1 data-config=\"%2\"><div id=\"loading\" class=\"loading\">%3</div></body></html>\n")
                .arg(style, QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact)).toHtmlEscaped(),
                     t.loading.toHtmlEscaped());
    return html.toUtf8();
}

void WebServer::acceptSocket(QWebSocket *socket)
{
    socket->setParent(this);
    const QUrl url = socket->requestUrl();
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("session"));
    // The session this tab had before it reloaded, when it names one.
    const QString previous = QUrlQuery(url).queryItemValue(QStringLiteral("previous"));
    if (url.path() != QLatin1String("/ws") || !isSessionId(id))
        return refuseSocket(socket, "for no session");
    // A page of another site must not drive a session: an origin of this server's own names.
    const QString name = url.host().contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(url.host()) : url.host();
    const QString host = url.port() < 0 ? name : QStringLiteral("%1:%2").arg(name).arg(url.port());
    if (!m_hosts->allowsHost(host.toUtf8()) || !m_hosts->allowsOrigin(socket->origin(), url))
        return refuseSocket(socket, "from a foreign origin");
    auto channel = std::make_shared<SocketChannel>(socket, m_settings.maxOutgoingBytes, id);
    // From here on the returned id counts, not the one in the URL; empty means refused. A
    // malformed previous id is passed as none and does not refuse the socket.
    const QString session = m_sessions->attach(id, channel, isSessionId(previous) ? previous : QString());
    // A refused socket was told why and is closing; it goes once it has.
    connect(socket, &QWebSocket::disconnected, this, [this, session, socket, channel] {
        // The captured channel keeps the object alive up to this call. The socket is still
        // emitting its signal here, so it must not be deleted directly.
        m_sessions->detach(session, channel.get());
        socket->deleteLater();
    });
    // The disconnect handler is already in place, so a refused socket is still freed; it only gets
    // no message handlers.
    if (session.isEmpty())
        return;
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, session](const QString &message) { m_sessions->receive(session, message.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [session](const QByteArray &) {
        qCWarning(lcServer) << "session" << session.left(8) << "dropped a binary message";
    });
}

// Ends a socket that was given no channel. deleteLater() puts the deletion off until control is
// back in the event loop.
void WebServer::refuseSocket(QWebSocket *socket, const char *why)
{
    qCWarning(lcServer) << "refused a WebSocket from" << socket->peerAddress().toString() << why << "origin"
                        << socket->origin();
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
    socket->deleteLater();
}

} // namespace web
