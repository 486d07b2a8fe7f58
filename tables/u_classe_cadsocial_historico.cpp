/*
 * Supplies the SELECT text for CADSOCIAL_HISTORICO by query kind, adding the unit's name through a
 * LEFT JOIN that keeps rows without a known unit. The rules, key and joined columns go to the
 * closing macro.
 */
#include "tables/u_classe_cadsocial_historico.h"

namespace {
const QString Base = QStringLiteral("SELECT CH.*, U.NOMEFANTASIA FROM CADSOCIAL_HISTORICO CH LEFT JOIN CADUNI U ON "
                                    "U.CD_UNIDADE = CH.CD_UNIDADE ");

const TRegrasCampo Regras = {TRegraCampo::Padrao("ID_CADSOCIAL_HISTORICO", "ID_CADSOCIAL_HISTORICO", QString(), true),
                             TRegraCampo::Padrao("NMATRICULA", "NMATRICULA", QString(), false),
                             TRegraCampo::Padrao("NMATRICULA_ANTERIOR", "NMATRICULA_ANTERIOR", QString(), false),
                             TRegraCampo::Padrao("CD_UNIDADE", "CD_UNIDADE", QString(), false),
                             TRegraCampo::Padrao("USOMUN", "USOMUN", QString(), false, QString(), QString(), 20),
                             TRegraCampo::Padrao("DATA", "DATA", MascaraData, false)};
const QStringList Chaves = {"ID_CADSOCIAL_HISTORICO"};
const QStringList Juntadas = {"NOMEFANTASIA"};
} // namespace

QString TCadsocial_historico::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CH.NMATRICULA = 0";
    // Filters on NMATRICULA, not on NMATRICULA_ANTERIOR: a row with NMATRICULA 50 and
    // NMATRICULA_ANTERIOR 31 is found by binding 50, not 31.
    case 2: return Base + " WHERE CH.NMATRICULA = :NMATRICULA";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCadsocial_historico, Regras, Chaves, Juntadas)
