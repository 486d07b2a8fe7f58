#pragma once
// web::SocketChannel: the channel of a page's WebSocket. The session thread
// sends through it; the socket lives on the main thread, so each batch is
// handed over there. What waits to be sent to one page is capped: a page that
// sends events and never reads its answers would otherwise grow the server's
// memory without end. Past the cap the socket is aborted (dropping what waits)
// and the session stays, for the page to come back on a new socket and be sent
// the whole state again. The socket may go before the channel or after it.

#include "platform/web/channel.h"

#include <QString>

#include <memory>

class QWebSocket;

namespace web {

class SocketChannel : public Channel {
public:
    // `session` names the session in log lines.
    SocketChannel(QWebSocket *socket, qint64 maxOutgoingBytes, const QString &session);

    void send(const QByteArray &batch) override;
    void close() override;

private:
    struct Target;
    std::shared_ptr<Target> m_target;
};

} // namespace web
