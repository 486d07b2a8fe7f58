#pragma once
// web::Channel: where a session's batches go: a browser's WebSocket, or the
// test driver. `send` is called from the session thread and must be safe to
// call from any thread; it must not block on the receiver. `close` ends the
// connection behind the channel (the session ended, or another socket took
// its place); a channel without a connection of its own ignores it.

#include <QByteArray>

namespace web {

class Channel {
public:
    virtual ~Channel() = default;
    virtual void send(const QByteArray &batch) = 0;
    virtual void close() {}
};

} // namespace web
