#pragma once
// web::URLFrame: a frame that shows a page of the application or a file of the
// session's cache folder (a PDF just printed), and can be reloaded and printed.
// `sendDownload` offers a session file to the browser under a chosen name.
//
// Only files directly inside the calling session's cache folder can be shown or
// offered: the server serves them to that session alone.

#include "platform/web/control.h"

namespace web {

class URLFrame : public Control {
public:
    QString kind() const override { return QStringLiteral("frame"); }

    const QString &url() const { return m_url; }
    // An address of this application ("/cache/...", "/files/..."); others are refused.
    bool setUrl(const QString &url);
    // Shows a file of the session's cache folder; false when it is not one.
    bool setSessionFile(const QString &path);
    void reload();
    // Opens the browser's print dialog for the frame's document.
    void print();

    void writeProperties(QJsonObject &out) const override;

private:
    QString m_url;
    int m_reloads = 0;
    int m_prints = 0;
};

// The address of a file directly inside the current session's cache folder;
// empty when the file is not there.
QString sessionFileUrl(const QString &path);
// Sends the file to the browser as a download named `fileName` (made a safe base
// name); false when the file is not a session file.
bool sendDownload(const QString &path, const QString &fileName);

} // namespace web
