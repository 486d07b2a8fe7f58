/*
 * Turns a query kind into a SELECT on PK and passes the field rules and key to the closing macro;
 * an unlisted kind gives an empty text.
 */
#include "tables/u_classe_pk.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM PK");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("TABELA", "TABELA", "", true, "", "", 30),
    TRegraCampo::Padrao("ID", "ID", "", false),
};
const QStringList Chaves = {"TABELA"};
const QStringList Juntadas = {};
} // namespace

QString TPk::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Matches no row, because the key is a required field.
    case 1: return Base + " WHERE TABELA IS NULL";
    case 2: return Base + " WHERE TABELA = :TABELA";
    case 3: return QStringLiteral("SELECT ID FROM PK WHERE TABELA = :TABELA");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TPk, Regras, Chaves, Juntadas)
