#pragma once
// fb::AttachmentPool: attachments the process's sessions share.
//
// An attachment is dear: opening one costs the engine milliseconds, and each keeps the
// engine's working memory for the tables it has read (the embedded engine loads their
// metadata once per attachment: a megabyte or two of this process's memory for a
// session's start). A session only needs one while it works on the database, so the
// databases that connect on first use (data::Database) take one from here for a piece of
// work and give it back when it is done (no transaction open). Attachments are kept per
// connection settings, a few of each; one left unused for long is closed, and one that
// waited a moment is checked before it is handed out again, so that a restarted database
// server gives a session a new attachment rather than a dead one. Each keeps the SELECT
// statements it prepared, ready for the next session that runs them. When many sessions want
// one at once (a shift that starts), a few attachments serve them in turn: past a number
// of them busy, a taker waits a moment for one to come back before it opens another.
#include "platform/firebird/connection_params.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace fb {

class Connection;

class AttachmentPool {
public:
    using Clock = std::chrono::steady_clock;

    // The process's pool.
    static AttachmentPool &instance();
    // A pool of its own, on `clock` (for tests).
    explicit AttachmentPool(std::function<Clock::time_point()> clock = Clock::now);
    ~AttachmentPool();
    AttachmentPool(const AttachmentPool &) = delete;
    AttachmentPool &operator=(const AttachmentPool &) = delete;

    // An open attachment with these settings: one kept here, one given back within a moment
    // when many are busy, or a new one (fb::Error when it cannot be opened).
    std::unique_ptr<Connection> take(const ConnectionParams &params);
    // How the work on an attachment given back ended.
    enum class After { Success, Failure };
    // Keeps `connection` for the next one who asks. One that is no longer open, one with a
    // transaction still active (its work must never reach another session), one that no
    // longer answers after work that failed, or one more than is kept of its settings, is
    // closed instead.
    void giveBack(std::unique_ptr<Connection> connection, After after = After::Success);
    // Closes every attachment kept (before the engine shuts down).
    void clear();
    int keptCount() const;

    // At most this many unused attachments are kept of one connection's settings.
    static constexpr int maxKeptPerSettings = 16;
    // With this many of one connection's settings busy, a taker waits up to `busyWait`
    // for one to come back (a session that holds its attachment long, in a transaction
    // that waits for its user, keeps nobody waiting longer).
    static constexpr int busyBeforeWaiting = 8;
    static constexpr std::chrono::milliseconds busyWait{1000};
    // Prepared SELECT statements each attachment keeps for the next session that runs them.
    static constexpr int keptStatements = 64;
    // One unused this long is closed; one unused this long is checked before it is handed out.
    static constexpr std::chrono::seconds idleLifetime{60};
    static constexpr std::chrono::seconds checkAfter{2};

private:
    struct Kept {
        std::unique_ptr<Connection> connection;
        Clock::time_point since;
    };
    struct Busy {
        ConnectionParams params;
        int count;
    };
    int busyOf(const ConnectionParams &params) const;
    void countBusy(const ConnectionParams &params, int change);
    // Takes the expired ones out (the caller closes them outside the lock).
    void takeExpired(Clock::time_point now, std::vector<std::unique_ptr<Connection>> &expired);

    const std::function<Clock::time_point()> m_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_givenBack;
    std::vector<Kept> m_kept; // newest last
    std::vector<Busy> m_busy; // attachments handed out, by settings
};

} // namespace fb
