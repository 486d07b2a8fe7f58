// Whose address a request counts under: only a proxy of the settings may name
// another, and only the hops it and the proxies behind it wrote are believed.

#include "platform/web/client_address.h"

#include <gtest/gtest.h>

using namespace web;

namespace {

// The rows share one list of proxies, so each differs only in its peer and headers.
TEST(ClientAddresses, OnlyListedProxiesNameTheClientAndOnlyTheHopsTheyWrote)
{
    // The list holds a single address, a /16 network, an IPv6 address padded with spaces and an
    // entry that is no address. The padded one has to match the peer ::1 below, and the bad one
    // must not spoil the others.
    const ClientAddresses clients({"10.0.0.5", "10.1.0.0/16", " ::1 ", "not an address"});
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    const struct {
        const char *what;
        const char *peer;
        // Pairs in a list, since a header may come twice and the order of its lines decides which
        // hop is last.
        Headers headers;
        const char *client;
    } cases[] = {
        {"a client that is no proxy, whatever it says", "192.0.2.7", {{"X-Forwarded-For", "198.51.100.1"}},
         "192.0.2.7"},
        {"a proxy that names its client", "10.0.0.5", {{"X-Forwarded-For", "198.51.100.1"}}, "198.51.100.1"},
        {"a proxy of a listed network", "10.1.7.9", {{"x-forwarded-for", "198.51.100.1"}}, "198.51.100.1"},
        {"an IPv4 proxy on a dual-stack socket", "::ffff:10.0.0.5", {{"X-Forwarded-For", "198.51.100.1"}},
         "198.51.100.1"},
        {"what the client wrote before the proxy's hop is not taken", "10.0.0.5",
         {{"X-Forwarded-For", "203.0.113.9, 198.51.100.1"}}, "198.51.100.1"},
        {"a chain of listed proxies is followed back", "10.0.0.5",
         {{"X-Forwarded-For", "203.0.113.9, 198.51.100.1, 10.1.2.3"}}, "198.51.100.1"},
        {"several header lines are one list", "10.0.0.5",
         {{"X-Forwarded-For", "203.0.113.9"}, {"X-Forwarded-For", "198.51.100.1"}}, "198.51.100.1"},
        {"a hop with its port", "10.0.0.5", {{"X-Forwarded-For", "198.51.100.1:51234"}}, "198.51.100.1"},
        {"an IPv6 hop in brackets with its port", "::1", {{"X-Forwarded-For", "[2001:db8::17]:4711"}},
         "2001:db8::17"},
        {"garbage stops at the last proxy", "10.0.0.5", {{"X-Forwarded-For", "198.51.100.1, unknown"}}, "10.0.0.5"},
        {"a proxy that names nobody is the client", "10.0.0.5", {}, "10.0.0.5"},
        {"Forwarded, when there is no X-Forwarded-For", "10.0.0.5",
         {{"Forwarded", "for=203.0.113.9, for=\"[2001:db8::17]:4711\";proto=https"}}, "2001:db8::17"},
        {"X-Forwarded-For wins over Forwarded", "10.0.0.5",
         {{"Forwarded", "for=203.0.113.9"}, {"X-Forwarded-For", "198.51.100.1"}}, "198.51.100.1"},
        {"an obfuscated Forwarded hop stops at the proxy", "10.0.0.5", {{"Forwarded", "for=_hidden"}}, "10.0.0.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as parsed addresses, so the spelling of an IPv6 client does not matter.
        EXPECT_EQ(clients.clientOf(QHostAddress(QString::fromLatin1(c.peer)), c.headers),
                  QHostAddress(QString::fromLatin1(c.client)));
    }
    // Without a listed proxy nobody is believed.
    EXPECT_EQ(ClientAddresses().clientOf(QHostAddress("10.0.0.5"), {{"X-Forwarded-For", "198.51.100.1"}}),
              QHostAddress("10.0.0.5"));
}

} // namespace
