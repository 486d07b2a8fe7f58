#pragma once
// web::StaticFiles: the files the page loads (styles, scripts, the icon) from
// one folder, answered with validators so that a browser revalidates instead
// of fetching again: an ETag from the content and Last-Modified from the file,
// 304 to a matching If-None-Match (or, without one, If-Modified-Since). Text
// files go gzip-compressed to a browser that accepts it, with Vary. Files are
// read and compressed once per change and kept in memory. Main thread only.

#include "platform/web/http_server.h"

#include <QDateTime>
#include <QString>

#include <map>

namespace web {

class StaticFiles {
public:
    // Files larger than this are not served.
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;

    // The answer for `file`, a path already checked to lie inside the served folder.
    HttpResponse serve(const QString &file, const HttpRequest &request);

private:
    struct Cached {
        QDateTime modified;
        qint64 size = -1;
        QByteArray body;
        QByteArray gzipped; // empty when not worth compressing
        QByteArray tag;     // content hash, quoted
        QByteArray contentType;
    };
    const Cached *load(const QString &file);

    std::map<QString, Cached> m_cache;
};

// The `data` compressed in the gzip format; empty on failure.
QByteArray gzip(const QByteArray &data);
// Whether an Accept-Encoding header value accepts gzip (a q of 0 refuses it).
bool acceptsGzip(const QByteArray &acceptEncoding);

} // namespace web
