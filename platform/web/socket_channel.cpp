/*
 * Passes batches to a QWebSocket through queued calls and counts their bytes on the way. The
 * channel, the socket's destroyed handler and the queued sends share one Target, whose mutex
 * guards the socket pointer, the count and the overflow flag. send() adds a batch to the count and
 * the queued call takes it off again before writing. Once overflowed is set it stays set, and
 * later batches are dropped.
 */
#include "platform/web/socket_channel.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QWebSocket>

#include <mutex>

Q_LOGGING_CATEGORY(lcChannel, "web.channel")

namespace web {

namespace {
// A closing handshake the page never answers must not keep the socket.
constexpr int closeGraceMs = 5000;
} // namespace

struct SocketChannel::Target {
    std::mutex mutex;
    QWebSocket *socket = nullptr;
    qint64 handedOver = 0; // bytes on their way to the main thread
    bool overflowed = false;
    qint64 maxOutgoing = 0;
    QString session;

    // On the main thread: the page takes nothing in; let it go.
    void abandon(QWebSocket *s, qint64 waiting)
    {
        qCWarning(lcChannel).noquote() << "session" << session.left(8) << "closed a socket with" << waiting
                                       << "bytes waiting for the page (limit" << maxOutgoing << ")";
        s->abort();
    }
};

SocketChannel::SocketChannel(QWebSocket *socket, qint64 maxOutgoingBytes, const QString &session)
    : m_target(std::make_shared<Target>())
{
    m_target->socket = socket;
    m_target->maxOutgoing = maxOutgoingBytes;
    m_target->session = session;
    // The handler holds Target itself, so it still works when the channel goes first.
    QObject::connect(socket, &QObject::destroyed, [target = m_target] {
        std::lock_guard lock(target->mutex);
        target->socket = nullptr;
    });
}

void SocketChannel::send(const QByteArray &batch)
{
    std::lock_guard lock(m_target->mutex);
    QWebSocket *s = m_target->socket;
    if (!s || m_target->overflowed)
        return;
    m_target->handedOver += batch.size();
    // With a limit of 8 MiB, 5 MiB on the way plus a batch of 4 MiB makes 9 and gives the socket
    // up.
    if (m_target->handedOver > m_target->maxOutgoing) {
        // The main thread does not keep up; the batch is not queued behind the others.
        m_target->overflowed = true;
        QMetaObject::invokeMethod(
            s, [s, target = m_target, waiting = m_target->handedOver] { target->abandon(s, waiting); },
            Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        s,
        [s, target = m_target, batch] {
            qint64 waiting = 0;
            {
                std::lock_guard lock(target->mutex);
                target->handedOver -= batch.size();
                if (target->overflowed)
                    return; // already let go
                // handedOver shrinks even when the page reads nothing, so the socket's own unsent
                // buffer is checked too.
                waiting = s->bytesToWrite() + batch.size();
                target->overflowed = waiting > target->maxOutgoing;
            }
            // Outside the lock, because abort() can emit signals at once and a handler that used
            // this channel would lock the mutex again.
            if (waiting > target->maxOutgoing)
                target->abandon(s, waiting);
            else if (s->state() == QAbstractSocket::ConnectedState)
                s->sendTextMessage(QString::fromUtf8(batch));
        },
        Qt::QueuedConnection);
}

void SocketChannel::close()
{
    std::lock_guard lock(m_target->mutex);
    if (QWebSocket *s = m_target->socket)
        QMetaObject::invokeMethod(
            s,
            [s] {
                s->close();
                // The socket is the timer's context, so its deletion cancels the abort.
                QTimer::singleShot(closeGraceMs, s, [s] { s->abort(); });
            },
            Qt::QueuedConnection);
}

} // namespace web
