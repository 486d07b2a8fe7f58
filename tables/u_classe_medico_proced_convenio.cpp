/*
 * Supplies the query texts and field rules of MEDICO_PROCED_CONVENIO. Get_SQL delegates to Texto,
 * which either adds a condition to the general text B or, for kind 3, builds a wider SELECT on the
 * same joins. The rules, keys and joined columns are handed to the closing macro.
 */
#include "tables/u_classe_medico_proced_convenio.h"

namespace {

// Shared by B and kind 3, which appends further joins directly, so the trailing blank is needed.
// The aliases U, E, P and C are used by both column lists.
const QString Juntas =
    QStringLiteral("FROM MEDICO_PROCED_CONVENIO MPC LEFT JOIN CADUNI U ON U.CD_UNIDADE = MPC.CD_UNIDADE "
                   "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = MPC.CD_ESPEC "
                   "LEFT JOIN PROCEDIMENTO P ON P.ID_PROCED = MPC.ID_PROCED "
                   "LEFT JOIN CONVENIOS C ON C.CD_CONVENIO = MPC.CD_CONVENIO ");

// Base text B. Ends with a blank.
const QString B = "SELECT MPC.*, U.NOMEFANTASIA, E.ESPECIFICACAO, E.CD_CBO, P.DE_PROCED, C.NOME AS CONVENIO, "
                  "C.CD_TAB_PROF " +
    Juntas;

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE MPC.CD_MEDICO IS NULL";
    case 2: return B + " WHERE MPC.CD_MEDICO = :CD_MEDICO";
    // The CASE tests whether a PREG_HORARIO row was found, not whether the flag is filled. With no
    // row both flags read 'S'; with a row holding 'N' the result is 'N', and a NULL flag in an
    // existing row stays NULL.
    case 3:
        // A procedure without a time rule may be done on holidays and Sundays.
        return "SELECT DISTINCT CAST('S' AS CHAR(1)) AS FLG_OK, M.FLG_ESCOLHER_PROC_PAD, MPC.*, U.NOMEFANTASIA, "
               "E.ESPECIFICACAO, E.CD_CBO, P.CD_PROCED, P.DE_PROCED, PA.COD_AMB_CADPROCED, PH.HR_INI, "
               "PH.HR_FIM, CASE WHEN PH.CD_PROCED IS NULL THEN 'S' ELSE PH.FLG_FERIADO END AS FLG_FERIADO, "
               "CASE WHEN PH.CD_PROCED IS NULL THEN 'S' ELSE PH.FLG_DOMINGO END AS FLG_DOMINGO " +
            Juntas +
            "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = MPC.CD_MEDICO "
            "LEFT JOIN PROCED_AMB PA ON PA.ID_PROCED_AMB = MPC.ID_PROCED "
            "LEFT JOIN PREG_HORARIO PH ON PH.CD_PROCED = P.CD_PROCED "
            "WHERE MPC.CD_UNIDADE = :CD_UNIDADE AND MPC.CD_MEDICO = :CD_MEDICO AND MPC.CD_ESPEC = :CD_ESPEC "
            "AND MPC.CD_CONVENIO = :CD_CONVENIO";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("CD_UNIDADE", "CD_UNIDADE", {}, true),
        TRegraCampo::Padrao("CD_MEDICO", "CD_MEDICO", {}, true, {}, {}, 7),
        TRegraCampo::Padrao("CD_ESPEC", "CD_ESPEC", {}, true, {}, {}, 3),
        TRegraCampo::Padrao("CD_CONVENIO", "CD_CONVENIO", {}, true),
        TRegraCampo::Padrao("ID_PROCED", "ID_PROCED", {}, true),
    };
    return regras;
}

const QStringList Chaves = {"CD_UNIDADE", "CD_MEDICO", "CD_ESPEC", "CD_CONVENIO", "ID_PROCED"};
// These names must match the output columns of B, hence CONVENIO, the alias given to C.NOME.
const QStringList Juntadas = {"NOMEFANTASIA", "ESPECIFICACAO", "CD_CBO", "DE_PROCED", "CONVENIO", "CD_TAB_PROF"};

} // namespace

QString TMedico_proced_convenio::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TMedico_proced_convenio, Regras(), Chaves, Juntadas)
