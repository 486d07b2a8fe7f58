/*
 * Chooses the SELECT on RACA for a query kind and gives the field rules and key to the closing
 * macro; an unlisted kind gives an empty text.
 */
#include "tables/u_classe_raca.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM RACA");

const TRegrasCampo Regras = {TRegraCampo::Padrao("CD_RACA", "Cód.Raça", QString(), true, QString(), QString(), 2),
                             TRegraCampo::Padrao("RACA", "Raça/Cor", QString(), false, QString(), QString(), 15)};
const QStringList Chaves = {"CD_RACA"};
const QStringList Juntadas = {};
} // namespace

QString TRaca::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CD_RACA IS NULL";
    case 2: return Base + " WHERE CD_RACA = :CD_RACA";
    // No wildcard is added here, so a partial search needs it in the value bound to :RACA.
    case 3: return Base + " WHERE RACA LIKE :RACA ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TRaca, Regras, Chaves, Juntadas)
