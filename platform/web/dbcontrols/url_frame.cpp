/*
 * Turns a file path into a /cache/ address for the current session and puts it in a frame or
 * offers it as a download. The frame holds an address and two counters, sent together as
 * properties. Reload and print requests are raised counters, not separate messages.
 */
#include "platform/web/dbcontrols/url_frame.h"

#include "platform/web/dbcontrols/filtered_upload.h"
#include "platform/web/session.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace web {

QString sessionFileUrl(const QString &path)
{
    Session *session = Session::current();
    if (!session)
        return {};
    const QFileInfo file(path);
    const QString folder = QDir(session->cacheFolder()).canonicalPath();
    // Both folders are compared in canonical form, so links and ".." are resolved first; a file in
    // a subfolder is refused.
    if (!file.exists() || !file.isFile() || folder.isEmpty() || QDir(file.canonicalPath()).canonicalPath() != folder)
        return {};
    return QStringLiteral("/cache/%1/%2")
        .arg(session->id(), QString::fromLatin1(QUrl::toPercentEncoding(file.fileName())));
}

bool URLFrame::setUrl(const QString &url)
{
    // A browser reads an address starting with "//" as another host's, so one leading slash is not
    // enough.
    if (!url.startsWith(QLatin1Char('/')) || url.startsWith(QLatin1String("//")))
        return false;
    m_url = url;
    changed();
    return true;
}

bool URLFrame::setSessionFile(const QString &path)
{
    const QString url = sessionFileUrl(path);
    if (url.isEmpty())
        return false;
    m_url = url;
    // A file rewritten under the same name has the same address; the raised counter still changes
    // the properties.
    ++m_reloads;
    changed();
    return true;
}

void URLFrame::reload()
{
    ++m_reloads;
    changed();
}

void URLFrame::print()
{
    ++m_prints;
    changed();
}

void URLFrame::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["url"] = m_url;
    out["reload"] = m_reloads;
    out["print"] = m_prints;
}

bool sendDownload(const QString &path, const QString &fileName)
{
    const QString url = sessionFileUrl(path);
    Session *session = Session::current();
    if (url.isEmpty() || !session)
        return false;
    QString name = FilteredUpload::safeBaseName(fileName);
    if (name.isEmpty())
        name = QFileInfo(path).fileName();
    session->download(url, name);
    return true;
}

} // namespace web
