#pragma once
// What the server tests use to be a client: waiting for a condition while the
// event loop runs, raw HTTP over loopback (from a chosen source address), a
// page's WebSocket that collects every batch, and a raw WebSocket that sends
// frames and reads nothing (a client that never takes its answers).

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QTcpSocket>
#include <QWebSocket>

#include "tests/support/wait_until.h"

#include <chrono>
#include <functional>

namespace webtest {

using testsupport::waitUntil;

struct HttpAnswer {
    int status = 0; // 0: the server hung up without answering
    QByteArray head;
    QByteArray body;
    QByteArray header(const QByteArray &name) const;
};

// Reads one answer from `socket`: its head and as much body as it announces.
HttpAnswer readAnswer(QTcpSocket &socket, int ms = 5000);
// One request on a fresh connection from `from` to 127.0.0.1:`port`.
HttpAnswer request(quint16 port, const QByteArray &raw, const QHostAddress &from = QHostAddress::LocalHost);
// A connection from `from`; nullptr when it was not made (one the server
// closes at once is made).
std::unique_ptr<QTcpSocket> connectFrom(quint16 port, const QHostAddress &from = QHostAddress::LocalHost);
QByteArray getRequest(const QByteArray &path, const QByteArray &extra = {});
// The session id a page carries; empty when it is no page.
QString sessionOf(const HttpAnswer &page);

// A page's socket: collects every batch it receives.
struct PageClient {
    // `previous`: the session a reloaded tab names as its own before.
    PageClient(quint16 port, const QString &session, const QString &origin = {}, const QString &previous = {});

    QWebSocket socket;
    QList<QJsonObject> ops;
    bool closed = false;

    int count(const QString &op) const;
    bool has(const QString &op, const QString &contains = {}) const;
    void send(const QJsonObject &event);
    void click(int form, int control, qint64 seq);
    // The node of a control by name in the forms received so far (empty when none).
    QJsonObject node(const QString &name) const;
    int idOf(const QString &name) const { return node(name).value("id").toInt(); }
    // Id of a menu item by name in a menu control's items.
    int itemOf(const QString &menu, const QString &item) const;
    // The latest "text" the page was given for a control (tree or change).
    QString textOf(const QString &name) const;
    // The "done" answer to event `seq`: -1 none yet, 0 not run, 1 run.
    int doneOf(qint64 seq) const;
    qint64 idleSeq() const;
};

// A WebSocket done by hand over TCP: it sends text frames and, once the
// handshake is through, reads nothing more, so the server's answers pile up.
class SilentSocket {
public:
    SilentSocket(quint16 port, const QString &session);
    bool isOpen() const;
    // Sends a text frame; false once the server has closed the connection.
    bool send(const QByteArray &text);

private:
    QTcpSocket m_socket;
    bool m_open = false;
};

} // namespace webtest
