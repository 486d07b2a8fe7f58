#include "platform/web/session_manager.h"

#include "platform/web/capacity.h"
#include "platform/web/client_address.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
    QString client; // the key its address is counted under
    QString link;   // its signed link; empty when none
    qint64 lastActivity = 0;
    qint64 socketGoneSince = 0; // while it has no socket
    qint64 dropped = 0;
    qint64 highestSeq = 0; // of the events it was sent within the window, run or still queued
    bool pageGone = false;
    bool endAsked = false; // the session was told to end (it does so on its own thread)
    std::shared_ptr<std::atomic<int>> pending = std::make_shared<std::atomic<int>>(0);
    // The highest sequence number a flood took from the queue, to be given up.
    std::shared_ptr<std::atomic<qint64>> floodedUpTo = std::make_shared<std::atomic<qint64>>(0);

    bool ending() const { return endAsked || session->isEnding(); }
};

namespace {
qint64 wallClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// 128 random bits: the id is the only thing that ties a socket or a cache file to a session.
QString newId()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

QByteArray endOp(const QString &message)
{
    return QJsonDocument(QJsonObject{{"ops", QJsonArray{QJsonObject{{"op", "end"}, {"message", message}}}}})
        .toJson(QJsonDocument::Compact);
}

bool sameParameters(const QUrlQuery &a, const QUrlQuery &b)
{
    return a.query(QUrl::FullyEncoded) == b.query(QUrl::FullyEncoded);
}
} // namespace

SessionManager::SessionManager(const ApplicationRegistry &registry, const ServerSettings &settings, QObject *parent)
    : QObject(parent), m_registry(registry), m_settings(settings), m_clock(wallClock),
      m_pages(settings.pageLoadTimeout.count(), settings.maxPendingPagesPerAddress, settings.maxPendingPages),
      m_sessionsPerClient(addressShare(settings.maxSessions, settings.maxSessionsPerAddress, settings.maxSessions)),
      m_idleTimer(new QTimer(this)), m_goneTimer(new QTimer(this)), m_heartbeatTimer(new QTimer(this)),
      m_threads(std::make_unique<ThreadStock>(16))
{
    const auto period = std::clamp<qint64>(m_settings.sessionTimeout.count() / 4, 50, 60000);
    m_idleTimer->setInterval(int(period));
    connect(m_idleTimer, &QTimer::timeout, this, &SessionManager::endIdleSessions);
    m_idleTimer->start();
    const qint64 grace = std::min(m_settings.pageGoneGrace.count(), m_settings.socketLostGrace.count());
    m_goneTimer->setInterval(int(std::clamp<qint64>(grace / 2, 10, 1000)));
    connect(m_goneTimer, &QTimer::timeout, this, &SessionManager::endGoneSessions);
    m_goneTimer->start();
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

QString SessionManager::prepare(const QUrlQuery &parameters, const QHostAddress &client)
{
    const QString id = newId();
    m_pages.add(id, PendingPages::Load{parameters, client, ClientAddresses::keyOf(client), 0}, now());
    return id;
}

QString SessionManager::attach(const QString &id, std::shared_ptr<Channel> channel, const QString &previous)
{
    if (resume(id, channel))
        return id;
    std::optional<PendingPages::Load> page = m_pages.take(id, now());
    if (!page) {
        // Expired or unknown: the page starts the application afresh from its address.
        channel->send(R"({"ops":[{"op":"expired"}]})");
        channel->close();
        return {};
    }
    // A reloaded tab goes on with the session it had, when that is still its own.
    if (!previous.isEmpty() && previous != id) {
        if (auto it = m_entries.find(previous); it != m_entries.end() && !it->second->ending()) {
            Entry &e = *it->second;
            if (!sameParameters(e.session->parameters(), page->parameters)) {
                // The tab went on to another link: the page of that session is gone.
                pageGone(previous);
            } else if (e.pageGone || !e.channel) {
                qCInfo(lcSessions) << "session" << previous.left(8) << "resumed by its reloaded page";
                // The page numbers its events on from where the session's last page left off.
                const qint64 last = std::max(e.session->lastSeq(), e.highestSeq);
                const QJsonObject adopt{{"op", "session"}, {"id", previous}, {"seq", double(last)}};
                channel->send(QJsonDocument(QJsonObject{{"ops", QJsonArray{adopt}}}).toJson(QJsonDocument::Compact));
                resume(previous, channel);
                return previous;
            }
        }
    }
    switch (admit(*page)) {
    case Verdict::Start: start(id, std::move(channel), std::move(*page)); return id;
    case Verdict::Wait: m_waitingForSlot.push_back({id, std::move(channel), std::move(*page), now()}); return id;
    case Verdict::Busy:
        refuse(*channel, m_settings.texts.serverUnavailable, "every slot it may have is taken", page->key);
        return {};
    case Verdict::LinkInUse: refuse(*channel, m_settings.texts.linkInUse, "its link's page is open", page->key); return {};
    }
    return {};
}

// A live session gets a new socket: a reconnect, or the page's reload.
bool SessionManager::resume(const QString &id, std::shared_ptr<Channel> channel)
{
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second->session->isFinished())
        return false;
    Entry &e = *it->second;
    // One socket per session: the one it had goes (a tab cannot hold sockets by the hundred).
    if (e.channel && e.channel != channel)
        e.channel->close();
    e.channel = channel;
    e.lastActivity = now();
    e.socketGoneSince = 0;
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

SessionManager::Verdict SessionManager::admit(const PendingPages::Load &page)
{
    if (const QString link = linkOf(page.parameters); !link.isEmpty())
        for (auto &[id, entry] : m_entries) {
            if (entry->link != link || entry->ending())
                continue;
            if (!entry->pageGone)
                return Verdict::LinkInUse;
            // Its page said it went away: the new page takes the link over.
            qCInfo(lcSessions) << "session" << id.left(8) << "ended: a new page opened its link";
            end(id);
        }
    if (liveSessions(page.key) >= m_sessionsPerClient && !giveBackSlot(page.key))
        return Verdict::Busy;
    if (int(m_entries.size()) < m_settings.maxSessions)
        return Verdict::Start;
    // Every slot is taken: one on its way back, or one given back now, is this page's.
    if (endingSessions() > int(m_waitingForSlot.size()) || giveBackSlot({}))
        return Verdict::Wait;
    return Verdict::Busy;
}

void SessionManager::start(const QString &id, std::shared_ptr<Channel> channel, PendingPages::Load page)
{
    auto entry = std::make_unique<Entry>();
    entry->thread = m_threads->take();
    entry->thread->setObjectName(QStringLiteral("session-") + id.left(8));
    entry->session = new Session(id, page.parameters, m_registry, m_settings, page.client);
    entry->session->moveToThread(entry->thread);
    entry->channel = channel;
    entry->client = page.key;
    entry->link = linkOf(page.parameters);
    entry->lastActivity = now();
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
    keepSlotsFree();
}

void SessionManager::startWaiting()
{
    const qint64 limit = now() - m_settings.pageLoadTimeout.count();
    while (!m_waitingForSlot.empty()) {
        WaitingForSlot &w = m_waitingForSlot.front();
        if (w.since < limit) {
            refuse(*w.channel, m_settings.texts.serverUnavailable, "no slot came back in time", w.page.key);
        } else if (int(m_entries.size()) < m_settings.maxSessions) {
            start(w.id, std::move(w.channel), std::move(w.page));
        } else {
            return;
        }
        m_waitingForSlot.pop_front();
    }
}

bool SessionManager::giveBackSlot(const QString &client)
{
    const qint64 limit = now() - m_settings.socketLostGrace.count();
    Entry *longest = nullptr;
    QString longestId;
    for (auto &[id, entry] : m_entries)
        if (!entry->channel && !entry->ending() && entry->socketGoneSince <= limit &&
            (client.isEmpty() || entry->client == client) &&
            (!longest || entry->socketGoneSince < longest->socketGoneSince)) {
            longest = entry.get();
            longestId = id;
        }
    if (!longest)
        return false;
    qCInfo(lcSessions).noquote() << "session" << longestId.left(8) << "ended: its socket has been gone"
                                 << (now() - longest->socketGoneSince) / 1000 << "s and"
                                 << (client.isEmpty() ? "slots are short" : "its address holds its share");
    end(longestId);
    return true;
}

void SessionManager::keepSlotsFree()
{
    const int wanted = std::max(1, m_settings.maxSessions / 20);
    int free = m_settings.maxSessions - liveSessions();
    while (free < wanted && giveBackSlot({}))
        ++free;
}

int SessionManager::liveSessions(const QString &client) const
{
    int n = 0;
    for (const auto &[id, entry] : m_entries)
        n += !entry->ending() && (client.isEmpty() || entry->client == client) ? 1 : 0;
    for (const WaitingForSlot &w : m_waitingForSlot)
        n += client.isEmpty() || w.page.key == client ? 1 : 0;
    return n;
}

int SessionManager::endingSessions() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const auto &e) { return e.second->ending(); }));
}

QString SessionManager::linkOf(const QUrlQuery &parameters) const
{
    return m_settings.linkOf ? m_settings.linkOf(parameters) : QString();
}

void SessionManager::refuse(Channel &channel, const QString &message, const char *why, const QString &client)
{
    // One line per burst: a flood of refused pages must not flood the log.
    if (m_refused++ % 100 == 0)
        qCWarning(lcSessions).noquote() << "refused a session to" << client << ":" << why
                                        << QStringLiteral("(%1 so far)").arg(m_refused);
    channel.send(endOp(message));
    channel.close();
}

void SessionManager::detach(const QString &id, const Channel *channel)
{
    for (auto w = m_waitingForSlot.begin(); w != m_waitingForSlot.end(); ++w)
        if (w->id == id && w->channel.get() == channel) {
            m_waitingForSlot.erase(w);
            return;
        }
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second->channel.get() != channel)
        return;
    it->second->channel.reset();
    it->second->socketGoneSince = now();
    Session *s = it->second->session;
    // A lost socket keeps its session (see above), so that the page resumes it.
    QMetaObject::invokeMethod(
        s, [s] { s->setChannel(nullptr); }, Qt::QueuedConnection);
}

void SessionManager::pageGone(const QString &id)
{
    if (auto it = m_entries.find(id); it != m_entries.end())
        it->second->pageGone = true;
}

void SessionManager::endGoneSessions()
{
    const qint64 limit = now() - m_settings.pageGoneGrace.count();
    for (auto &[id, entry] : m_entries)
        if (entry->pageGone && !entry->channel && !entry->ending() && entry->socketGoneSince <= limit) {
            qCInfo(lcSessions) << "session" << id.left(8) << "ended: its page is gone";
            end(id);
        }
    keepSlotsFree();
    startWaiting();
    m_pages.forgetStale(now());
}

void SessionManager::heartbeat()
{
    static const QByteArray beat = R"({"ops":[{"op":"beat"}]})";
    static const QByteArray busy = R"({"ops":[{"op":"busy"}]})";
    const qint64 longSince = wallClock() - m_settings.busyNoticeAfter.count();
    for (auto &[id, entry] : m_entries) {
        if (!entry->channel)
            continue;
        const qint64 since = entry->session->busySince();
        entry->channel->send(since > 0 && since <= longSince ? busy : beat);
    }
    // A page whose slot is on its way back is there too.
    for (const WaitingForSlot &w : m_waitingForSlot)
        w.channel->send(beat);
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
    if (event->seq <= e.session->lastSeq() + m_settings.sequenceWindow)
        e.highestSeq = std::max(e.highestSeq, event->seq);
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
    Entry &e = *it->second;
    e.lastActivity = now();
    if (seq <= e.session->lastSeq() + m_settings.sequenceWindow)
        e.highestSeq = std::max(e.highestSeq, seq);
    Session *s = e.session;
    QMetaObject::invokeMethod(
        s, [s, seq, work = std::move(work)] { s->run(seq, work); }, Qt::QueuedConnection);
    return true;
}

void SessionManager::end(const QString &id, const QString &message, bool restartOnNextAction)
{
    m_pages.forget(id);
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    it->second->endAsked = true;
    Session *s = it->second->session;
    QMetaObject::invokeMethod(
        s, [s, message, restartOnNextAction] { s->terminate(message, restartOnNextAction); }, Qt::QueuedConnection);
}

bool SessionManager::isLive(const QString &id) const
{
    auto it = m_entries.find(id);
    return it != m_entries.end() && !it->second->session->isFinished();
}

int SessionManager::sessionCount() const
{
    return int(m_entries.size());
}

int SessionManager::attachedCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const auto &e) { return bool(e.second->channel); }));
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
        if (entry->lastActivity < limit && !entry->ending()) {
            qCInfo(lcSessions) << "session" << id.left(8) << "timed out";
            // A user who comes back after the time-out starts afresh instead of meeting an error page.
            end(id, m_settings.texts.invalidSession, true);
        }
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
    // Its slot goes to a page that waits for one.
    startWaiting();
}

} // namespace web
