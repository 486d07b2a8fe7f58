#pragma once
// web::SessionManager: the sessions of the process, on the main thread.
//
// A page request registers a pending session with its URL parameters; the
// page's WebSocket (or the test driver) then attaches and the session starts on
// a thread of its own. Only then does it take one of the session slots: a page
// load costs a slot nothing, and one whose socket does not come within the
// page-load time is forgotten. The pending loads of one client address are
// capped, and a load or a socket that finds every slot taken gets the "server
// busy" answer. Incoming messages are parsed here and queued to the session
// thread; malformed ones, unknown sessions and floods are dropped with a log
// line (the sequence numbers a flood took are given up once the session has
// worked through its queue, so that none of them can run later). A session
// idle longer than the time-out, or terminated, ends on its own thread; the
// manager then stops the thread, closes its socket and forgets it.
//
// Every heartbeat the manager tells each attached page that the server is
// there: a beat, or a busy notice while the session's handler has been running
// longer than a moment (a print, a call to another service), so that the page
// shows its wait mask rather than a lost connection. A session whose page is
// known gone (the page said so as it unloaded, or the tab reloaded and named
// it) ends once its socket has stayed closed for a short grace time; a socket
// merely lost keeps its session until the idle time-out, for the page to come
// back.

#include "platform/web/channel.h"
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

    // A new session id for a page request from `peer`; the session starts when
    // it attaches. Empty when the server is busy: every slot is taken, or this
    // address has too many page loads waiting for their socket.
    QString prepare(const QUrlQuery &parameters, const QHostAddress &peer = {});
    // Attaches a channel to session `id`: starts a pending session, or resumes a
    // live one after a reconnect (the whole state is sent again; the channel it
    // had is closed). False when the id is unknown or the session ended (the
    // page must start afresh), or when a pending session finds every slot taken.
    bool attach(const QString &id, std::shared_ptr<Channel> channel);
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
    // A page load waiting for its socket.
    bool isPending(const QString &id) const;
    int sessionCount() const;
    int pendingPageCount() const { return int(m_prepared.size()); }
    // The session's cache folder, or empty when the id is not a live session.
    QString cacheFolder(const QString &id) const;
    // Direct access for tests while the session is idle; nullptr when unknown.
    Session *session(const QString &id) const;

    // Ends sessions idle longer than the time-out; also called by a timer.
    void endIdleSessions();
    // Sends every attached page its beat or busy notice; also called by a timer.
    void heartbeat();

signals:
    void sessionFinished(const QString &id);

private:
    struct Entry;
    class ThreadStock;
    struct Prepared {
        QUrlQuery parameters;
        QHostAddress peer;
        qint64 since;
        QString client; // the key its address is counted under
    };
    void finished(const QString &id);
    void endIfGone(const QString &id);
    void forgetPage(std::map<QString, Prepared>::iterator page);
    void forgetStalePages();

    const ApplicationRegistry &m_registry;
    const ServerSettings &m_settings;
    std::map<QString, std::unique_ptr<Entry>> m_entries;
    std::map<QString, Prepared> m_prepared;
    std::deque<std::pair<qint64, QString>> m_pageTimes; // page loads in the order they came
    std::map<QString, int> m_pagesPerClient;
    QTimer *m_idleTimer;
    QTimer *m_heartbeatTimer;
    std::unique_ptr<ThreadStock> m_threads;
};

} // namespace web
