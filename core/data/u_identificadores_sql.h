#pragma once
// Names of tables and columns that reach a statement's text from a caller (the table of a
// lookup, the column of a search filter, the table counted by a merge screen). Values never
// take this road: they go as query parameters. A name is accepted only as an identifier
// (a letter or "_" first, then letters, digits, "_" or "$"; a column may carry its table's
// alias, "P.NOME") and is written quoted and in upper case, as Firebird keeps names that
// were not quoted: whatever a caller passes, it can only ever name a table or a column.
// A name that is not an identifier raises data::Error and nothing runs.

#include <QString>
#include <QStringList>

// "CD_MUNICIPIO" -> "\"CD_MUNICIPIO\""; "p.nome" -> "\"P\".\"NOME\"".
QString IdentificadorSQL(const QString &nome);
// The names of a comma list, each trimmed ("A, B" -> {"A", "B"}).
QStringList PartesDaLista(const QString &lista);
