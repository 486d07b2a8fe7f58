/*
 * Translates a field's mask into the browser's alphabet, then uses it to dress a value with its
 * literals or to strip them again for storage. fromFieldMask builds the mask that format and store
 * read, and store relies on format to align the text first. With an empty mask both hand the text
 * back unchanged.
 */
#include "platform/web/dbcontrols/edit_mask.h"

#include <QStringList>

namespace web {

namespace {
bool isSlot(QChar m)
{
    return m == QLatin1Char('9') || m == QLatin1Char('a') || m == QLatin1Char('*');
}
bool fits(QChar m, QChar c)
{
    if (m == QLatin1Char('9'))
        return c.isDigit();
    if (m == QLatin1Char('a'))
        return c.isLetter();
    return true;
}
} // namespace

EditMask EditMask::fromFieldMask(const QString &fieldMask)
{
    EditMask out;
    if (fieldMask.isEmpty())
        return out;
    // "mask;keep;blank": the last two sections are optional.
    QString body = fieldMask;
    const QStringList parts = fieldMask.split(QLatin1Char(';'));
    // Sections are taken from the end, so a ';' inside the mask itself survives: "99;99;0;_" gives
    // blank '_', literals not kept and the body "99;99".
    if (parts.size() >= 3 && parts[parts.size() - 1].size() == 1) {
        out.blank = parts.last().at(0);
        out.keepLiterals = parts[parts.size() - 2] != QLatin1String("0");
        body = parts.mid(0, parts.size() - 2).join(QLatin1Char(';'));
    } else if (parts.size() == 2 && (parts[1] == QLatin1String("0") || parts[1] == QLatin1String("1"))) {
        out.keepLiterals = parts[1] != QLatin1String("0");
        body = parts[0];
    }
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        switch (c.unicode()) {
        case '!':
        case '<':
        case '>': break;
        case '\\':
            if (i + 1 < body.size())
                out.mask += body[++i];
            break;
        case '0':
        case '9':
        case '#': out.mask += QLatin1Char('9'); break;
        case 'L':
        case 'l': out.mask += QLatin1Char('a'); break;
        case 'A':
        case 'a':
        case 'C':
        case 'c': out.mask += QLatin1Char('*'); break;
        default: out.mask += c;
        }
    }
    return out;
}

QString EditMask::format(const QString &value) const
{
    if (mask.isEmpty())
        return value;
    QString out;
    int v = 0;
    // Stops with the value, so "12" under "99/99/9999" stays "12", with no '/' waiting at its end.
    for (int m = 0; m < mask.size() && v < value.size(); ++m) {
        const QChar k = mask[m];
        if (isSlot(k)) {
            while (v < value.size()) {
                const QChar c = value[v++];
                if (fits(k, c)) {
                    out += c;
                    break;
                }
            }
        } else {
            out += k;
            // A literal already typed is consumed and a missing one is only inserted, so
            // "12052020" and "12/05/2020" both give "12/05/2020".
            if (value[v] == k)
                ++v;
        }
    }
    return out;
}

QString EditMask::store(const QString &masked) const
{
    if (mask.isEmpty())
        return masked;
    // Aligned first, so that a text typed without its literals reads the same.
    const QString aligned = format(masked);
    QString typed;
    // format puts out one character per mask position, so index i means the same place in both
    // strings.
    for (int i = 0; i < aligned.size(); ++i)
        if (i < mask.size() && isSlot(mask[i]))
            typed += aligned[i];
    if (typed.isEmpty())
        return {};
    if (keepLiterals)
        return format(typed);
    return typed;
}

} // namespace web
