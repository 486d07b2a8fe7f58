/*
 * Lends connections out and takes them back, with the idle ones in m_kept and a count of those
 * lent, by settings, in m_busy, both under m_mutex. take() reuses, waits or opens; giveBack()
 * keeps or closes, and wakes the waiters. Connections to be closed are moved to a local list under
 * the lock and closed after it, so a slow database does not hold up other threads. A connection
 * taken must come back through giveBack(), even after a failure, or its settings stay counted as
 * busy.
 */
#include "platform/firebird/attachment_pool.h"

#include "platform/firebird/connection.h"
#include "platform/firebird/error.h"

#include <algorithm>

namespace fb {

namespace {
// Closing may fail on a dead link; the attachment is gone either way.
void closeQuietly(std::unique_ptr<Connection> &connection)
{
    try {
        connection->close();
    } catch (const Error &) {
    }
    connection.reset();
}
} // namespace

AttachmentPool &AttachmentPool::instance()
{
    static AttachmentPool pool;
    return pool;
}

AttachmentPool::AttachmentPool(std::function<Clock::time_point()> clock) : m_clock(std::move(clock))
{
}

AttachmentPool::~AttachmentPool()
{
    clear();
}

// The caller holds m_mutex. One idle for exactly idleLifetime already counts as expired.
void AttachmentPool::takeExpired(Clock::time_point now, std::vector<std::unique_ptr<Connection>> &expired)
{
    for (auto it = m_kept.begin(); it != m_kept.end();)
        if (now - it->since >= idleLifetime) {
            expired.push_back(std::move(it->connection));
            it = m_kept.erase(it);
        } else {
            ++it;
        }
}

int AttachmentPool::busyOf(const ConnectionParams &params) const
{
    for (const Busy &b : m_busy)
        if (b.params == params)
            return b.count;
    return 0;
}

// The caller holds m_mutex. An entry that falls to zero is erased, so settings without an entry
// have nothing lent out.
void AttachmentPool::countBusy(const ConnectionParams &params, int change)
{
    for (auto it = m_busy.begin(); it != m_busy.end(); ++it)
        if (it->params == params) {
            if ((it->count += change) <= 0)
                m_busy.erase(it);
            return;
        }
    if (change > 0)
        m_busy.push_back({params, change});
}

std::unique_ptr<Connection> AttachmentPool::take(const ConnectionParams &params)
{
    // Waits on the real clock: the pool's own may be a test's, standing still.
    const auto waitUntil = std::chrono::steady_clock::now() + busyWait;
    // A round ends with a connection, an exception, or a kept connection that proved dead and
    // sends the loop round again. The deadline is set once, before the loop, so further rounds do
    // not lengthen the wait.
    for (;;) {
        std::unique_ptr<Connection> found;
        bool check = false;
        std::vector<std::unique_ptr<Connection>> expired;
        {
            std::unique_lock lock(m_mutex);
            for (;;) {
                const Clock::time_point now = m_clock();
                takeExpired(now, expired);
                // The newest first: the one most likely still warm.
                for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it)
                    if (it->connection->params() == params) {
                        // One idle for 1 second goes out as it is; one idle for 2 seconds or more
                        // is pinged first, below, without the lock.
                        check = now - it->since >= checkAfter;
                        found = std::move(it->connection);
                        // A reverse iterator's base() lies one past its element, so the next one's
                        // base() is the element to erase.
                        m_kept.erase(std::next(it).base());
                        break;
                    }
                // With 7 busy a new connection is opened at once; with 8 the taker waits. Waiting
                // releases the mutex, so after a wake the clock, the expired ones and the search
                // are all done afresh.
                if (found || busyOf(params) < busyBeforeWaiting ||
                    m_givenBack.wait_until(lock, waitUntil) == std::cv_status::timeout)
                    break;
            }
            // Counted before the lock is let go, while the connection is still to be opened or
            // checked, so that other takers see the place as filled. The failure paths below take
            // it back.
            countBusy(params, +1);
        }
        for (auto &c : expired)
            closeQuietly(c);
        try {
            if (!found) {
                auto opened = std::make_unique<Connection>(params);
                opened->keepPreparedStatements(keptStatements);
                return opened;
            }
            if (!check || found->isAlive())
                return found;
        } catch (...) {
            std::lock_guard lock(m_mutex);
            countBusy(params, -1);
            throw;
        }
        closeQuietly(found);
        std::lock_guard lock(m_mutex);
        countBusy(params, -1);
    }
}

void AttachmentPool::giveBack(std::unique_ptr<Connection> connection, After after)
{
    if (!connection)
        return;
    // Asked outside the lock: a ping waits for the database.
    const bool sound = connection->isOpen() && !connection->hasActiveTransactions() &&
        (after == After::Success || connection->isAlive());
    std::vector<std::unique_ptr<Connection>> closing;
    {
        std::lock_guard lock(m_mutex);
        countBusy(connection->params(), -1);
        const Clock::time_point now = m_clock();
        takeExpired(now, closing);
        const int same = int(std::count_if(m_kept.begin(), m_kept.end(), [&](const Kept &k) {
            return k.connection->params() == connection->params();
        }));
        // The idle time starts now, and adding at the end keeps the newest last, as the search in
        // take() expects.
        if (sound && same < maxKeptPerSettings)
            m_kept.push_back({std::move(connection), now});
        else
            closing.push_back(std::move(connection));
    }
    // Wakes all, since waiters may want different settings and a single wake could reach one this
    // connection does not suit. A closed connection matters too: the lower count may let a waiter
    // open its own.
    m_givenBack.notify_all();
    for (auto &c : closing)
        closeQuietly(c);
}

// Connections lent out are not touched, and can still be kept when they come back later.
void AttachmentPool::clear()
{
    std::vector<Kept> all;
    {
        std::lock_guard lock(m_mutex);
        all.swap(m_kept);
    }
    for (Kept &k : all)
        closeQuietly(k.connection);
}

int AttachmentPool::keptCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_kept.size());
}

} // namespace fb
