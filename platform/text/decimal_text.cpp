/*
 * Checks a typed number against two patterns and rewrites it as text, without passing through a
 * binary number.
 */
#include "platform/text/decimal_text.h"

#include <QRegularExpression>

namespace text {

std::optional<QString> normalizeDecimal(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    const QString t = text.trimmed();
    // Must come first: "1.234" fits both patterns and reads as decimals here.
    if (plain.match(t).hasMatch())
        return QString(t).replace(u',', u'.');
    if (grouped.match(t).hasMatch())
        return QString(t).remove(u'.').replace(u',', u'.');
    return std::nullopt;
}

} // namespace text
