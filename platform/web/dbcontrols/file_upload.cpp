/*
 * Receives one file at a time from the page as a series of "upload" events and writes it to a
 * temporary file in the session's cache folder. A "start" event checks the announced name and size
 * and opens the file, "chunk" events append to it in order, and "end" closes it and fires the
 * completed signal; "cancel" or an error deletes what had arrived. The state text, the open file
 * and the received count are what tie the events together, and each accepted step republishes them
 * to the page.
 */
#include "platform/web/dbcontrols/file_upload.h"

#include "platform/web/dialogs.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryFile>

Q_LOGGING_CATEGORY(lcUpload, "web.upload")

namespace web {

FileUpload::FileUpload() = default;

FileUpload::~FileUpload()
{
    reset();
}

// Reduces each pattern to a bare lower-case extension: "*.7Z;.zip|pdf" becomes 7z, zip, pdf. A
// lone "*" or "*.*" is dropped, and with nothing else in the list the filter stays empty and
// accepts any extension.
void FileUpload::setFilter(const QString &patterns)
{
    m_filter.clear();
    for (QString p : patterns.split(QRegularExpression(QStringLiteral("[;,|\\s]+")), Qt::SkipEmptyParts)) {
        p = p.trimmed().toLower();
        if (p.startsWith(QLatin1String("*.")))
            p = p.mid(2);
        else if (p.startsWith(QLatin1Char('.')))
            p = p.mid(1);
        if (!p.isEmpty() && p != QLatin1String("*"))
            m_filter.append(p);
    }
    changed();
}

void FileUpload::setMaxSize(qint64 bytes)
{
    m_maxSize = bytes;
    changed();
}

void FileUpload::setTitle(const QString &title)
{
    m_title = title;
    changed();
}

void FileUpload::open()
{
    m_open = true;
    changed();
}

void FileUpload::close()
{
    m_open = false;
    changed();
}

// Keeps what follows the last slash or backslash, replaces odd characters, then strips leading
// dots: "docs/..nota?.pdf" becomes "nota_.pdf". The result is at most 200 UTF-16 units long and
// can be empty.
QString FileUpload::safeBaseName(const QString &name)
{
    QString base = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    static const QRegularExpression unsafe(QStringLiteral("[^\\p{L}\\p{N} ._-]"));
    base.replace(unsafe, QStringLiteral("_"));
    base = base.trimmed();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    return base.left(200);
}

QString FileUpload::checkFile(const QString &name, qint64 size) const
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))
        || name.contains(QLatin1String("..")))
        return QStringLiteral("O nome do arquivo não pode conter pastas: \"%1\".").arg(name);
    // Catches names of which nothing is left, such as a single ".".
    if (safeBaseName(name).isEmpty())
        return QStringLiteral("Nome de arquivo inválido.");
    // Compares only the part after the last dot, in lower case, as setFilter() stored it:
    // "Dados.7Z" passes a 7z filter.
    if (!m_filter.isEmpty() && !m_filter.contains(QFileInfo(name).suffix().toLower()))
        return QStringLiteral("Tipo de arquivo não permitido. Envie um arquivo %1.")
            .arg(QStringLiteral("*.") + m_filter.join(QStringLiteral(", *.")));
    if (size < 0)
        return QStringLiteral("Tamanho de arquivo inválido.");
    // A maximum of 0 or less switches the cap off.
    if (m_maxSize > 0 && size > m_maxSize)
        return QStringLiteral("O arquivo tem %1 bytes, acima do máximo permitido de %2 bytes.").arg(size).arg(m_maxSize);
    return {};
}

// Deletes the partial file explicitly, since its auto-removal is turned off. After a finished
// transfer m_file is already null, so the delivered file is left alone. The transfer number is not
// touched and goes on counting.
void FileUpload::reset()
{
    if (m_file) {
        m_file->close();
        m_file->remove();
        m_file.reset();
    }
    m_received = 0;
    m_size = 0;
    m_name.clear();
}

void FileUpload::fail(const QString &message)
{
    reset();
    m_state = QStringLiteral("error");
    setErrorText(message);
    showMessage(message, MessageKind::Error);
    changed();
}

void FileUpload::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["filter"] = QJsonArray::fromStringList(m_filter);
    out["maxSize"] = double(m_maxSize);
    out["title"] = m_title;
    out["open"] = m_open;
    out["transfer"] = m_transfer;
    out["received"] = double(m_received);
    out["state"] = m_state;
    out["chunk"] = double(ChunkBytes);
}

bool FileUpload::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("upload"))
        return Control::handleEvent(event);
    const QJsonObject v = event.value.toObject();
    const QString op = v.value(QLatin1String("op")).toString();
    if (op == QLatin1String("start")) {
        reset();
        const QString name = v.value(QLatin1String("name")).toString();
        const double size = v.value(QLatin1String("size")).toDouble(-1);
        // The size arrives as a JSON double. Values that are negative, absent or above 9e15, just
        // under the 2^53 up to which doubles hold whole numbers exactly, become -1, which
        // checkFile() refuses.
        if (const QString why = checkFile(name, size < 0 || size > 9e15 ? -1 : qint64(size)); !why.isEmpty()) {
            fail(why);
            return true;
        }
        Session *session = Session::current();
        if (!session)
            return false;
        auto file = std::make_unique<QTemporaryFile>(session->cacheFolder() + QStringLiteral("/upload-XXXXXX.tmp"));
        // The file must outlive this object: "end" destroys m_file and passes only the path to the
        // handler.
        file->setAutoRemove(false);
        if (!file->open()) {
            fail(QStringLiteral("Erro ao efetuar o upload."));
            return true;
        }
        m_file = std::move(file);
        m_name = name;
        m_size = qint64(size);
        m_received = 0;
        ++m_transfer;
        m_state = QStringLiteral("receiving");
        setErrorText({});
        changed();
        return true;
    }
    if (op == QLatin1String("chunk")) {
        // Chunks still on their way after a failure or a cancel end here, without a second
        // message.
        if (!m_file || m_state != QLatin1String("receiving"))
            return false;
        // Malformed base64 decodes to an empty array, so it adds no bytes to the count.
        const QByteArray bytes = QByteArray::fromBase64(v.value(QLatin1String("data")).toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
        // The offset must equal what has been received so far. A file of 70000 bytes comes as
        // 32768 at 0, 32768 at 32768 and 4464 at 65536. A missing offset reads as -1 and never
        // matches.
        const qint64 offset = qint64(v.value(QLatin1String("offset")).toDouble(-1));
        // Chunks come in order, once each; anything else is not this transfer.
        if (offset != m_received || bytes.size() > ChunkBytes || m_received + bytes.size() > m_size) {
            fail(QStringLiteral("Erro ao efetuar o upload."));
            return true;
        }
        // A short write, as on a full disk, ends the transfer.
        if (m_file->write(bytes) != bytes.size()) {
            fail(QStringLiteral("Erro ao efetuar o upload."));
            return true;
        }
        m_received += bytes.size();
        changed();
        return true;
    }
    if (op == QLatin1String("end")) {
        if (!m_file || m_received != m_size) {
            fail(QStringLiteral("Erro ao efetuar o upload."));
            return true;
        }
        // Closing flushes buffered bytes before a handler opens the file, and the path is taken
        // before m_file is let go.
        m_file->close();
        const UploadedFile done{m_file->fileName(), safeBaseName(m_name), m_size};
        qCInfo(lcUpload) << "received" << done.size << "bytes as" << QFileInfo(done.fileName).fileName();
        m_file.reset();
        m_state = QStringLiteral("done");
        m_open = false;
        changed();
        // Fired last, with the control already done and closed, so a handler that calls open()
        // again leaves it open.
        m_completed.fire(done);
        return true;
    }
    if (op == QLatin1String("cancel")) {
        reset();
        m_state = QStringLiteral("idle");
        m_open = false;
        changed();
        return true;
    }
    return false;
}

} // namespace web
