#pragma once
// The connections in front of web::HttpServer (only http_server.cpp uses this).
//
// ConnectionGate accepts TCP connections up to a cap, and up to a smaller share
// per client address, so that one address holding its share cannot keep others
// out. It sorts each connection by its first request head: a WebSocket upgrade
// leaves the HTTP counts for the UI channel (where sessions bound it), the rest
// go to Qt's HTTP server, watched by an HttpConnection.
//
// HttpConnection reads each request head as it arrives (before the HTTP server
// takes the bytes) and closes the connection when it sends more than a head
// before it is answered, when no complete head comes in time (the first within
// the head time-out, each later one within the keep-alive idle time after the
// last answer: trickling bytes do not count), and after the answer when the
// request asked for it (`Connection: close`, HTTP/1.0 without keep-alive) or
// sent something behind its head (a body, or requests pipelined behind it).

#include <QHash>
#include <QObject>
#include <QTcpServer>

#include <chrono>
#include <functional>

class QTcpSocket;
class QTimer;

namespace web {

struct ConnectionLimits {
    qint64 maxHeadBytes = 16 * 1024;
    int maxConnections = 1500;
    int maxPerAddress = 500;
    std::chrono::milliseconds headTimeout{10000};
    std::chrono::milliseconds keepAliveIdle{5000};
};

class HttpConnection : public QObject {
    Q_OBJECT
public:
    // Watches `socket` (becomes its child); `sorted` runs once, as the last
    // thing this watcher does, with the first complete request head.
    HttpConnection(QTcpSocket *socket, const ConnectionLimits &limits,
                   std::function<void(const QByteArray &head)> sorted);

    // The watcher of a socket; nullptr when none.
    static HttpConnection *of(QTcpSocket *socket);

    // Whether the connection ends with the answer being written now.
    bool closesAfterAnswer() const { return m_closeAfterAnswer; }
    // The HTTP server wrote its answer: close, or wait for the next request.
    void answered();
    // Stops watching: the socket goes to the UI channel.
    void letGo();

private:
    enum class State { Sorting, AwaitingHead, Answering, Closing };
    void bytesArrived();
    void headComplete(const QByteArray &head, qsizetype behind);
    void drop(const char *why);

    QTcpSocket *m_socket;
    const ConnectionLimits m_limits;
    std::function<void(const QByteArray &)> m_sorted;
    QTimer *m_deadline;
    State m_state = State::Sorting;
    QByteArray m_request; // bytes of the request not answered yet
    qint64 m_seen = 0;    // unread bytes already in m_request when the server took over
    bool m_closeAfterAnswer = false;
};

class ConnectionGate : public QTcpServer {
    Q_OBJECT
public:
    ConnectionGate(const ConnectionLimits &limits, std::function<void(QTcpSocket *)> upgrade,
                   QObject *parent = nullptr);
    ~ConnectionGate() override;

    // Connections admitted and not yet let go.
    int open() const { return m_count; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void toHttpServer(QTcpSocket *socket);
    void release(const QString &address);
    void refuse(QTcpSocket *socket, const QString &address, const char *why);

    ConnectionLimits m_limits;
    std::function<void(QTcpSocket *)> m_upgrade;
    QHash<QString, int> m_perAddress;
    int m_count = 0;
    qint64 m_refused = 0;
};

} // namespace web
