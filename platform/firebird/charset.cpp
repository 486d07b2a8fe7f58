/*
 * Converts between QString and the bytes of WIN1252, UTF-8 or Latin-1. The sets found by name or
 * by Firebird id are shared static objects, so a caller can hold a reference without owning it.
 * encodeInto() does the encoding that encode() wraps, and firstUnencodable() looks for trouble
 * without producing bytes. One table serves WIN1252 both ways: indexed by byte to decode, searched
 * by character to encode.
 */
#include "platform/firebird/charset.h"
#include "platform/firebird/status.h"
#include <QStringEncoder>
#include <array>
#include <cstring>
#include <iberror.h>

namespace fb {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes Windows leaves
// undefined decode to the C1 control of the same value, so whatever is stored reads back
// and writes back unchanged.
constexpr std::array<char16_t, 32> win1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a character outside 0x00-0x7F and 0xA0-0xFF, or -1.
int win1252Byte(char16_t c)
{
    // The index is the byte less 0x80: U+20AC at 0 gives 0x80, U+0178 at 31 gives 0x9F. U+0080 is
    // not in the table and gives -1, while U+0081 stands at 1 and gives 0x81.
    for (int i = 0; i < 32; ++i) {
        if (win1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

[[noreturn]] void cannotEncode(const QString &text, qsizetype pos, const QString &set)
{
    const char32_t code = text.at(pos).isHighSurrogate() && pos + 1 < text.size()
        ? QChar::surrogateToUcs4(text.at(pos), text.at(pos + 1))
        : text.at(pos).unicode();
    const QString shown = QString::fromUcs4(&code, 1);
    throw detail::clientError(Error::Kind::Bind, {{isc_transliteration_failed, {}}},
                              QStringLiteral("character \"%1\" (U+%2) cannot be represented in %3")
                                  .arg(shown, QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'), set));
}

} // namespace

const Charset &Charset::win1252()
{
    static const Charset set(Id::Win1252);
    return set;
}

// Case and outer spaces do not matter. NONE shares the Latin-1 object, whose name() is ISO8859_1,
// so the name asked for is not kept.
const Charset &Charset::byName(const QString &name)
{
    static const Charset utf8(Id::Utf8);
    static const Charset latin1(Id::Latin1);
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("WIN1252"))
        return win1252();
    if (n == QLatin1String("UTF8"))
        return utf8;
    if (n == QLatin1String("ISO8859_1") || n == QLatin1String("NONE"))
        return latin1;
    throw Error::usage(QStringLiteral("character set %1 is not supported").arg(name));
}

QString Charset::name() const
{
    switch (id_) {
    case Id::Win1252: return QStringLiteral("WIN1252");
    case Id::Utf8: return QStringLiteral("UTF8");
    case Id::Latin1: return QStringLiteral("ISO8859_1");
    }
    return {};
}

// An id it does not know gives nullptr, where byName() would throw, so the caller has to test the
// result.
const Charset *Charset::byId(int id)
{
    switch (id) {
    case 3:
    case 4: return &byName(QStringLiteral("UTF8")); // UNICODE_FSS, UTF8
    case 21: return &byName(QStringLiteral("ISO8859_1"));
    case 53: return &win1252();
    default: return nullptr;
    }
}

// The position counts UTF-16 units, so a surrogate pair before it counts as two.
qsizetype Charset::firstUnencodable(const QString &text) const
{
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i];
        if (id_ == Id::Utf8) {
            // Only a lone half of a surrogate pair has no UTF-8 form.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(src[i + 1]))
                ++i;
            else if (QChar::isSurrogate(c))
                return i;
            continue;
        }
        // The same test as in encodeInto(): change both together, or this would pass text that
        // encoding refuses.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (id_ == Id::Latin1 && c <= 0xFF))
            continue;
        if (id_ != Id::Win1252 || win1252Byte(c) < 0)
            return i;
    }
    return -1;
}

QByteArray Charset::encode(const QString &text) const
{
    QByteArray out;
    encodeInto(text, out);
    return out;
}

// When a character cannot be encoded, out is cut back to its old length before the throw, so what
// the caller had gathered there stays intact.
int Charset::encodeInto(const QString &text, QByteArray &out) const
{
    const qsizetype start = out.size();
    if (id_ == Id::Utf8) {
        // Stateless makes a high surrogate at the end of the text an error now, rather than a
        // state held for a next call. The conversion runs as its result is appended, so hasError()
        // is asked after that.
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        out += encoder.encode(text);
        if (encoder.hasError()) {
            out.truncate(start);
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i].isSurrogate())
                    cannotEncode(text, i, name());
            }
        }
        return int(out.size() - start);
    }
    // Both single-byte sets give one byte for each UTF-16 unit, so the size is known beforehand
    // and dst[i] belongs to src[i].
    out.resize(start + text.size());
    char *dst = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (id_ == Id::Latin1 && c <= 0xFF)) {
            dst[i] = char(c);
            continue;
        }
        const int b = id_ == Id::Win1252 ? win1252Byte(c) : -1;
        if (b < 0) {
            out.truncate(start);
            cannotEncode(text, i, name());
        }
        dst[i] = char(b);
    }
    return int(text.size());
}

QString Charset::decode(const char *data, int size) const
{
    if (id_ == Id::Utf8)
        return QString::fromUtf8(data, size);
    // Latin-1 decoding is vectorised in Qt; only 0x80-0x9F need our table afterwards.
    QString out = QString::fromLatin1(data, size);
    if (id_ != Id::Win1252)
        return out;
    const auto *src = reinterpret_cast<const unsigned char *>(data);
    // Plain ASCII, the common case, is skipped eight bytes at a time.
    int i = 0;
    for (quint64 word; i + 8 <= size; i += 8) {
        // Copied because src + i need not be aligned for a quint64. A top bit set in one of the
        // eight bytes ends the skipping, and the loop below goes on from the start of that word.
        std::memcpy(&word, src + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    char16_t *dst = nullptr;
    for (; i < size; ++i) {
        const unsigned char b = src[i];
        // Top bits 100 mean 0x80-0x9F. Byte 0x93 passes and takes entry 19, U+201C; 0xE9 masks to
        // 0xE0 and keeps its Latin-1 value.
        if ((b & 0xE0) != 0x80)
            continue;
        // Fetched at the first byte that needs the table, so text without one skips the non-const
        // access.
        if (!dst)
            dst = reinterpret_cast<char16_t *>(out.data());
        dst[i] = win1252High[b - 0x80];
    }
    return out;
}

} // namespace fb
