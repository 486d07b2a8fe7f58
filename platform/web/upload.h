#pragma once
// web::FileUpload: a button that sends a file from the user's machine. The
// file travels over the session's WebSocket in chunks, in order, each an event
// like any other (so the same checks apply), and is written into the
// session's cache folder under a name of our own; a file larger than the cap
// is refused before anything is written. `uploaded` runs once it is complete.

#include "platform/web/control.h"

#include <QFile>

#include <memory>

namespace web {

struct UploadedFile {
    QString name; // as the user's machine called it; for display only
    QString path; // where it is now, inside the session's cache folder
    qint64 size = 0;
};

class FileUpload : public Control {
public:
    FileUpload();
    ~FileUpload() override;

    QString kind() const override { return QStringLiteral("upload"); }

    // File types offered by the browser's picker (".pdf,.jpg"); empty for any.
    const QString &accept() const { return m_accept; }
    void setAccept(const QString &accept);
    qint64 maxBytes() const { return m_maxBytes; }
    void setMaxBytes(qint64 bytes);

    base::Signal<const UploadedFile &> &uploaded() { return m_uploaded; }
    // A refused or broken upload, with the reason in Portuguese for the user.
    base::Signal<const QString &> &failed() { return m_failed; }

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

    // Largest chunk of a file in one message (before base64).
    static constexpr int ChunkBytes = 32 * 1024;

private:
    void fail(const QString &reason);

    QString m_accept;
    qint64 m_maxBytes = 20 * 1024 * 1024;
    std::unique_ptr<QFile> m_file;
    QString m_name;
    qint64 m_expected = 0;
    base::Signal<const UploadedFile &> m_uploaded;
    base::Signal<const QString &> m_failed;
};

} // namespace web
