/*
 * Detects a row-lock wait by comparing readings of Firebird's monitoring tables. The constructor
 * uses the watched connection once, to learn its attachment id, and takes a baseline count. After
 * that, waitUntilBlocked repeats the reading through the observer's own connection, so the watched
 * one is free to block.
 */
#include "tests/support/lock_wait.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include "tests/support/wait_until.h"

namespace testsupport {

LockWaitWatch::LockWaitWatch(const fb::ConnectionParams &observer, fb::Connection &watched) : observer_(observer)
{
    fb::Statement id(watched, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    id.execute();
    if (!id.next())
        throw fb::Error::usage(QStringLiteral("no attachment id"));
    attachment_ = id.value(0).toLongLong();
    waitsBefore_ = sample().recordWaits;
}

// The monitoring tables are a snapshot taken once per transaction: each look is a new one.
LockWaitWatch::Sample LockWaitWatch::sample()
{
    fb::Transaction look(observer_);
    look.begin();
    fb::Statement st(observer_,
                     QStringLiteral("SELECT R.MON$RECORD_WAITS,"
                                    " (SELECT COUNT(*) FROM MON$STATEMENTS S"
                                    "  WHERE S.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID AND S.MON$STATE = 1)"
                                    " FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID"
                                    " WHERE A.MON$ATTACHMENT_ID = :ID"),
                     &look);
    st.setParam("ID", attachment_);
    st.execute();
    // No row means the attachment has ended; throwing keeps that from passing as a count of zero
    // waits.
    if (!st.next())
        throw fb::Error::usage(QStringLiteral("attachment %1 is gone").arg(attachment_));
    const Sample s{st.value(0).toLongLong(), st.value(1).toInt()};
    st.close();
    look.commit();
    return s;
}

void LockWaitWatch::waitUntilBlocked(std::chrono::milliseconds limit)
{
    const bool blocked = waitUntil(
        [this] {
            // The count stays raised after a wait ends, so a running statement is required too:
            // with a baseline of 3, a reading of 4 waits and 1 running statement is a block, 4 and
            // 0 is not.
            const Sample s = sample();
            return s.recordWaits > waitsBefore_ && s.runningStatements > 0;
        },
        limit);
    if (!blocked)
        throw fb::Error::usage(QStringLiteral("attachment %1 never waited for a row").arg(attachment_));
}

} // namespace testsupport
