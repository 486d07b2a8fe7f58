#pragma once
// The connections in front of web::HttpServer (only http_server.cpp uses this).
//
// ConnectionGate accepts TCP connections up to a cap, and up to a smaller share
// per client address, so that one address holding its share cannot keep others
// out (a reverse proxy named in the settings is held to no share). At either
// cap a new connection closes the one (of all, or of that address) that has
// waited longest for its next request head, whether it never sent one or was
// kept alive after its answer (or is still sending it): idle sockets never keep
// a visitor out, and only while every connection is being answered is one refused. It sorts
// each connection by its first request head: a WebSocket upgrade leaves the
// HTTP counts for the UI channel (where sessions bound it), the rest go to Qt's
// HTTP server, watched by an HttpConnection.
//
// HttpConnection reads each request head as it arrives (before the HTTP server
// takes the bytes). A head longer than the limit gets a short error page (414
// when its request line alone is too long, 431 otherwise) and the connection
// closes. It also closes when the client sends more than a head before it is
// answered, when no complete head comes in time (the first within the head
// time-out, each later one within the keep-alive idle time after the last
// answer: trickling bytes do not count), and after the answer when the request
// asked for it (`Connection: close`, HTTP/1.0 without keep-alive) or sent
// something behind its head (a body, or requests pipelined behind it).

#include "platform/web/client_address.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <map>

class QTcpSocket;
class QTimer;

namespace web {

struct ConnectionLimits {
    qint64 maxHeadBytes = 16 * 1024;
    int maxConnections = 1500;
    int maxPerAddress = 500;
    std::chrono::milliseconds headTimeout{10000};
    std::chrono::milliseconds keepAliveIdle{5000};
    ClientAddresses clients;   // which peers are proxies held to no share
    QByteArray uriTooLongPage; // the bodies (HTML) of the 414 and 431 answers
    QByteArray headTooLargePage;
};

class HttpConnection : public QObject {
    Q_OBJECT
public:
    // Watches `socket` (becomes its child); `sorted` runs once, as the last
    // thing this watcher does, with the first complete request head. `limits`
    // outlives the watcher.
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
    // Closes the connection at once (the gate needs its place).
    void drop(const char *why);

signals:
    // The connection waits for a request head (it never sent one, or it was
    // answered and kept alive), or no longer does.
    void waitingChanged(bool waiting);

private:
    enum class State { Sorting, AwaitingHead, Answering, Closing };
    void bytesArrived();
    void headComplete(const QByteArray &head, qsizetype behind);
    void refuseHead();

    QTcpSocket *m_socket;
    const ConnectionLimits &m_limits;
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
    void release(QTcpSocket *socket);
    void refuse(QTcpSocket *socket, const QString &address, const char *why);
    void waiting(QTcpSocket *socket, bool waits);
    // Closes the connection (of `address`, or of any when empty) that has waited
    // longest for a request; false when none waits.
    bool closeLongestWaiting(const QString &address);

    ConnectionLimits m_limits;
    std::function<void(QTcpSocket *)> m_upgrade;
    QHash<QString, int> m_perAddress;
    int m_count = 0;
    qint64 m_refused = 0;
    qint64 m_closedWaiting = 0;
    struct Admitted {
        QString address;
        QMetaObject::Connection counted; // gives the place back when the socket goes
        quint64 waitTicket = 0;          // its place in m_waiting; 0 while it is in a request
    };
    QHash<QTcpSocket *, Admitted> m_admitted;
    // The connections waiting for a request head, by when they began to wait.
    std::map<quint64, QTcpSocket *> m_waiting;
    quint64 m_tickets = 0;
};

} // namespace web
