#pragma once
// web::FileUpload: a file sent by the user over the UI channel, in chunks.
//
// The page announces the file (its name and size), then sends it in chunks of at
// most `ChunkBytes`, each acknowledged before the next, and ends it. The server
// refuses, with a Portuguese message, a file over `maxSize`, a name that carries
// a folder, and an extension outside the filter; the bytes go to a temporary
// file in the session's cache folder, never into memory as a whole. When the
// last chunk arrived, `completed` runs with the temporary file and the original
// name reduced to a safe base name; the handler may move or copy the file, and
// whatever is left in the cache folder goes with the session.
//
// Shown inline, or as a dialog with `open()` that closes when the file arrived.

#include "platform/web/control.h"

#include <QFile>

#include <memory>

namespace web {

struct UploadedFile {
    QString fileName;        // the temporary file in the session's cache folder
    QString originalName;    // the user's file name, without any folder, made safe
    qint64 size = 0;
};

class FileUpload : public Control {
public:
    // Raw bytes per chunk; base64 makes a message of about 44 KB, under the
    // protocol's message limit.
    static constexpr qint64 ChunkBytes = 32 * 1024;

    FileUpload();
    ~FileUpload() override;

    QString kind() const override { return QStringLiteral("upload"); }

    // "*.7z;*.zip" or "7z,zip"; empty accepts any extension.
    QStringList filter() const { return m_filter; }
    void setFilter(const QString &patterns);
    qint64 maxSize() const { return m_maxSize; }
    void setMaxSize(qint64 bytes);
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);

    void open();
    void close();
    bool isOpen() const { return m_open; }

    Signal<const UploadedFile &> &completed() { return m_completed; }

    // The reason a file of that name and size is refused; empty when accepted.
    QString checkFile(const QString &name, qint64 size) const;
    // The name's base with characters other than letters, digits, blank, ".",
    // "-" and "_" replaced by "_"; empty when nothing of it is left.
    static QString safeBaseName(const QString &name);

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    void fail(const QString &message);
    void reset();

    QStringList m_filter;
    qint64 m_maxSize = 5 * 1024 * 1024;
    QString m_title;
    bool m_open = false;
    // The file being received.
    std::unique_ptr<QFile> m_file;
    QString m_name;
    qint64 m_size = 0;
    qint64 m_received = 0;
    int m_transfer = 0;
    QString m_state = QStringLiteral("idle");
    Signal<const UploadedFile &> m_completed;
};

} // namespace web
