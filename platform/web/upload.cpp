/*
 * Receives one file at a time from upload events into the session's cache folder. handleEvent()
 * opens the file on the chunk at offset 0 and appends the later ones, each of which must begin
 * where the last ended; m_file is held only while a transfer is under way. fail() drops the
 * partial file before it fires m_failed, and a complete one is handed on through m_uploaded.
 */
#include "platform/web/upload.h"

#include "platform/web/form.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcUpload, "web.upload")

namespace web {

FileUpload::FileUpload() = default;

// An unfinished transfer leaves no partial file behind; a complete one has already left m_file and
// stays.
FileUpload::~FileUpload()
{
    if (m_file)
        m_file->remove();
}

void FileUpload::setAccept(const QString &accept)
{
    if (m_accept == accept)
        return;
    m_accept = accept;
    changed();
}

void FileUpload::setMaxBytes(qint64 bytes)
{
    if (m_maxBytes == bytes)
        return;
    m_maxBytes = bytes;
    changed();
}

void FileUpload::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["accept"] = m_accept;
    out["maxBytes"] = double(m_maxBytes);
    out["chunk"] = ChunkBytes;
}

void FileUpload::fail(const QString &reason)
{
    if (m_file) {
        m_file->remove();
        m_file.reset();
    }
    m_failed.fire(reason);
}

bool FileUpload::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("upload"))
        return Control::handleEvent(event);
    const QJsonObject v = event.value.toObject();
    // A missing or non-numeric size or offset becomes -1, which the range check below refuses.
    const double size = v.value("size").toDouble(-1);
    const double offset = v.value("offset").toDouble(-1);
    // A chunk that is not base64 through and through is no part of any file.
    const auto decoded = QByteArray::fromBase64Encoding(v.value("data").toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        fail(QStringLiteral("O envio do arquivo foi interrompido."));
        return true;
    }
    const QByteArray &data = *decoded;
    if (size < 0 || offset < 0 || data.size() > ChunkBytes)
        return false;
    if (offset == 0) {
        if (m_file)
            m_file->remove();
        m_file.reset();
        if (size > double(m_maxBytes)) {
            fail(QStringLiteral("O arquivo excede o tamanho máximo de %1 KB.").arg(m_maxBytes / 1024));
            return true;
        }
        Session *s = form() ? form()->session() : nullptr;
        if (!s)
            return false;
        // Our own file name; the user's only keeps a harmless extension.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
        const QString suffix = QFileInfo(v.value("name").toString()).suffix();
        const QString ext = plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix.toLower() : QString();
        // Shared by all upload controls, and atomic because sessions run on their own threads.
        static std::atomic<int> counter{0};
        m_file = std::make_unique<QFile>(s->cacheFolder() +
                                         QStringLiteral("/upload-%1-%2%3").arg(id()).arg(++counter).arg(ext));
        if (!m_file->open(QIODevice::WriteOnly)) {
            fail(QStringLiteral("Não foi possível receber o arquivo."));
            return true;
        }
        m_name = v.value("name").toString().left(255);
        m_expected = qint64(size);
    }
    // A repeated or skipped chunk ends the upload: with 32768 bytes written, only offset 32768 is
    // taken. A 70000-byte file can arrive as 32768, 32768 and 4464 bytes.
    if (!m_file || qint64(offset) != m_file->pos() || m_file->pos() + data.size() > m_expected) {
        qCWarning(lcUpload) << "dropped an upload chunk out of order for" << name();
        fail(QStringLiteral("O envio do arquivo foi interrompido."));
        return true;
    }
    m_file->write(data);
    // Letting go of m_file before firing passes the file to the receiver: neither the destructor
    // nor the next upload removes it. An empty file ends here on its first chunk, 0 of 0 bytes.
    if (m_file->pos() == m_expected) {
        const UploadedFile done{m_name, m_file->fileName(), m_expected};
        m_file->close();
        m_file.reset();
        m_uploaded.fire(done);
    }
    return true;
}

} // namespace web
