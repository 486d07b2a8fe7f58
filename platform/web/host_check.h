#pragma once
// web::HostCheck: the host names this server answers to.
//
// A page of another site can reach a server on the user's own machine or
// network by pointing its name at that address (DNS rebinding); the browser
// then sends that foreign name as the request's host, and as the WebSocket's
// origin. With a list of the server's own names, requests naming any other
// host are refused, and a WebSocket is taken only from a page whose origin is
// on the list (a client that names no origin is no browser, so no page of
// another site: its host is checked alone). Entries are "name" (any port) or "name:port"; IPv6 addresses in
// brackets ("[::1]:8077"); port 0 stands for the port the server listens on.
// Without a list every host is answered and a WebSocket must come from the
// host it asked for.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QUrl;

namespace web {

class HostCheck {
public:
    HostCheck(const QStringList &allowed, quint16 listeningPort);

    bool restricts() const { return !m_allowed.empty(); }
    // The value of a request's Host header.
    bool allowsHost(const QByteArray &host) const;
    // A WebSocket's Origin header, with the address the socket asked for.
    bool allowsOrigin(const QString &origin, const QUrl &requested) const;

private:
    struct Name {
        QString host;
        int port = -1; // -1: any
    };
    static bool split(const QString &text, Name &name);
    bool listed(const Name &name) const;
    std::vector<Name> m_allowed;
};

// The loopback names of a server on `port` (0: the port it listens on).
QStringList loopbackHostNames(quint16 port = 0);

} // namespace web
