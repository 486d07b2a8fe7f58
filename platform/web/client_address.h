#pragma once
// web::ClientAddresses: the address a request is counted under.
//
// Behind a reverse proxy every request comes from the proxy, and the caps per
// client address would hold a whole city to one address's share. A proxy
// named in the settings says who the client is in X-Forwarded-For (or, when
// the request has none, in Forwarded): each hop appends the address it took
// the request from, so the list is read from its end back to the first address
// that is no listed proxy, and that is the client. The entries before it were
// written by the client itself and are never taken. A peer that is no listed
// proxy is its own client, whatever headers it sends. An IPv4 peer of a
// dual-stack socket counts as IPv4.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QStringList>

#include <vector>

namespace web {

class ClientAddresses {
public:
    // `trustedProxies`: addresses or subnets ("10.0.0.5", "10.1.0.0/16", "::1");
    // entries that are neither are ignored.
    explicit ClientAddresses(const QStringList &trustedProxies = {});

    bool isTrustedProxy(const QHostAddress &address) const;
    // The client of a request from `peer` with these headers.
    QHostAddress clientOf(const QHostAddress &peer, const QList<QPair<QByteArray, QByteArray>> &headers) const;

    // The key an address is counted under.
    static QString keyOf(const QHostAddress &address);

private:
    std::vector<QPair<QHostAddress, int>> m_proxies;
};

} // namespace web
