/*
 * Maps query kinds to SQL on TIPOIDENTIDADE, including a search by description, and supplies the
 * rules and key to the class macro.
 */
#include "tables/u_classe_tipoidentidade.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM TIPOIDENTIDADE");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_TIPOIDENT", "CD_TIPOIDENT", QString(), true, QString(), QString(), 2),
    TRegraCampo::Padrao("TIPO", "TIPO", QString(), false, QString(), QString(), 70)};
const QStringList Chaves = {"CD_TIPOIDENT"};
const QStringList Juntadas = {};
} // namespace

QString TTipoidentidade::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CD_TIPOIDENT IS NULL";
    case 2: return Base + " WHERE CD_TIPOIDENT = :CD_TIPOIDENT";
    // :TIPO needs its own % signs; without them LIKE matches the whole text.
    case 3: return Base + " WHERE TIPO LIKE :TIPO ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TTipoidentidade, Regras, Chaves, Juntadas)
