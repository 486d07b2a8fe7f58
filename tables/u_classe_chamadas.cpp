/*
 * Supplies the SELECT text for CHAMADAS by numeric kind, together with the rules for labels, masks
 * and sizes of its columns. Get_SQL hands the kind to Texto, which adds a WHERE clause to the
 * shared text B, so the values are bound later by parameter name. A kind outside the switch gives
 * an empty string instead of a query.
 */
#include "tables/u_classe_chamadas.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM CHAMADAS");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    // CD_CHAMADA is the required key, so no stored row should match: the result has the table's
    // columns and no data.
    case 1: return B + " WHERE CD_CHAMADA IS NULL";
    // Kind 2 gives the calls of one attendance record; kind 3 the row of one key.
    case 2: return B + " WHERE CD_UNIDADE = :CD_UNIDADE AND NFICHA = :NFICHA";
    case 3: return B + " WHERE CD_CHAMADA = :CD_CHAMADA";
    case 4: return B + " WHERE FLG_ORIGEM = :FLG_ORIGEM ";
    case 5: return B + " WHERE FLG_ORIGEM = :FLG_ORIGEM AND FLG_MOSTROU = 'S'";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    auto r = [](const char *c, const QString &label, const QString &mascara = {}, int tamanho = -1,
                bool obrigatorio = false) {
        return TRegraCampo::Padrao(c, label, mascara, obrigatorio, {}, {}, tamanho);
    };
    static const TRegrasCampo regras = {
        r("CD_CHAMADA", "Código", {}, -1, true),
        r("CD_UNIDADE", "Unidade"),
        r("NFICHA", "Texto"),
        r("DT_CHAMADA", "DT_CHAMADA", "!99/99/9999;1;_"),
        r("HR_CHAMADA", "HR_CHAMADA", "!99:99;1;_", -1, true),
        r("SENHA", "SENHA"),
        r("FLG_ORIGEM", "FLG_ORIGEM", {}, 1),
        r("FLG_MOSTROU", "FLG_MOSTROU", {}, 1),
    };
    return regras;
}

const QStringList Chaves = {"CD_CHAMADA"};

} // namespace

QString TChamadas::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TChamadas, Regras(), Chaves, QStringList())
