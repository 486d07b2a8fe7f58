#pragma once
// testsupport::LockWaitWatch: tells when another attachment is blocked on a row that a
// transaction of ours holds, so a test acts (commits, rolls back) while the other side
// really waits, instead of sleeping and hoping the other thread got there first.
//
//   fb::Connection other(db.params());
//   testsupport::LockWaitWatch watch(db.params(), other);   // before `other` runs anything
//   auto result = std::async(std::launch::async, [&] { ...UPDATE through other... });
//   watch.waitUntilBlocked();
//   first.commit();
//
// It reads the monitoring tables through an attachment of its own: the watched attachment
// has a statement running and its count of record waits has grown since the watch began
// (the engine counts a wait when it starts, also inside triggers and procedures).
#include "platform/firebird/connection.h"

#include <chrono>

namespace testsupport {

class LockWaitWatch {
public:
    LockWaitWatch(const fb::ConnectionParams &observer, fb::Connection &watched);

    // Returns once the watched attachment waits for a row; throws fb::Error when it has
    // not started waiting within `limit` (a generous bound: only a broken test reaches it).
    void waitUntilBlocked(std::chrono::milliseconds limit = std::chrono::minutes(1));

private:
    struct Sample {
        qint64 recordWaits = 0;
        int runningStatements = 0;
    };
    Sample sample();

    fb::Connection observer_;
    qint64 attachment_ = 0;
    qint64 waitsBefore_ = 0;
};

} // namespace testsupport
