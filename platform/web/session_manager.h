#pragma once
// web::SessionManager: the sessions of the process, on the main thread.
//
// A page request registers a pending page load with its URL parameters and the
// client it came from (see PendingPages); the page's WebSocket (or the test
// driver) then attaches and the session starts on a thread of its own. Only
// then does it take one of the session slots. Incoming messages are parsed here
// and queued to the session thread; malformed ones, unknown sessions and floods
// are dropped with a log line (the sequence numbers a flood took are given up
// once the session has worked through its queue, so that none of them can run
// later). A session idle longer than the time-out, or terminated, ends on its
// own thread; the manager then stops the thread, closes its socket and forgets it.
//
// Who gets a slot. One client address holds at most its share of the sessions.
// A signed link (as the settings tell one from another) has one session: a page
// on a link whose session still has its page gets the "link in use" notice,
// unless that page said it went away (its session then ends, and the new page
// starts afresh). A reloaded tab names the session it had: when that session is
// of the same link (the same parameters) and its page is gone or said it was
// going, the new page resumes it (the page is told the session's id) instead of
// starting another. A page that finds every slot of the server, or of its
// address, taken gets the "server busy" notice.
//
// Slots that come back. A session whose page said it went away ends once its
// socket has stayed closed for the page-gone grace. A session whose socket was
// merely lost keeps its slot for its page to come back, up to the idle
// time-out, as long as slots are plenty. Once fewer than a twentieth of the
// slots are free (at least one), the sessions whose sockets have been gone
// longer than the socket-lost grace end, the longest gone first, until that many
// are free again; a page that finds its address's share taken ends its own
// address's longest gone that way. A new page whose slot is on its way back
// (a session is ending) waits for it, its page showing "loading", instead of
// being refused.
//
// Every heartbeat the manager tells each attached page that the server is
// there: a beat, or a busy notice while the session's handler has been running
// longer than a moment (a print, a call to another service), so that the page
// shows its wait mask rather than a lost connection.

#include "platform/web/channel.h"
#include "platform/web/pending_pages.h"
#include "platform/web/registry.h"
#include "platform/web/settings.h"

#include <QHostAddress>
#include <QObject>
#include <QUrlQuery>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class QThread;
class QTimer;

namespace web {

class Session;

class SessionManager : public QObject {
    Q_OBJECT
public:
    SessionManager(const ApplicationRegistry &registry, const ServerSettings &settings, QObject *parent = nullptr);
    ~SessionManager() override;

    // A new session id for a page request from `client`; the session starts when
    // its socket attaches.
    QString prepare(const QUrlQuery &parameters, const QHostAddress &client = {});
    // Attaches a channel to session `id`: starts a pending session, or resumes a
    // live one after a reconnect (the whole state is sent again; the channel it
    // had is closed). `previous`: the session the page's tab had before it
    // reloaded, which it resumes when it may (see above). Returns the id of the
    // session the channel now belongs to (`id`, or `previous` when resumed); empty
    // when it was refused: it was told why (the page must start afresh, the server
    // is busy, the link is in use) and closed.
    QString attach(const QString &id, std::shared_ptr<Channel> channel, const QString &previous = {});
    void detach(const QString &id, const Channel *channel);
    // The page of session `id` is gone: it ends unless a page attaches again
    // within the grace time.
    void pageGone(const QString &id);
    // One message from the browser of session `id`.
    void receive(const QString &id, const QByteArray &message);
    // Runs `work` on the session thread as an event with sequence number `seq`.
    bool run(const QString &id, qint64 seq, std::function<void()> work);
    // Ends session `id` from outside (time-out, shutdown); see Session::terminate.
    void end(const QString &id, const QString &message = {}, bool restartOnNextAction = false);

    bool isLive(const QString &id) const;
    int sessionCount() const;
    // Sessions whose page has a socket now.
    int attachedCount() const;
    int pendingPageCount() const { return m_pages.count(); }
    // New pages waiting for a slot that is on its way back.
    int waitingForSlotCount() const { return int(m_waitingForSlot.size()); }
    // The session's cache folder, or empty when the id is not a live session.
    QString cacheFolder(const QString &id) const;
    // Direct access for tests while the session is idle; nullptr when unknown.
    Session *session(const QString &id) const;

    // Ends sessions idle longer than the time-out; also called by a timer.
    void endIdleSessions();
    // Ends the sessions whose page is gone, gives slots back while they are
    // short (see above) and forgets stale page loads; also called by a timer.
    void endGoneSessions();
    // Sends every attached page its beat or busy notice; also called by a timer.
    void heartbeat();

    // The time (milliseconds) the time-outs and graces are measured in; a test
    // may put its own clock here.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

signals:
    void sessionFinished(const QString &id);

private:
    struct Entry;
    class ThreadStock;
    struct WaitingForSlot {
        QString id;
        std::shared_ptr<Channel> channel;
        PendingPages::Load page;
        qint64 since;
    };
    enum class Verdict { Start, Wait, Busy, LinkInUse };

    qint64 now() const { return m_clock(); }
    bool resume(const QString &id, std::shared_ptr<Channel> channel);
    Verdict admit(const PendingPages::Load &page);
    void start(const QString &id, std::shared_ptr<Channel> channel, PendingPages::Load page);
    void startWaiting();
    // Ends the session whose socket has been gone longest past the grace (of
    // `client`, or of any when empty); false when there is none.
    bool giveBackSlot(const QString &client);
    void keepSlotsFree();
    int liveSessions(const QString &client = {}) const;
    int endingSessions() const;
    QString linkOf(const QUrlQuery &parameters) const;
    void refuse(Channel &channel, const QString &message, const char *why, const QString &client);
    void finished(const QString &id);

    const ApplicationRegistry &m_registry;
    const ServerSettings &m_settings;
    std::function<qint64()> m_clock;
    std::map<QString, std::unique_ptr<Entry>> m_entries;
    PendingPages m_pages;
    std::deque<WaitingForSlot> m_waitingForSlot;
    int m_sessionsPerClient;
    qint64 m_refused = 0;
    QTimer *m_idleTimer;
    QTimer *m_goneTimer;
    QTimer *m_heartbeatTimer;
    std::unique_ptr<ThreadStock> m_threads;
};

} // namespace web
