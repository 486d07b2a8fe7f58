#pragma once
// Readable texts in GoogleTest's failures: a QString prints as its text in quotes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
