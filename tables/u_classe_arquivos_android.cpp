/*
 * Gives a single-table class its query texts, column rules and key, with the standard operations
 * generated by the macro at the end.
 */
#include "tables/u_classe_arquivos_android.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM ARQUIVOS_ANDROID");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE ID IS NULL";
    case 2: return B + " WHERE ID = :ID";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("ID", "ID", {}, true),
        TRegraCampo::Padrao("BANCO_VAZIO", "BANCO_VAZIO", {}, false),
        TRegraCampo::Padrao("BANCO_PRONTO", "BANCO_PRONTO", {}, false),
    };
    return regras;
}

// Locates the row on write-back, and must be among the columns read, or setting the flags fails.
const QStringList Chaves = {"ID"};

} // namespace

QString TArquivos_android::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TArquivos_android, Regras(), Chaves, QStringList())
