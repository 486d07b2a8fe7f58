/*
 * Maps query kinds to SQL on TU_CBO and supplies its field rules and key to the class macro.
 */
#include "tables/u_classe_tu_cbo.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM TU_CBO");

const TRegrasCampo Regras = {TRegraCampo::Padrao("CD_CBO", "CD_CBO", QString(), true, QString(), QString(), 6),
                             TRegraCampo::Padrao("DE_CBO", "DE_CBO", QString(), false, QString(), QString(), 100),
                             TRegraCampo::Padrao("FLG_ATIVO", "FLG_ATIVO", QString(), false)};
const QStringList Chaves = {"CD_CBO"};
const QStringList Juntadas = {};
} // namespace

QString TTu_cbo::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Compares with a code where the sibling classes test for null, so a stored row coded '000000'
    // would be returned.
    case 1: return Base + " WHERE CD_CBO = '000000' ";
    case 2: return Base + " WHERE CD_CBO = :CD_CBO ";
    case 3: return Base + " WHERE DE_CBO LIKE :DE_CBO ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TTu_cbo, Regras, Chaves, Juntadas)
