#pragma once
// The bag searches that the stock screen and the bag search dialog share: their combos of
// codes and the conditions on the bag's base query (TBs_bolsa kind 0, aliased B) for what
// was typed and chosen. Every value reaches the query as a parameter; a condition on the
// status is the caller's, since the two screens offer different statuses.

#include "platform/data/params.h"

#include <QString>
#include <QVariantMap>

namespace web {
class ComboBox;
}

// "Todos" and then the first column of every row of the statement, in the order it gives;
// "Todos" chosen.
void PreencheComboCodigos(web::ComboBox &Combo, const QString &Sql);
// The code chosen in such a combo; empty for "Todos".
QString CodigoEscolhido(const web::ComboBox &Combo);

// The conditions, joined in this order: the component, the typed bag code (a comma list
// matches any of its codes, a "%" a pattern, anything else the code itself), the blood
// type; a blank value adds nothing. Their values go into Parametros.
QString FiltroBolsas(const QString &Componente, const QString &Codigo, const QString &Aborh, data::Params &Parametros);
// The condition on the bag's status (B.FLG_STATUS) for the letters given, one per status
// ("E", "ER" ...). A blank status (NULL or empty, as older rows may hold) is in stock, as
// the database's triggers read it: "E" takes the blank bags too. The letters are the
// screens' own, never typed text.
QString CondicaoSituacao(const QString &Letras);
// The parameters as the load path takes them.
QVariantMap ValoresDosParametros(const data::Params &Parametros);
