#include "platform/web/access_keys.h"

#include <set>

namespace web {

namespace {

struct Parsed {
    QString plain;
    int marked = -1; // index in `plain` of the letter after the first single "&"
};

Parsed parse(const QString &caption)
{
    Parsed out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&') || i + 1 == caption.size()) {
            out.plain += caption[i];
            continue;
        }
        ++i; // "&&" is a plain "&"; "&x" marks x
        if (caption[i] != QLatin1Char('&') && out.marked < 0)
            out.marked = int(out.plain.size());
        out.plain += caption[i];
    }
    return out;
}

// The key a character stands for: its base letter in lower case, or a digit; null otherwise.
QChar keyOf(QChar c)
{
    const QChar base = QString(c).normalized(QString::NormalizationForm_D).at(0).toLower();
    if ((base >= QLatin1Char('a') && base <= QLatin1Char('z')) ||
        (base >= QLatin1Char('0') && base <= QLatin1Char('9')))
        return base;
    return {};
}

// The first free letter of `plain`: word initials first, then the others in order.
AccessKey freeLetter(const QString &plain, const std::set<QChar> &taken)
{
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < plain.size(); ++i) {
            const bool initial = i == 0 || !plain[i - 1].isLetterOrNumber();
            if ((pass == 0) != initial)
                continue;
            const QChar key = keyOf(plain[i]);
            if (!key.isNull() && !taken.count(key))
                return {key, i};
        }
    return {};
}

} // namespace

QString plainCaption(const QString &caption)
{
    return parse(caption).plain;
}

std::vector<AccessKey> assignAccessKeys(const std::vector<AccessKeyWish> &wishes)
{
    std::vector<Parsed> parsed;
    for (const AccessKeyWish &w : wishes)
        parsed.push_back(parse(w.caption));
    std::vector<AccessKey> keys(wishes.size());
    std::set<QChar> taken;
    std::vector<size_t> moved;
    for (size_t i = 0; i < wishes.size(); ++i) {
        const Parsed &p = parsed[i];
        if (p.marked < 0)
            continue;
        const QChar key = keyOf(p.plain[p.marked]);
        if (!key.isNull() && taken.insert(key).second)
            keys[i] = {key, p.marked};
        else
            moved.push_back(i);
    }
    auto give = [&](size_t i) {
        keys[i] = freeLetter(parsed[i].plain, taken);
        if (!keys[i].key.isNull())
            taken.insert(keys[i].key);
    };
    for (size_t i : moved)
        give(i);
    for (size_t i = 0; i < wishes.size(); ++i)
        if (parsed[i].marked < 0 && wishes[i].wantsKey)
            give(i);
    return keys;
}

} // namespace web
