#pragma once
// web::FilteredUpload: the runtime's file upload with the rules screens need: an
// extension filter ("*.7z"), a size cap, and the user's file name reduced to a
// safe base name. A file over the cap, of another extension, or whose name
// carries a folder is refused before anything is written, with a Portuguese
// message; `completed` then runs with the temporary file (in the session's
// cache folder, which goes with the session) and the safe name.
//
// Shown inline, or as a dialog with `open()` that closes when the file arrived.

#include "platform/web/upload.h"

namespace web {

class FilteredUpload : public FileUpload {
public:
    FilteredUpload();

    // "*.7z;*.zip" or "7z,zip"; empty accepts any extension.
    const QStringList &filter() const { return m_filter; }
    void setFilter(const QString &patterns);
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);

    void open();
    void close();
    bool isOpen() const { return m_open; }

    struct Completed {
        QString fileName;     // the temporary file in the session's cache folder
        QString originalName; // the user's name made a safe base name
        qint64 size = 0;
        // The received bytes, read once: the temporary file is removed, its work done.
        // Empty when it could not be read (size tells whether bytes were sent).
        QByteArray take() const;
    };
    base::Signal<const Completed &> &completed() { return m_completed; }

    // The reason a file of that name and size is refused; empty when accepted.
    QString checkFile(const QString &name, qint64 size) const;
    // The name without folders, characters other than letters, digits, blank,
    // ".", "-" and "_" replaced by "_", no leading dots; empty when nothing is left.
    static QString safeBaseName(const QString &name);

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    void refuse(const QString &message);
    QStringList m_filter;
    QString m_title;
    bool m_open = false;
    bool m_refused = false;
    base::Signal<const Completed &> m_completed;
};

} // namespace web
