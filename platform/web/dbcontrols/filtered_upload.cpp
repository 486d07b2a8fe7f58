/*
 * Puts screen rules in front of the base upload control: an extension filter, a name check, a size
 * cap and an open or closed dialog state. An "upload" event is examined at offset 0, where the
 * name and size are read; if the file is refused, its events stop here, otherwise they go on to
 * the base class, which does the receiving. The base's uploaded signal is turned into this class's
 * own completed signal with a cleaned name, and its failed signal is shown like a refusal.
 */
#include "platform/web/dbcontrols/filtered_upload.h"

#include "platform/web/dialogs.h"
#include "platform/web/protocol.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

namespace web {

// Removes the file whether or not it could be read, so a second call finds nothing and returns an
// empty array.
QByteArray FilteredUpload::Completed::take() const
{
    QFile received(fileName);
    QByteArray bytes;
    if (received.open(QIODevice::ReadOnly))
        bytes = received.readAll();
    received.close();
    received.remove();
    return bytes;
}

FilteredUpload::FilteredUpload()
{
    uploaded().connect([this](const UploadedFile &file) {
        // The dialog is closed and the old error cleared before the signal fires, so a handler may
        // call open() for another file and have it stay open.
        m_open = false;
        setErrorText({});
        changed();
        m_completed.fire(Completed{file.path, safeBaseName(file.name), file.size});
    });
    failed().connect([this](const QString &reason) { refuse(reason); });
}

// Builds two lists from one pass: "*.7Z;zip" gives 7z and zip for checkFile(), and ".7z,.zip" for
// the base control's accept setting. "*.*" shrinks to "*" and is dropped, which adds no
// restriction.
void FilteredUpload::setFilter(const QString &patterns)
{
    m_filter.clear();
    QStringList accept;
    for (QString p : patterns.split(QRegularExpression(QStringLiteral("[;,|\\s]+")), Qt::SkipEmptyParts)) {
        p = p.trimmed().toLower();
        p.remove(QRegularExpression(QStringLiteral("^\\*?\\.")));
        if (!p.isEmpty() && p != QLatin1String("*")) {
            m_filter.append(p);
            accept.append(QLatin1Char('.') + p);
        }
    }
    setAccept(accept.join(QLatin1Char(',')));
    changed();
}

void FilteredUpload::setTitle(const QString &title)
{
    m_title = title;
    changed();
}

void FilteredUpload::open()
{
    m_open = true;
    changed();
}

void FilteredUpload::close()
{
    m_open = false;
    changed();
}

QString FilteredUpload::safeBaseName(const QString &name)
{
    QString base = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    static const QRegularExpression unsafe(QStringLiteral("[^\\p{L}\\p{N} ._-]"));
    base.replace(unsafe, QStringLiteral("_"));
    base = base.trimmed();
    // Runs after the trim, so dots that stood behind leading blanks go too.
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    return base.left(200);
}

// The raw name is tested for folder marks before it is reduced, so "a/b.zip" is refused and not
// quietly turned into "b.zip". A cap of 0 or less is not applied.
QString FilteredUpload::checkFile(const QString &name, qint64 size) const
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
        name.contains(QLatin1String("..")))
        return QStringLiteral("O nome do arquivo não pode conter pastas: \"%1\".").arg(name);
    if (safeBaseName(name).isEmpty())
        return QStringLiteral("Nome de arquivo inválido.");
    if (!m_filter.isEmpty() && !m_filter.contains(QFileInfo(name).suffix().toLower()))
        return QStringLiteral("Tipo de arquivo não permitido. Envie um arquivo %1.")
            .arg(QStringLiteral("*.") + m_filter.join(QStringLiteral(", *.")));
    if (maxBytes() > 0 && size > maxBytes())
        return QStringLiteral("O arquivo tem %1 bytes, acima do máximo permitido de %2 bytes.")
            .arg(size)
            .arg(maxBytes());
    return {};
}

// Leaves the open state as it is, so a dialog stays up after a refusal and the user can pick
// another file.
void FilteredUpload::refuse(const QString &message)
{
    setErrorText(message);
    showMessage(message, MessageKind::Error);
}

void FilteredUpload::writeProperties(QJsonObject &out) const
{
    FileUpload::writeProperties(out);
    out["filter"] = QJsonArray::fromStringList(m_filter);
    out["title"] = m_title;
    out["open"] = m_open;
}

bool FilteredUpload::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("upload"))
        return FileUpload::handleEvent(event);
    const QJsonObject v = event.value.toObject();
    if (v.value(QLatin1String("offset")).toDouble(-1) == 0) {
        const double size = v.value(QLatin1String("size")).toDouble(-1);
        const QString why = checkFile(v.value(QLatin1String("name")).toString(), size > 9e15 ? -1 : qint64(size));
        // Decided anew at each offset 0, so a refused file does not block the next one. The later
        // chunks rely on this flag because the name and size are not checked again for them.
        m_refused = !why.isEmpty();
        if (m_refused) {
            refuse(why);
            return true;
        }
    } else if (m_refused) {
        return true; // the rest of a refused file is dropped quietly
    }
    return FileUpload::handleEvent(event);
}

} // namespace web
