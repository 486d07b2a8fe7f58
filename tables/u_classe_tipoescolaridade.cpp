/*
 * Maps query kinds to SQL on TIPOESCOLARIDADE and supplies the field rules and key to the class
 * macro.
 */
#include "tables/u_classe_tipoescolaridade.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM TIPOESCOLARIDADE");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_TIPOESC", "CD_TIPOESC", QString(), true, QString(), QString(), 2),
    TRegraCampo::Padrao("DE_TIPOESC", "DE_TIPOESC", QString(), false, QString(), QString(), 50)};
const QStringList Chaves = {"CD_TIPOESC"};
const QStringList Juntadas = {};
} // namespace

QString TTipoescolaridade::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Returns the columns without rows as long as every stored row has its code.
    case 1: return Base + " WHERE CD_TIPOESC IS NULL";
    case 2: return Base + " WHERE CD_TIPOESC = :CD_TIPOESC";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TTipoescolaridade, Regras, Chaves, Juntadas)
