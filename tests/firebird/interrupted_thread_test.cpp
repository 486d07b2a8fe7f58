// A thread on which a signal was handled during a blocking call (the server's SIGTERM: the
// kernel hands a process's signal to any of its threads) keeps errno at EINTR until a later
// call fails for another reason. The engine must still serve that thread: the first
// attachment of a database and the close of its last one (there the engine opens its shared
// lock and monitoring files), also through the attachments kept for the sessions, which the
// server's main thread closes at exit right after its SIGTERM.
#include "platform/firebird/attachment_pool.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/error.h"
#include "tests/support/test_database.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

struct Case {
    const char *what;
    // Runs on a thread of its own; `interrupted` leaves errno as a handled signal does.
    std::function<void(const fb::ConnectionParams &, const std::function<void()> &interrupted)> work;
};

const Case cases[] = {
    {"the first attachment of a database",
     [](const fb::ConnectionParams &params, const std::function<void()> &interrupted) {
         interrupted();
         fb::Connection first(params);
     }},
    {"the close of its last attachment",
     [](const fb::ConnectionParams &params, const std::function<void()> &interrupted) {
         fb::Connection last(params);
         interrupted();
         last.close();
     }},
    {"the attachments kept for the sessions, closed at exit",
     [](const fb::ConnectionParams &params, const std::function<void()> &interrupted) {
         fb::AttachmentPool pool;
         pool.giveBack(pool.take(params));
         interrupted();
         pool.clear();
     }},
};

TEST(InterruptedThreadTest, TheEngineServesAThreadWhoseLastCallWasInterrupted)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestDatabase db{"none-such-folder"};
        db.connection().close(); // the work below opens the database's only attachment
        std::atomic<bool> done = false;
        std::string failure;
        std::thread worker([&] {
            try {
                c.work(db.params(), [] { errno = EINTR; });
            } catch (const fb::Error &e) {
                failure = e.message().toStdString();
            }
            done = true;
        });
        if (!testsupport::waitUntil([&] { return done.load(); })) {
            // The engine spins on that thread for ever: nothing after it can end in order.
            std::fprintf(stderr, "%s: the engine never returned to a thread whose errno said EINTR\n", c.what);
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
        worker.join();
        EXPECT_EQ(failure, "");
    }
}

} // namespace
