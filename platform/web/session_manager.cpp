#include "platform/web/session_manager.h"

#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(lcSessions, "web.sessions")

namespace web {

// Started threads kept ready for new sessions. Starting a thread can take
// milliseconds on a busy or virtualised host; done on the server's thread it
// would stall every other session's traffic, so a helper thread starts them
// ahead of need.
class SessionManager::ThreadStock {
public:
    explicit ThreadStock(size_t spare) : m_spare(spare), m_worker([this] { fill(); }) {}
    ~ThreadStock()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_worker.join();
        for (QThread *t : m_ready) {
            t->quit();
            t->wait();
            delete t;
        }
    }

    // A started thread: from the stock when there is one, else started here.
    QThread *take()
    {
        QThread *thread = nullptr;
        {
            std::lock_guard lock(m_mutex);
            if (!m_ready.empty()) {
                thread = m_ready.back();
                m_ready.pop_back();
            }
        }
        m_wake.notify_all();
        if (!thread) {
            thread = new QThread;
            thread->start();
        }
        return thread;
    }

private:
    void fill()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (m_ready.size() >= m_spare) {
                m_wake.wait(lock);
                continue;
            }
            lock.unlock();
            auto *thread = new QThread;
            thread->start();
            lock.lock();
            m_ready.push_back(thread);
        }
    }

    const size_t m_spare;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<QThread *> m_ready;
    bool m_stop = false;
    std::thread m_worker;
};

struct SessionManager::Entry {
    QThread *thread = nullptr;
    Session *session = nullptr;
    std::shared_ptr<Channel> channel;
    qint64 lastActivity = 0;
    qint64 dropped = 0;
    bool pageGone = false;
    std::shared_ptr<std::atomic<int>> pending = std::make_shared<std::atomic<int>>(0);
    // The highest sequence number a flood took from the queue, to be given up.
    std::shared_ptr<std::atomic<qint64>> floodedUpTo = std::make_shared<std::atomic<qint64>>(0);
};

namespace {
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The address a client's page loads are counted under (an IPv4 peer of a dual-stack socket as IPv4).
QString clientKey(const QHostAddress &client)
{
    bool v4 = false;
    const quint32 ip = client.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : client.toString();
}

// 128 random bits: the id is the only thing that ties a socket or a cache file to a session.
QString newId()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}
} // namespace

SessionManager::SessionManager(const ApplicationRegistry &registry, const ServerSettings &settings, QObject *parent)
    : QObject(parent), m_registry(registry), m_settings(settings), m_idleTimer(new QTimer(this)),
      m_heartbeatTimer(new QTimer(this)), m_threads(std::make_unique<ThreadStock>(16))
{
    const auto period = std::clamp<qint64>(m_settings.sessionTimeout.count() / 4, 50, 60000);
    m_idleTimer->setInterval(int(period));
    connect(m_idleTimer, &QTimer::timeout, this, &SessionManager::endIdleSessions);
    m_idleTimer->start();
    m_heartbeatTimer->setInterval(int(std::max<qint64>(m_settings.heartbeatInterval.count(), 10)));
    connect(m_heartbeatTimer, &QTimer::timeout, this, &SessionManager::heartbeat);
    m_heartbeatTimer->start();
}

SessionManager::~SessionManager()
{
    for (auto &[id, entry] : m_entries) {
        Session *s = entry->session;
        QMetaObject::invokeMethod(
            s, [s] { s->terminate(); }, Qt::BlockingQueuedConnection);
        entry->thread->quit();
        entry->thread->wait();
        delete entry->session;
        delete entry->thread;
    }
}

QString SessionManager::prepare(const QUrlQuery &parameters, const QHostAddress &peer)
{
    forgetStalePages();
    const QString key = clientKey(peer);
    if (int(m_entries.size()) >= m_settings.maxSessions) {
        qCWarning(lcSessions) << "refused a page: every one of the" << m_settings.maxSessions << "sessions is taken";
        return {};
    }
    // Loads waiting for their socket cost little, but not nothing: at most one per slot in all.
    const auto waiting = m_pagesPerClient.find(key);
    if ((waiting != m_pagesPerClient.end() && waiting->second >= m_settings.maxPendingPagesPerAddress) ||
        int(m_prepared.size()) >= m_settings.maxSessions) {
        qCWarning(lcSessions) << "refused a page to" << key << ": too many page loads wait for their socket";
        return {};
    }
    const QString id = newId();
    m_prepared.emplace(id, Prepared{parameters, peer, now(), key});
    m_pageTimes.emplace_back(now(), id);
    ++m_pagesPerClient[key];
    return id;
}

void SessionManager::forgetPage(std::map<QString, Prepared>::iterator page)
{
    if (auto count = m_pagesPerClient.find(page->second.client);
        count != m_pagesPerClient.end() && --count->second <= 0)
        m_pagesPerClient.erase(count);
    m_prepared.erase(page);
}

void SessionManager::forgetStalePages()
{
    const qint64 limit = now() - m_settings.pageLoadTimeout.count();
    while (!m_pageTimes.empty() && m_pageTimes.front().first < limit) {
        if (auto page = m_prepared.find(m_pageTimes.front().second); page != m_prepared.end())
            forgetPage(page);
        m_pageTimes.pop_front();
    }
}

bool SessionManager::attach(const QString &id, std::shared_ptr<Channel> channel)
{
    if (auto it = m_entries.find(id); it != m_entries.end()) {
        Entry &e = *it->second;
        if (e.session->isFinished())
            return false;
        // One socket per session: the one it had goes (a tab cannot hold sockets by the hundred).
        if (e.channel && e.channel != channel)
            e.channel->close();
        e.channel = channel;
        e.lastActivity = now();
        e.pageGone = false; // a page came back to it after all
        Session *s = e.session;
        QMetaObject::invokeMethod(
            s,
            [s, channel] {
                s->setChannel(channel);
                s->resync();
            },
            Qt::QueuedConnection);
        return true;
    }
    forgetStalePages();
    auto prepared = m_prepared.find(id);
    if (prepared == m_prepared.end())
        return false;
    if (int(m_entries.size()) >= m_settings.maxSessions) {
        qCWarning(lcSessions) << "refused session" << id.left(8) << ": every one of the" << m_settings.maxSessions
                              << "sessions is taken";
        forgetPage(prepared);
        return false;
    }
    auto entry = std::make_unique<Entry>();
    entry->thread = m_threads->take();
    entry->thread->setObjectName(QStringLiteral("session-") + id.left(8));
    entry->session = new Session(id, prepared->second.parameters, m_registry, m_settings, prepared->second.peer);
    entry->session->moveToThread(entry->thread);
    entry->channel = channel;
    entry->lastActivity = now();
    forgetPage(prepared);
    Session *s = entry->session;
    connect(
        s, &Session::finished, this, [this, id] { finished(id); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        s,
        [s, channel] {
            s->setChannel(channel);
            s->start();
        },
        Qt::QueuedConnection);
    m_entries.emplace(id, std::move(entry));
    return true;
}

void SessionManager::detach(const QString &id, const Channel *channel)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second->channel.get() != channel)
        return;
    it->second->channel.reset();
    Session *s = it->second->session;
    // A lost socket keeps its session until the time-out, so that the page resumes it.
    QMetaObject::invokeMethod(
        s, [s] { s->setChannel(nullptr); }, Qt::QueuedConnection);
    if (it->second->pageGone)
        QTimer::singleShot(m_settings.pageGoneGrace, this, [this, id] { endIfGone(id); });
}

void SessionManager::pageGone(const QString &id)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second->pageGone)
        return;
    it->second->pageGone = true;
    if (!it->second->channel)
        QTimer::singleShot(m_settings.pageGoneGrace, this, [this, id] { endIfGone(id); });
}

void SessionManager::endIfGone(const QString &id)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second->pageGone || it->second->channel || it->second->session->isEnding())
        return;
    qCInfo(lcSessions) << "session" << id.left(8) << "ended: its page is gone";
    end(id);
}

void SessionManager::heartbeat()
{
    forgetStalePages();
    static const QByteArray beat = R"({"ops":[{"op":"beat"}]})";
    static const QByteArray busy = R"({"ops":[{"op":"busy"}]})";
    const qint64 longSince = now() - m_settings.busyNoticeAfter.count();
    for (auto &[id, entry] : m_entries) {
        if (!entry->channel)
            continue;
        const qint64 since = entry->session->busySince();
        entry->channel->send(since > 0 && since <= longSince ? busy : beat);
    }
}

void SessionManager::receive(const QString &id, const QByteArray &message)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        qCWarning(lcSessions) << "dropped a message for unknown session" << id.left(8);
        return;
    }
    Entry &e = *it->second;
    if (isPageGone(message)) {
        pageGone(id);
        return;
    }
    QString error;
    auto event = parseEvent(message, &error);
    if (!event) {
        if (e.dropped++ % 100 == 0)
            qCWarning(lcSessions).noquote() << "session" << id.left(8) << "dropped a message:" << error
                                            << QStringLiteral("(%1 so far)").arg(e.dropped);
        return;
    }
    if (e.pending->load() >= m_settings.maxPendingEvents) {
        // One line per burst, not one per message: a flood must not flood the log too.
        if (e.dropped++ % 100 == 0)
            qCWarning(lcSessions) << "session" << id.left(8) << "dropped event" << event->seq << ": too many waiting ("
                                  << e.dropped << "so far)";
        const qint64 last = e.session->lastSeq();
        if (event->seq > last && event->seq <= last + m_settings.sequenceWindow && event->seq > e.floodedUpTo->load())
            e.floodedUpTo->store(event->seq);
        return;
    }
    e.lastActivity = now();
    ++*e.pending;
    Session *s = e.session;
    QMetaObject::invokeMethod(
        s,
        [s, pending = e.pending, flooded = e.floodedUpTo, ev = *event] {
            --*pending;
            s->deliver(ev);
            // The queue is worked through: the numbers of the events a flood dropped are
            // given up, so that the page's resend after a reconnect cannot run them late.
            if (pending->load() == 0)
                if (const qint64 seq = flooded->exchange(0))
                    s->giveUp(seq);
        },
        Qt::QueuedConnection);
}

bool SessionManager::run(const QString &id, qint64 seq, std::function<void()> work)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    it->second->lastActivity = now();
    Session *s = it->second->session;
    QMetaObject::invokeMethod(
        s, [s, seq, work = std::move(work)] { s->run(seq, work); }, Qt::QueuedConnection);
    return true;
}

void SessionManager::end(const QString &id, const QString &message, bool restartOnNextAction)
{
    if (auto page = m_prepared.find(id); page != m_prepared.end())
        forgetPage(page);
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    Session *s = it->second->session;
    QMetaObject::invokeMethod(
        s, [s, message, restartOnNextAction] { s->terminate(message, restartOnNextAction); }, Qt::QueuedConnection);
}

bool SessionManager::isLive(const QString &id) const
{
    auto it = m_entries.find(id);
    return it != m_entries.end() && !it->second->session->isFinished();
}

bool SessionManager::isPending(const QString &id) const
{
    return m_prepared.count(id) > 0;
}

int SessionManager::sessionCount() const
{
    return int(m_entries.size());
}

QString SessionManager::cacheFolder(const QString &id) const
{
    if (!isLive(id))
        return {};
    return Session::cacheFolderFor(m_settings, id);
}

Session *SessionManager::session(const QString &id) const
{
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second->session;
}

void SessionManager::endIdleSessions()
{
    const qint64 limit = now() - m_settings.sessionTimeout.count();
    for (auto &[id, entry] : m_entries)
        if (entry->lastActivity < limit && !entry->session->isEnding()) {
            qCInfo(lcSessions) << "session" << id.left(8) << "timed out";
            entry->lastActivity = now(); // ask once; it ends on its own thread
            // A user who comes back after the time-out starts afresh instead of meeting an error page.
            end(id, m_settings.texts.invalidSession, true);
        }
    forgetStalePages();
}

void SessionManager::finished(const QString &id)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    std::unique_ptr<Entry> entry = std::move(it->second);
    m_entries.erase(it);
    // The page was told the session ended; its socket has nothing more to carry.
    if (entry->channel)
        entry->channel->close();
    entry->thread->quit();
    entry->thread->wait();
    delete entry->session;
    delete entry->thread;
    emit sessionFinished(id);
}

} // namespace web
