#pragma once
// fb::Charset: exact conversion between QString and a Firebird connection character set.
//
// WIN1252 uses our own table (the 0x80-0x9F range differs from Latin-1, and Qt gives no
// WIN1252 guarantee). encode() throws fb::Error (transliteration failed) for a character
// the set cannot hold, never substituting '?'. decode() never fails: the five bytes WIN1252
// leaves undefined read as the C1 controls of the same value (and write back unchanged).
// Also UTF8 and NONE/ISO8859_1 (Latin-1).
#include <QByteArray>
#include <QString>

namespace fb {

class Charset {
public:
    enum class Id { Win1252, Utf8, Latin1 };

    // Known names: WIN1252, UTF8, ISO8859_1, NONE (as Latin-1); anything else throws.
    static const Charset &byName(const QString &name);
    static const Charset &win1252();

    Id id() const { return id_; }
    QString name() const;
    int maxBytesPerChar() const { return id_ == Id::Utf8 ? 4 : 1; }

    // The position of the first character of `text` this set cannot hold (what encode()
    // would refuse); -1 when it holds them all.
    qsizetype firstUnencodable(const QString &text) const;
    // The set of Firebird's character set id (WIN1252, UTF8 and UNICODE_FSS, ISO8859_1);
    // nullptr for OCTETS, NONE and the sets this layer does not read.
    static const Charset *byId(int id);

    QByteArray encode(const QString &text) const;
    // Appends the encoding of text to out; returns the number of bytes written.
    int encodeInto(const QString &text, QByteArray &out) const;
    QString decode(const char *data, int size) const;
    QString decode(const QByteArray &bytes) const { return decode(bytes.constData(), int(bytes.size())); }

    explicit Charset(Id id) : id_(id) {}

private:
    Id id_;
};

} // namespace fb
