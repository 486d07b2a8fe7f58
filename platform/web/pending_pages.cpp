/*
 * Holds page loads until their sockets claim them, within a time limit and two caps. add() drops
 * stale loads, evicts to make room and only then files the new load. The arrival queues are
 * cleaned lazily: forget() leaves ids in them, and later steps pass over those that no longer
 * wait. The `now` values must not go backwards, since forgetStale() stops at the first arrival
 * that is young enough.
 */
#include "platform/web/pending_pages.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPages, "web.sessions")

namespace web {

PendingPages::PendingPages(qint64 timeoutMs, int maxPerClient, int maxTotal)
    : m_timeoutMs(timeoutMs), m_maxPerClient(std::max(1, maxPerClient)), m_maxTotal(std::max(1, maxTotal))
{
}

void PendingPages::add(const QString &id, Load load, qint64 now)
{
    forgetStale(now);
    const QString key = load.key;
    if (m_perClient[key] >= m_maxPerClient)
        evictOldestOf(key);
    if (int(m_loads.size()) >= m_maxTotal)
        evictOldest();
    load.since = now;
    // The id must be new: emplace() would not replace a load already waiting under it.
    m_loads.emplace(id, std::move(load));
    m_arrivals.push_back({now, id, key});
    m_byClient[key].push_back(id);
    ++m_perClient[key];
}

std::optional<PendingPages::Load> PendingPages::take(const QString &id, qint64 now)
{
    forgetStale(now);
    const auto it = m_loads.find(id);
    if (it == m_loads.end())
        return std::nullopt;
    Load load = std::move(it->second);
    forget(id);
    return load;
}

void PendingPages::forget(const QString &id)
{
    const auto it = m_loads.find(id);
    if (it == m_loads.end())
        return;
    if (const auto count = m_perClient.find(it->second.key); count != m_perClient.end() && --count->second <= 0)
        m_perClient.erase(count);
    m_loads.erase(it);
}

void PendingPages::forgetStale(qint64 now)
{
    const qint64 limit = now - m_timeoutMs;
    // A load that waited exactly the limit stays: with a limit of 30000 and `now` at 100000, one
    // from 70000 is kept and one from 69999 goes.
    while (!m_arrivals.empty() && m_arrivals.front().since < limit) {
        const Arrival arrival = std::move(m_arrivals.front());
        m_arrivals.pop_front();
        forget(arrival.id);
        trimClient(arrival.key);
    }
}

void PendingPages::evictOldestOf(const QString &key)
{
    // After this trim the front of the queue, if there still is one, names a load that is waiting.
    trimClient(key);
    const auto queue = m_byClient.find(key);
    if (queue == m_byClient.end())
        return;
    forget(queue->second.front());
    trimClient(key);
    noteEvicted("of its client", m_maxPerClient);
}

void PendingPages::evictOldest()
{
    while (!m_arrivals.empty()) {
        const Arrival arrival = std::move(m_arrivals.front());
        m_arrivals.pop_front();
        // Asked before forget(), which would make the answer false. Arrivals already gone free no
        // room, so the loop goes on until a waiting load has been evicted.
        const bool waiting = contains(arrival.id);
        forget(arrival.id);
        trimClient(arrival.key);
        if (waiting) {
            noteEvicted("in all", m_maxTotal);
            return;
        }
    }
}

// Logs the 1st, 101st, 201st eviction and so on.
void PendingPages::noteEvicted(const char *where, int cap)
{
    // One line per burst: a flood of loads must not flood the log.
    if (m_evicted++ % 100 == 0)
        qCWarning(lcPages).noquote() << "forgot the oldest page load waiting for its socket: there were" << cap
                                     << where << QStringLiteral("(%1 so far)").arg(m_evicted);
}

void PendingPages::trimClient(const QString &key)
{
    const auto queue = m_byClient.find(key);
    if (queue == m_byClient.end())
        return;
    while (!queue->second.empty() && !contains(queue->second.front()))
        queue->second.pop_front();
    if (queue->second.empty())
        m_byClient.erase(queue);
}

} // namespace web
