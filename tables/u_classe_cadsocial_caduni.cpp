/*
 * Turns a query kind into SELECT text over CADSOCIAL_CADUNI and hands the column rules, key and
 * joined columns to the closing macro. The filtered kinds append a WHERE to one base text and
 * leave named parameters to bind; an unknown kind gives an empty string.
 */
#include "tables/u_classe_cadsocial_caduni.h"

namespace {
// The LEFT JOIN keeps a chart row whose unit is not in CADUNI; its NOMEFANTASIA is then null.
const QString Base =
    QStringLiteral("SELECT CC.*, U.NOMEFANTASIA FROM CADSOCIAL_CADUNI CC LEFT JOIN CADUNI U ON U.CD_UNIDADE "
                   "= CC.CD_UNIDADE ");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("NMATRICULA", "N.Matrícula", QString(), true),
    TRegraCampo::Padrao("CD_UNIDADE", "Unidade", QString(), true),
    TRegraCampo::Padrao("USOMUN", "Prontuário Físico", QString(), false, QString(), QString(), 20)};
const QStringList Chaves = {"NMATRICULA", "CD_UNIDADE"};
const QStringList Juntadas = {"NOMEFANTASIA"};
} // namespace

QString TCadsocial_caduni::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CC.NMATRICULA = 0 ";
    case 2: return Base + " WHERE CC.NMATRICULA = :NMATRICULA ";
    case 3: return Base + " WHERE CC.NMATRICULA = :NMATRICULA AND CC.CD_UNIDADE = :CD_UNIDADE ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCadsocial_caduni, Regras, Chaves, Juntadas)
