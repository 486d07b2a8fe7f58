/*
 * Parses the configured names into host and port pairs once, at construction, and compares later
 * requests with them. split() reads both list entries and Host headers, so case, brackets and
 * ports have one form when listed() compares them; allowsOrigin() starts from a URL and has to
 * rebuild that form itself.
 */
#include "platform/web/host_check.h"

#include <QUrl>

namespace web {

HostCheck::HostCheck(const QStringList &allowed, quint16 listeningPort)
{
    for (const QString &entry : allowed) {
        Name name;
        if (!split(entry.trimmed(), name))
            continue;
        // listed() takes only a negative port as "any", so 0 has to become the real port here: on
        // port 8077, "localhost:0" is stored as "localhost" with 8077.
        if (name.port == 0)
            name.port = listeningPort;
        m_allowed.push_back(name);
    }
}

// "name", "name:port", "[v6]" or "[v6]:port", compared without case.
bool HostCheck::split(const QString &text, Name &name)
{
    QString host = text.toLower();
    QString port;
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        const QString rest = host.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
        // For "[::1]:8077" the port becomes "8077" and the host keeps its brackets; "[::1]:" is
        // refused.
        port = rest.mid(1);
        host = host.left(close + 1);
        if (!rest.isEmpty() && port.isEmpty())
            return false;
    } else if (const qsizetype colon = host.indexOf(QLatin1Char(':')); colon >= 0) {
        port = host.mid(colon + 1);
        host = host.left(colon);
        // A second colon means an IPv6 address without brackets, where host and port cannot be
        // told apart, so "::1" is refused.
        if (port.isEmpty() || port.contains(QLatin1Char(':')))
            return false;
    }
    if (host.isEmpty())
        return false;
    name.host = host;
    name.port = -1;
    if (!port.isEmpty()) {
        bool ok = false;
        const uint n = port.toUInt(&ok);
        if (!ok || n > 65535)
            return false;
        name.port = int(n);
    }
    return true;
}

bool HostCheck::listed(const Name &name) const
{
    for (const Name &a : m_allowed)
        if (a.host == name.host && (a.port < 0 || a.port == name.port))
            return true;
    return false;
}

bool HostCheck::allowsHost(const QByteArray &host) const
{
    if (m_allowed.empty())
        return true;
    Name name;
    return split(QString::fromLatin1(host.trimmed()), name) && listed(name);
}

bool HostCheck::allowsOrigin(const QString &origin, const QUrl &requested) const
{
    const QUrl url(origin);
    if (m_allowed.empty())
        return origin.isEmpty() || (url.host() == requested.host() && url.port(80) == requested.port(80));
    // Browsers always name the page's origin; a client that names none is no page of another site.
    if (origin.isEmpty())
        return true;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;
    // QUrl gives an IPv6 host without its brackets, but the list holds it with them.
    const QString host = url.host().contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(url.host()) : url.host();
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    return listed(Name{host.toLower(), port});
}

QStringList loopbackHostNames(quint16 port)
{
    QStringList names;
    // With port 0 this gives names such as "localhost:0", which the HostCheck constructor
    // completes.
    for (const char *host : {"127.0.0.1", "localhost", "[::1]"})
        names.append(QStringLiteral("%1:%2").arg(QLatin1String(host)).arg(port));
    return names;
}

} // namespace web
