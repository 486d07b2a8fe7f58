/*
 * Keeps the named parameters of an SQL text and finds them by scanning it for :name markers. parse
 * rebuilds the list in order of first appearance and carries over the values of bound parameters.
 * Lookups ignore case and return pointers or references into the list, so a later parse, or a
 * setValue that appends, can invalidate them.
 */
#include "platform/data/params.h"
#include "platform/data/error.h"

namespace data {

Param *Params::find(const QString &name)
{
    for (auto &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

Param &Params::paramByName(const QString &name)
{
    if (auto p = find(name))
        return *p;
    throw Error(ErrorCode::ParameterNotFound, QStringLiteral("Parameter '%1' not found").arg(name));
}

void Params::setValue(const QString &name, const QVariant &value)
{
    if (auto p = find(name)) {
        p->setValue(value);
        return;
    }
    // An unknown name is added here, where paramByName throws; the next parse drops it if the text
    // does not mention it.
    m_params.append(Param(name));
    m_params.last().setValue(value);
}

QVariant Params::value(const QString &name) const
{
    auto p = find(name);
    return p ? p->value() : QVariant();
}

QStringList Params::names() const
{
    QStringList names;
    for (const auto &p : m_params)
        names << p.name();
    return names;
}

static bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

void Params::parse(const QString &sql)
{
    QList<Param> parsed;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') { // literal or quoted identifier
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    // A doubled quote stays inside the literal: 'it''s :x' ends at its last quote,
                    // so :x is no parameter.
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // Lands on the closing slash, which the loop's ++i then passes; an unclosed comment
            // ends the scan.
            i = end < 0 ? n : end + 1;
        } else if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') {
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                const bool seen = std::any_of(parsed.begin(), parsed.end(), [&](const Param &p) {
                    return p.name().compare(name, Qt::CaseInsensitive) == 0;
                });
                if (!seen) {
                    Param p(name);
                    // m_params must stay untouched until the scan ends, because find reads the old
                    // values from it.
                    if (auto old = find(name); old && old->isBound())
                        p.setValue(old->value());
                    parsed.append(p);
                }
            }
            // Steps back one so that ++i lands on the character after the name; a lone colon
            // leaves i unchanged.
            i = j - 1;
        }
    }
    m_params = parsed;
}

} // namespace data
