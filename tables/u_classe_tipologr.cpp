/*
 * Maps query kinds to SQL on TIPOLOGR, the table TRuas joins for its TIPO column, and supplies the
 * rules and key to the class macro.
 */
#include "tables/u_classe_tipologr.h"

namespace {
// No blank at the end, so each condition added below must start with one.
const QString Base = QStringLiteral("SELECT * FROM TIPOLOGR");

const TRegrasCampo Regras = {TRegraCampo::Padrao("CD_TIPOLOGR", "CD_TIPOLOGR", QString(), true),
                             TRegraCampo::Padrao("TIPO", "TIPO", QString(), false, QString(), QString(), 20)};
const QStringList Chaves = {"CD_TIPOLOGR"};
const QStringList Juntadas = {};
} // namespace

QString TTipologr::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CD_TIPOLOGR IS NULL ";
    case 2: return Base + " WHERE CD_TIPOLOGR = :CD_TIPOLOGR ";
    case 4: return Base + " WHERE TIPO LIKE :TIPO ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TTipologr, Regras, Chaves, Juntadas)
