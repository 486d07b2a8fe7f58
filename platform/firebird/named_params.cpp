/*
 * Rewrites :NAME parameters as the '?' marks Firebird takes and records which name stands behind
 * each mark. The leading words of the statement first decide how far parameters reach. One pass
 * then copies literals, quoted identifiers and comments unchanged and replaces the names found
 * elsewhere. Names are upper-cased and stored once, so positions has one entry per '?' and names
 * one per distinct name.
 */
#include "platform/firebird/named_params.h"

namespace fb {
namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Index just past the literal, identifier or comment starting at i, or i when none starts there.
qsizetype skipQuoted(const QString &s, qsizetype i)
{
    // i must be inside the text; both callers check it in their loop condition.
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        // A doubled quote inside is part of the text; an unterminated one runs to the end.
        qsizetype j = i + 1;
        while (j < s.size()) {
            if (s[j] == c) {
                // In 'it''s' the quote at 3 is followed by another at 4, so the scan goes on at 5
                // and returns 7, past the closing quote.
                if (j + 1 < s.size() && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return s.size();
    }
    if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
        const qsizetype end = s.indexOf(u'\n', i);
        return end < 0 ? s.size() : end + 1;
    }
    if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? s.size() : end + 2;
    }
    return i;
}

// Leading words of the statement, upper-cased, outside comments.
QStringList leadingWords(const QString &sql, int count)
{
    QStringList words;
    qsizetype i = 0;
    while (i < sql.size() && words.size() < count) {
        const qsizetype skipped = skipQuoted(sql, i);
        // Comments are passed over, but a quote falls through to the break below: a literal or
        // quoted identifier ends the leading words.
        if (skipped != i && sql[i] != u'\'' && sql[i] != u'"') {
            i = skipped;
            continue;
        }
        if (!isNameChar(sql[i])) {
            if (!sql[i].isSpace())
                break;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < sql.size() && isNameChar(sql[end]))
            ++end;
        words.append(sql.mid(i, end - i).toUpper());
        i = end;
    }
    return words;
}

// PSQL bodies name their variables :VAR, so parameters stop where a body starts: DDL
// has none, and EXECUTE BLOCK has them only in its header, before AS.
enum class Scope { Whole, None, UntilAs };

Scope paramScope(const QString &sql)
{
    static const QStringList ddl = {"CREATE",  "ALTER", "RECREATE", "DROP", "DECLARE",
                                    "COMMENT", "GRANT", "REVOKE",   "SET"};
    // Two words are enough to tell EXECUTE BLOCK from EXECUTE PROCEDURE, whose parameters count
    // throughout. An empty statement yields no words and is scanned whole.
    const QStringList words = leadingWords(sql, 2);
    if (!words.isEmpty() && ddl.contains(words[0]))
        return Scope::None;
    if (words.size() == 2 && words[0] == QLatin1String("EXECUTE") && words[1] == QLatin1String("BLOCK"))
        return Scope::UntilAs;
    return Scope::Whole;
}

// Both neighbours are checked so that the AS inside BASE or ASSET does not match. Near the end
// mid() returns a shorter text, which compares unequal.
bool isWordAt(const QString &s, qsizetype i, QLatin1String word)
{
    return s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 && (i == 0 || !isNameChar(s[i - 1])) &&
        (i + word.size() >= s.size() || !isNameChar(s[i + word.size()]));
}

} // namespace

NamedParams parseNamedParams(const QString &sql)
{
    NamedParams out;
    const Scope scope = paramScope(sql);
    if (scope == Scope::None) {
        out.sql = sql;
        return out;
    }
    out.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        // An AS inside a literal or comment never gets here, because those are skipped in one
        // step. From the real one on, the body is copied as it stands, with its :VAR names.
        if (scope == Scope::UntilAs && isWordAt(sql, i, QLatin1String("AS"))) {
            out.sql += QStringView(sql).mid(i);
            break;
        }
        const qsizetype skipped = skipQuoted(sql, i);
        if (skipped != i) {
            out.sql += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        // The pair is copied together; taken singly, the second colon of "::B" would start a
        // parameter.
        if (c == u':' && i + 1 < sql.size() && sql[i + 1] == u':') {
            out.sql += QLatin1String("::");
            i += 2;
            continue;
        }
        // A colon with no name character after it is copied like other text.
        if (c == u':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1).toUpper();
            // A repeated name reuses its index: "A = :x OR B = :Y OR C = :X" gives names X, Y and
            // positions 0, 1, 0.
            qsizetype index = out.names.indexOf(name);
            if (index < 0) {
                index = out.names.size();
                out.names.append(name);
            }
            out.positions.append(int(index));
            out.sql += u'?';
            i = end;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

} // namespace fb
