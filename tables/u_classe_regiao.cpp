/*
 * Extends one base SELECT on REGIAO with the filter of the requested kind, by code, municipality
 * or description, and passes rules, key and joined columns to the closing macro.
 */
#include "tables/u_classe_regiao.h"

namespace {
// The left join keeps a neighbourhood without a municipality, with MUNICIPIO and UF null.
const QString Base =
    QStringLiteral("SELECT B.*, M.MUNICIPIO, M.UF FROM REGIAO B LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = "
                   "B.CD_MUNICIPIO ");

const TRegrasCampo Regras = {TRegraCampo::Padrao("CD_BAIRRO", "Cód.Bairro", QString(), true, QString(), QString(), 5),
                             TRegraCampo::Padrao("DESCRICAO", "Bairro", QString(), false, QString(), QString(), 60)};
const QStringList Chaves = {"CD_BAIRRO"};
const QStringList Juntadas = {"MUNICIPIO", "UF"};
} // namespace

QString TRegiao::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE B.CD_BAIRRO IS NULL";
    case 2: return Base + " WHERE B.CD_BAIRRO = :CD_BAIRRO";
    case 3: return Base + " WHERE B.CD_MUNICIPIO = :CD_MUNICIPIO";
    // LIKE gets the bound text as it is, so wildcards must be part of the value; kind 5 searches
    // across municipalities.
    case 4: return Base + " WHERE B.DESCRICAO LIKE :DESCRICAO AND B.CD_MUNICIPIO = :CD_MUNICIPIO";
    case 5: return Base + " WHERE B.DESCRICAO LIKE :DESCRICAO";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TRegiao, Regras, Chaves, Juntadas)
