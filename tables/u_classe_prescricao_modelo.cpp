/*
 * Picks the SELECT on PRESCRICAO_MODELO for a query kind and supplies the field rules and key to
 * the closing macro; an unlisted kind gives an empty text.
 */
#include "tables/u_classe_prescricao_modelo.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM PRESCRICAO_MODELO");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE CD_PRESCRICAO_MODELO IS NULL";
    case 2: return B + " WHERE CD_PRESCRICAO_MODELO = :CD_PRESCRICAO_MODELO";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    // The column name doubles as the label, and -1 is passed as the length where none is given.
    auto r = [](const char *c, bool obrigatorio, int tamanho = -1) {
        return TRegraCampo::Padrao(c, c, {}, obrigatorio, {}, {}, tamanho);
    };
    // Built once, on the first call.
    static const TRegrasCampo regras = {
        r("CD_PRESCRICAO_MODELO", true),
        r("DE_PRESCRICAO_MODELO", false, 50),
        r("FLG_MODULO", false),
        r("CD_MEDICO", false, 7),
    };
    return regras;
}

const QStringList Chaves = {"CD_PRESCRICAO_MODELO"};

} // namespace

QString TPrescricao_modelo::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TPrescricao_modelo, Regras(), Chaves, QStringList())
