#pragma once
// web::PendingPages: the page loads waiting for their socket (used by SessionManager).
//
// A page load costs a session nothing until its socket comes; what it keeps is its
// URL parameters and the client it came from. A load is forgotten once it has waited
// longer than the page-load time. One client may have a number of loads waiting and
// the server a larger number in all; past either, the oldest waiting load (of that
// client, or of all) gives way to the new one. So a flood of loads from one address,
// or from many, only ever pushes out loads older than the flood's own newest, and a
// visitor whose socket follows its page load at once is not kept out by it.

#include <QHostAddress>
#include <QString>
#include <QUrlQuery>

#include <deque>
#include <map>
#include <optional>

namespace web {

class PendingPages {
public:
    struct Load {
        QUrlQuery parameters;
        QHostAddress client;
        QString key; // the key the client is counted under
        qint64 since = 0;
    };

    PendingPages(qint64 timeoutMs, int maxPerClient, int maxTotal);

    // Keeps a new load under `id` at `now`.
    void add(const QString &id, Load load, qint64 now);
    // Takes the load of `id` out; nothing when it is unknown or was forgotten.
    std::optional<Load> take(const QString &id, qint64 now);
    void forget(const QString &id);
    // Forgets the loads that waited too long.
    void forgetStale(qint64 now);
    bool contains(const QString &id) const { return m_loads.count(id) > 0; }
    int count() const { return int(m_loads.size()); }

private:
    struct Arrival {
        qint64 since;
        QString id;
        QString key;
    };
    void evictOldestOf(const QString &key);
    void evictOldest();
    void noteEvicted(const char *where, int cap);
    // Drops the front of the client's queue while it names loads that no longer wait.
    void trimClient(const QString &key);

    const qint64 m_timeoutMs;
    const int m_maxPerClient;
    const int m_maxTotal;
    std::map<QString, Load> m_loads;
    std::map<QString, int> m_perClient;
    // Loads in the order they came, of all clients and of each; an id in these may
    // already be taken or forgotten (it is passed over).
    std::deque<Arrival> m_arrivals;
    std::map<QString, std::deque<QString>> m_byClient;
    qint64 m_evicted = 0;
};

} // namespace web
