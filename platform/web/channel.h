#pragma once
// web::Channel: where a session's batches go: a browser's WebSocket, or the
// test driver. `send` is called from the session thread and must be safe to
// call from any thread; it must not block on the receiver.

#include <QByteArray>

namespace web {

class Channel {
public:
    virtual ~Channel() = default;
    virtual void send(const QByteArray &batch) = 0;
};

} // namespace web
