/*
 * Supplies the query texts and field rules of MEDICO_CONVENIO. Get_SQL passes the kind to Texto,
 * which appends a condition to the shared text B, while the closing macro receives the rules, keys
 * and joined column.
 */
#include "tables/u_classe_medico_convenio.h"

namespace {

// Base text B. Ends with a blank.
const QString B = QStringLiteral(
    "SELECT MC.*, C.NOME FROM MEDICO_CONVENIO MC LEFT JOIN CONVENIOS C ON C.CD_CONVENIO = MC.CD_CONVENIO ");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE MC.CD_MEDICO IS NULL";
    case 2: return B + " WHERE MC.CD_MEDICO = :CD_MEDICO";
    case 3: return B + " WHERE MC.CD_MEDICO = :CD_MEDICO AND MC.CD_CONVENIO = :CD_CONVENIO ";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("CD_MEDICO", "Cód.Profissional", {}, true, {}, {}, 7),
        TRegraCampo::Padrao("CD_CONVENIO", "Cód.Convênio", {}, true),
    };
    return regras;
}

const QStringList Chaves = {"CD_MEDICO", "CD_CONVENIO"};
// NOME is read from CONVENIOS through a left join, so it is NULL when no insurer matches.
const QStringList Juntadas = {"NOME"};

} // namespace

QString TMedico_convenio::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TMedico_convenio, Regras(), Chaves, Juntadas)
