/*
 * Builds the municipality queries from one base text and gives the shared macro their rules.
 * TCadfunc applies the MUNICIPIO and UF rules to its own joined columns, so changing them here
 * changes the staff data too.
 */
#include "tables/u_classe_cadmun.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM CADMUN ");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_MUNICIPIO", "Cód.Município", QString(), true, QString(), QString(), 7),
    TRegraCampo::Padrao("MUNICIPIO", "Município", QString(), false, QString(), QString(), 40),
    TRegraCampo::Padrao("UF", "UF", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("CEP", "CEP", MascaraCep, false, QString(), QString(), 10)};
const QStringList Chaves = {"CD_MUNICIPIO"};
const QStringList Juntadas = {};
} // namespace

QString TCadmun::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CD_MUNICIPIO IS NULL ";
    case 2: return Base + " WHERE CD_MUNICIPIO = :CD_MUNICIPIO ";
    case 3: return Base + " WHERE CD_MUNICIPIO LIKE :CD_MUNICIPIO ";
    // Both parameters must be bound; '%' leaves one open, though a null UF still does not match.
    case 4: return Base + " WHERE MUNICIPIO LIKE :MUNICIPIO AND UF LIKE :UF ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCadmun, Regras, Chaves, Juntadas)
