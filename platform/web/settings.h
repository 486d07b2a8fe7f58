#pragma once
// web::ServerSettings: what the application sets once before the server starts:
// address, page template and custom files, time-outs, limits and the texts the
// page shows by itself. Read-only once the server runs.

#include <QColor>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <chrono>
#include <functional>

namespace web {

struct ServerTexts {
    QString loading = QStringLiteral("Carregando...");
    QString serverUnavailable = QStringLiteral("Servidor inativo tente mais tarde.");
    QString invalidSession = QStringLiteral("Sessão inválida... tempo da sessão expirou.");
    QString terminated = QStringLiteral("Sessão da Web encerrada.");
    QString connectionError = QStringLiteral("Erro de conexão");
    QString reconnecting = QStringLiteral("Tentando conectar...");
    QString restart = QStringLiteral("Reiniciar Aplicação");
    // A second page on a signed link whose first page still lives.
    QString linkInUse = QStringLiteral("Este acesso já está aberto em outra janela ou aba. Para abrir o módulo "
                                       "mais uma vez, entre novamente pelo sistema principal.");
    // The short error pages of a request too long to be read.
    QString uriTooLong = QStringLiteral("O endereço pedido é longo demais. Abra o módulo novamente pelo sistema "
                                        "principal.");
    QString headTooLarge = QStringLiteral("O pedido do navegador é grande demais para ser atendido.");
};

struct ServerSettings {
    QString title;
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 0;    // 0 picks a free port
    QString filesFolder; // holds css/ and js/
    QString cacheRoot;   // session cache folders are made here
    // Extra style and script files of the page, in order, relative to the files
    // folder ("css/app.css?v=1712101010", "js/app.js"). Missing files are skipped.
    QStringList customFiles;
    // Page shown when a session ends; "[###message###]" and "[###url###]" are
    // replaced by the (escaped) end message and the restart address. The
    // application may give two more of the same form: for a session refused as
    // no longer valid, and for one ended by an error while it started; an empty
    // one falls back to `endPageTemplate`.
    QString endPageTemplate;
    QString invalidSessionPageTemplate;
    QString exceptionPageTemplate;
    QColor background;
    QString language = QStringLiteral("pt-BR");
    ServerTexts texts;

    std::chrono::milliseconds sessionTimeout{30 * 60 * 1000};
    // Every attached page hears from the server this often (a beat, or a busy
    // notice while an event runs longer than `busyNoticeAfter`); a page that
    // hears nothing for three beats counts its connection as lost.
    std::chrono::milliseconds heartbeatInterval{2000};
    std::chrono::milliseconds busyNoticeAfter{1000};
    // A session whose page's socket is gone gives its slot back. When its page said it
    // went away, it ends once the socket has stayed closed for `pageGoneGrace`. When the
    // socket was merely lost (a network that dropped, a tab closed without a word), the
    // session keeps its slot for the page to come back, up to the idle time-out; only
    // while slots are short (see SessionManager) do those gone longer than
    // `socketLostGrace` end, the longest gone first, so that a visitor finds a slot.
    std::chrono::milliseconds pageGoneGrace{5000};
    std::chrono::milliseconds socketLostGrace{60000};
    // HTTP connections (a page's WebSocket is counted with the sessions). One
    // client address may hold only its share, so that no address can keep the
    // others out; 0 gives it a third of the whole, since a health unit may come
    // through one NAT or proxy address. The same holds for the sessions. A new
    // connection at either cap closes the one (of all, or of that address) that has
    // waited longest for its next request, so that idle sockets never keep a visitor
    // out; only while every connection is being answered is it refused.
    int maxConnections = 1500;
    int maxConnectionsPerAddress = 0;
    int maxSessions = 5000;
    int maxSessionsPerAddress = 0;
    // What tells one signed link from another, from a page's URL parameters (no
    // function, or an empty result: no signed link). The page of a link has one
    // session: a reload of that page resumes it, and a second page on the same link
    // is refused while the first lives (see SessionManager).
    std::function<QString(const QUrlQuery &)> linkOf;
    int maxPendingEvents = 256;                          // per session; a flood beyond is dropped
    // An HTTP request head; a longer one is answered with a short page (414 when its
    // request line alone is longer, 431 otherwise) and its connection closed. Bodies are refused.
    qint64 maxRequestBytes = 16 * 1024;
    std::chrono::milliseconds requestHeadTimeout{10000}; // to send a first request head
    // A kept-alive connection that brings no complete request for this long after
    // its last answer is closed.
    std::chrono::milliseconds keepAliveIdle{5000};

    // A page load holds no session: the session starts when the page's socket
    // comes. A load whose socket has not come after `pageLoadTimeout` is
    // forgotten. One address may have `maxPendingPagesPerAddress` loads waiting,
    // the server `maxPendingPages` in all; past either, the oldest waiting load
    // (of that address, or of all) gives way to the new one, so that a flood of
    // loads only ever pushes out loads as old as its own.
    std::chrono::milliseconds pageLoadTimeout{15000};
    int maxPendingPagesPerAddress = 300;
    int maxPendingPages = 4096;

    // Reverse proxies whose word on the client's address is taken ("10.0.0.5",
    // "10.1.0.0/16", "::1"): a request that comes from one of them counts under the
    // address its X-Forwarded-For (or, without that, Forwarded) header names, read
    // from the proxy's end back to the first address that is no listed proxy. Any
    // other peer counts under its own address, whatever it sends. Connections from
    // a listed proxy are not held to one address's share.
    QStringList trustedProxies;

    // What one session costs the process (its thread, the descriptor of that
    // thread's event loop, its socket, its database attachments) and what the
    // process keeps for itself; the session and connection caps are derived
    // from these and the process's limits (see Capacity) so that no session
    // can be started that the process cannot afford.
    int descriptorsPerSession = 4;
    int threadsPerSession = 2;
    int reservedDescriptors = 128;
    int reservedThreads = 64;

    // Bytes that may wait to be sent to one page; past it the socket is closed
    // and the session waits for the page to come back.
    qint64 maxOutgoingBytes = 8 * 1024 * 1024;
    // Answers to refused events, per session and second, before they are
    // answered only together (a flood of forged events must not flood back).
    int refusedAnswersPerSecond = 20;
    // How far above the last sequence number an event may be; one further out
    // is dropped, so that a forged number cannot make every later event old.
    qint64 sequenceWindow = 1000;

    // Host names answered ("name" on any port, "name:port" on that one; port 0
    // stands for the port the server listens on). Pages and WebSockets naming
    // another host are refused, and a WebSocket must come from a page of one of
    // these. Empty: any host, and a WebSocket only from the host it asked for.
    QStringList allowedHosts;
};

} // namespace web
