/*
 * Serves files from memory, with a gzip form beside the plain one where that is smaller. load()
 * returns the cached copy while the file's size and modification time stay the same, and otherwise
 * reads it again and rebuilds type, tag and gzip form together. serve() then picks the encoding
 * the request accepts, sets the caching headers and answers 304 without a body when the browser's
 * copy still holds.
 */
#include "platform/web/static_files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <zlib.h>

namespace web {

namespace {

QByteArray contentType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("js") || suffix == QLatin1String("mjs"))
        return "text/javascript; charset=utf-8";
    if (suffix == QLatin1String("css"))
        return "text/css; charset=utf-8";
    if (suffix == QLatin1String("ico"))
        return "image/x-icon";
    // Matches by extension alone, so the file's content is not read for it.
    return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name().toUtf8();
}

// Images and fonts are compressed already; text shrinks to a fraction.
bool worthCompressing(const QByteArray &type, qsizetype size)
{
    return size >= 256 &&
        (type.startsWith("text/") || type.contains("javascript") || type.contains("json") || type.contains("svg") ||
         type == "image/x-icon");
}

const QString httpDateFormat = QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'");

QByteArray httpDate(const QDateTime &time)
{
    return QLocale::c().toString(time.toUTC(), httpDateFormat).toLatin1();
}

QDateTime parseHttpDate(const QByteArray &text)
{
    const QDateTime t = QLocale::c().toDateTime(QString::fromLatin1(text.trimmed()), httpDateFormat);
    // The parsed value carries no UTC mark, so the same date and clock time are rebuilt as UTC;
    // otherwise the server's own time zone would shift the comparison.
    return t.isValid() ? QDateTime(t.date(), t.time(), Qt::UTC) : QDateTime();
}

// If-None-Match holds a list of tags (or "*"); a weak prefix does not matter for a GET.
bool tagMatches(const QByteArray &ifNoneMatch, const QList<QByteArray> &tags)
{
    // Splitting at commas cannot cut one of our own tags, which hold only hex digits and the gzip
    // suffix.
    for (QByteArray candidate : ifNoneMatch.split(',')) {
        candidate = candidate.trimmed();
        if (candidate == "*")
            return true;
        if (candidate.startsWith("W/"))
            candidate = candidate.mid(2);
        if (tags.contains(candidate))
            return true;
    }
    return false;
}

} // namespace

QByteArray gzip(const QByteArray &data)
{
    z_stream stream{};
    // 15 window bits plus 16: the gzip header and trailer instead of zlib's.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the largest possible result for this stream, so a single deflate call
    // with Z_FINISH can complete; any other outcome returns an empty array.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))) + 32, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};
    out.truncate(qsizetype(stream.total_out));
    return out;
}

// The first entry naming gzip or * decides: "br, gzip;q=0.5" gives true, "gzip;q=0" gives false,
// and a header with neither gives false. A q value that is no number reads as 0 and so refuses.
bool acceptsGzip(const QByteArray &acceptEncoding)
{
    for (const QByteArray &part : acceptEncoding.split(',')) {
        const QList<QByteArray> params = part.split(';');
        const QByteArray coding = params.first().trimmed().toLower();
        if (coding != "gzip" && coding != "*")
            continue;
        for (qsizetype i = 1; i < params.size(); ++i) {
            const QByteArray p = params[i].trimmed().toLower();
            if (p.startsWith("q=") && p.mid(2).toDouble() <= 0)
                return false;
        }
        return true;
    }
    return false;
}

const StaticFiles::Cached *StaticFiles::load(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > MaxBytes)
        return nullptr;
    Cached &c = m_cache[file];
    // Size and time were taken before the read below, so a file rewritten in between differs from
    // the recorded values at the next request and is loaded again.
    if (c.size == info.size() && c.modified == info.lastModified())
        return &c;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        m_cache.erase(file);
        return nullptr;
    }
    c.body = f.readAll();
    c.size = info.size();
    c.modified = info.lastModified();
    c.contentType = contentType(file);
    // The tag depends on the content alone, so a file touched without a change keeps it. The
    // quotes are part of the tag, as the ETag header requires.
    c.tag = '"' + QCryptographicHash::hash(c.body, QCryptographicHash::Sha256).toHex().left(32) + '"';
    c.gzipped = worthCompressing(c.contentType, c.body.size()) ? gzip(c.body) : QByteArray();
    // An empty gzipped means there is no compressed form, which serve() relies on; a 300-byte file
    // that grows to 310 is sent plain.
    if (c.gzipped.size() >= c.body.size())
        c.gzipped.clear();
    return &c;
}

HttpResponse StaticFiles::serve(const QString &file, const HttpRequest &request)
{
    const Cached *c = load(file);
    if (!c)
        return HttpResponse::text(404, QStringLiteral("Not found"));
    const bool zipped = !c->gzipped.isEmpty() && acceptsGzip(request.header("accept-encoding"));
    // Each encoding is its own representation, with its own tag.
    const QByteArray gzipTag = c->tag.chopped(1) + "-gzip\"";
    // The suffix goes inside the closing quote: "ab" becomes "ab-gzip".
    const QByteArray tag = zipped ? gzipTag : c->tag;
    HttpResponse r;
    r.contentType = c->contentType;
    // The browser asks every time and gets "not modified" while the file is the same.
    r.addHeader("Cache-Control", "no-cache");
    r.addHeader("ETag", tag);
    r.addHeader("Last-Modified", httpDate(c->modified));
    // Sent with the plain body too, so that a shared cache does not give one client's encoding to
    // another.
    if (!c->gzipped.isEmpty())
        r.addHeader("Vary", "Accept-Encoding");
    const QByteArray ifNoneMatch = request.header("if-none-match");
    const QByteArray ifModifiedSince = request.header("if-modified-since");
    bool unchanged = false;
    // When both headers come, the tag alone decides and the date is ignored. Either tag counts,
    // since both forms come from the same content.
    if (!ifNoneMatch.isEmpty()) {
        unchanged = tagMatches(ifNoneMatch, {c->tag, gzipTag});
    } else if (!ifModifiedSince.isEmpty()) {
        // A file changed at 10:00:00.700 was announced as 10:00:00; compared in whole seconds the
        // two are equal, so it counts as unchanged. A date that does not parse leads to the full
        // answer.
        const QDateTime since = parseHttpDate(ifModifiedSince);
        // HTTP dates have whole seconds.
        unchanged = since.isValid() && c->modified.toUTC().toSecsSinceEpoch() <= since.toSecsSinceEpoch();
    }
    if (unchanged) {
        r.status = 304;
        return r;
    }
    if (zipped) {
        r.addHeader("Content-Encoding", "gzip");
        r.body = c->gzipped;
    } else {
        r.body = c->body;
    }
    return r;
}

} // namespace web
