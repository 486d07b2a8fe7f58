#pragma once
// Joining conditions to statement texts: the list pages build their search statement
// from a base text and one condition per filled search field. The conditions' values are
// parameters of the statement (Tdm::MontaFiltro adds them to the query's parameter list).

#include <QString>

// " AND " when the upper-cased statement already has a WHERE, else " WHERE ".
QString ClausulaWhere(const QString &SQL);
// Filtro + " AND " + Condicao when Filtro holds "WHERE" as written (upper case), else
// " WHERE " + Condicao: callers start from an empty filter and append the result to their
// base statement.
QString AdicionaCondicao(const QString &Filtro, const QString &Condicao);
