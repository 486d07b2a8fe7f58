/*
 * Runs tables of location texts through fb::Location::parse and checks the server, port and path
 * it yields, the connection string built back from them, and the refusal of malformed text. Only
 * strings are handled, so no engine or server is needed.
 */
#include "platform/firebird/connection_params.h"
#include <gtest/gtest.h>

namespace {

TEST(Location, SplitsServerPortAndPath)
{
    struct Case {
        const char *text;
        const char *server;
        const char *port;
        const char *path;
        const char *connectionString;
    };
    // The colon after a lone drive letter belongs to the path: C:\dados\x.fdb has no server, while
    // srvbanco:/var/db/x.fdb has one. Blanks around the text are dropped.
    const Case cases[] = {
        {"srvbanco/3050:C:\\QVX\\DADOS\\KZW.FDB", "srvbanco", "3050", "C:\\QVX\\DADOS\\KZW.FDB",
         "srvbanco/3050:C:\\QVX\\DADOS\\KZW.FDB"},
        {"127.0.0.1/3051:/var/db/health.fdb", "127.0.0.1", "3051", "/var/db/health.fdb",
         "127.0.0.1/3051:/var/db/health.fdb"},
        {"srvbanco:/var/db/x.fdb", "srvbanco", "", "/var/db/x.fdb", "srvbanco:/var/db/x.fdb"},
        // A short port is still a port (the four-character rule broke such locations).
        {"host/305:/db.fdb", "host", "305", "/db.fdb", "host/305:/db.fdb"},
        {"/tmp/health.fdb", "", "", "/tmp/health.fdb", "/tmp/health.fdb"},
        {"C:\\dados\\x.fdb", "", "", "C:\\dados\\x.fdb", "C:\\dados\\x.fdb"},
        {"  /tmp/a.fdb  ", "", "", "/tmp/a.fdb", "/tmp/a.fdb"},
    };
    for (const Case &c : cases) {
        const fb::Location loc = fb::Location::parse(QString::fromUtf8(c.text));
        EXPECT_TRUE(loc.valid()) << c.text;
        EXPECT_EQ(loc.server, QString::fromUtf8(c.server)) << c.text;
        EXPECT_EQ(loc.port, QString::fromUtf8(c.port)) << c.text;
        EXPECT_EQ(loc.path, QString::fromUtf8(c.path)) << c.text;
        EXPECT_EQ(loc.connectionString(), QString::fromUtf8(c.connectionString)) << c.text;
    }
}

TEST(Location, RejectsMalformedText)
{
    // Refused in turn: no text, a letter in the port, a port without a server, a slash without a
    // port, a server without a path.
    for (const char *text : {"", "host/30a0:/db.fdb", "/3050:/db.fdb", "host/:/db.fdb", "host:"})
        EXPECT_FALSE(fb::Location::parse(QString::fromUtf8(text)).valid()) << text;
}

} // namespace
