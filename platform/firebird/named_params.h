#pragma once
// Rewriting ":NAME" parameters into Firebird's positional '?' markers.
#include <QList>
#include <QString>
#include <QStringList>

namespace fb {

struct NamedParams {
    QString sql;          // the text with every :NAME replaced by '?'
    QStringList names;    // upper-cased, in order of first appearance
    QList<int> positions; // for each '?' in order, its index in names
};

// Colons inside string literals, "quoted identifiers", -- and /* */ comments, and "::" are
// left alone. Names are letters, digits, '_' and '$' and compare case-insensitively.
NamedParams parseNamedParams(const QString &sql);

} // namespace fb
