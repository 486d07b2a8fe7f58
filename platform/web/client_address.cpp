/*
 * Finds the address a request is counted under by walking the proxies' header entries backwards
 * from the connected peer. The constructor turns the settings into subnets, clientOf matches each
 * hop against them, and keyOf gives the text form used for counting. Peers, hops and single proxy
 * addresses all pass through plain() first, so that one IPv4 host compares equal however it was
 * written.
 */
#include "platform/web/client_address.h"

namespace web {

namespace {

QHostAddress plain(const QHostAddress &address)
{
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip) : address;
}

// "192.0.2.1", "192.0.2.1:4711", "2001:db8::1", "[2001:db8::1]" or "[2001:db8::1]:4711",
// quoted or not; a null address for anything else ("unknown", "_hidden", garbage).
QHostAddress parseHop(QByteArray text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close < 0)
            return {};
        text = text.mid(1, close - 1);
    } else if (text.count(':') == 1) {
        // Exactly one colon means IPv4 with a port. Two or more without brackets are a bare IPv6
        // address, which must not be cut.
        text = text.left(text.indexOf(':'));
    }
    QHostAddress address;
    if (!address.setAddress(QString::fromLatin1(text)))
        return {};
    return plain(address);
}

// Every value of header `name`, joined as one list.
QByteArray joined(const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &name)
{
    // Values are joined in the order of the headers, so the last entry of the list stays the hop
    // nearest to this server.
    QByteArray all;
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            all += (all.isEmpty() ? QByteArray() : QByteArray(",")) + value;
    return all;
}

// The "for" of each element of a Forwarded header, in order.
QList<QByteArray> forwardedFor(const QByteArray &header)
{
    QList<QByteArray> hops;
    for (const QByteArray &element : header.split(',')) {
        QByteArray hop;
        for (const QByteArray &pair : element.split(';')) {
            const qsizetype equals = pair.indexOf('=');
            if (equals > 0 && pair.left(equals).trimmed().toLower() == "for")
                hop = pair.mid(equals + 1);
        }
        // An element without "for" still adds an empty hop. parseHop makes it a null address and
        // the walk in clientOf ends there, instead of stepping over it to an entry further out.
        hops.append(hop);
    }
    return hops;
}

} // namespace

ClientAddresses::ClientAddresses(const QStringList &trustedProxies)
{
    for (const QString &entry : trustedProxies) {
        const QString text = entry.trimmed();
        if (text.isEmpty())
            continue;
        if (text.contains(QLatin1Char('/'))) {
            const auto subnet = QHostAddress::parseSubnet(text);
            if (!subnet.first.isNull())
                m_proxies.push_back(subnet);
            continue;
        }
        QHostAddress address;
        if (address.setAddress(text)) {
            address = plain(address);
            // A full-length prefix makes a single address a subnet of one host, so isTrustedProxy
            // needs only one kind of test.
            m_proxies.push_back({address, address.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128});
        }
    }
}

bool ClientAddresses::isTrustedProxy(const QHostAddress &address) const
{
    const QHostAddress a = plain(address);
    for (const auto &subnet : m_proxies)
        if (a.isInSubnet(subnet))
            return true;
    return false;
}

QHostAddress ClientAddresses::clientOf(const QHostAddress &peer,
                                       const QList<QPair<QByteArray, QByteArray>> &headers) const
{
    QHostAddress client = plain(peer);
    if (m_proxies.empty() || !isTrustedProxy(client))
        return client;
    QList<QByteArray> hops;
    if (const QByteArray xff = joined(headers, "X-Forwarded-For"); !xff.trimmed().isEmpty())
        hops = xff.split(',');
    else
        hops = forwardedFor(joined(headers, "Forwarded"));
    // From the hop next to us back, while the one who told us is a proxy we trust.
    for (auto hop = hops.crbegin(); hop != hops.crend() && isTrustedProxy(client); ++hop) {
        const QHostAddress previous = parseHop(*hop);
        if (previous.isNull())
            break; // garbage: the last proxy we trust is all we know
        client = previous;
    }
    return client;
}

QString ClientAddresses::keyOf(const QHostAddress &address)
{
    return plain(address).toString();
}

} // namespace web
