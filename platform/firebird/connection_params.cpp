/*
 * Splits a location text at its first colon into server, port and path, and joins the parts again
 * in the form the client library takes.
 */
#include "platform/firebird/connection_params.h"

namespace fb {

Location Location::parse(const QString &text)
{
    Location loc;
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(u':');
    // "C:\..." or "C:/...": a drive letter, so the whole text is a local path.
    const bool drive = colon == 1 && t.size() > 2 && (t[2] == u'\\' || t[2] == u'/');
    // With no colon (-1) or a leading one (0) there is no server name, so the whole text is the
    // path.
    if (colon <= 0 || drive) {
        loc.path = t;
        return loc;
    }
    QString server = t.left(colon);
    const QString path = t.mid(colon + 1);
    const qsizetype slash = server.indexOf(u'/');
    if (slash >= 0) {
        const QString port = server.mid(slash + 1);
        server.truncate(slash);
        bool digits = !port.isEmpty();
        for (QChar c : port)
            digits = digits && c.isDigit();
        // "srv/30x:/a.fdb" ends here: the empty Location has no path, so valid() is false.
        if (!digits || server.isEmpty())
            return Location();
        loc.port = port;
    }
    loc.server = server;
    loc.path = path;
    return loc;
}

QString Location::connectionString() const
{
    if (server.isEmpty())
        return path;
    return port.isEmpty() ? server + u':' + path : server + u'/' + port + u':' + path;
}

} // namespace fb
