/*
 * Supplies the query texts and field rules of MEDICO_PROCED. Get_SQL delegates to Texto, where the
 * low kinds add a condition to the plain joined text B and kinds 3 to 5 go through
 * DaEspecialidade, which puts extra columns and joins around the same core. The rules, keys and
 * joined columns go to the macro at the end.
 */
#include "tables/u_classe_medico_proced.h"

namespace {

// Columns and joins are separate so that DaEspecialidade can insert text between them. Both must
// stay above B, which is built from them in order of definition.
const QString Colunas = QStringLiteral("MP.*, U.NOMEFANTASIA, E.ESPECIFICACAO, E.CD_CBO, P.NOME, SC.DE_CLASS");
const QString Juntas =
    QStringLiteral("FROM MEDICO_PROCED MP LEFT JOIN CADUNI U ON U.CD_UNIDADE = MP.CD_UNIDADE "
                   "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = MP.CD_ESPEC "
                   "LEFT JOIN CADPROCED P ON P.CD_PROCED = MP.CD_PROCED "
                   "LEFT JOIN TU_SERV_CLASS SC ON SC.CD_SERVICO = MP.CD_SERVICO AND SC.CD_CLASS = MP.CD_CLASS ");

// Base text B. Ends with a blank.
const QString B = "SELECT " + Colunas + " " + Juntas;

// Kinds 3 to 5: the professional's procedures in one unit and specialty, marked as
// chosen, with `extras` columns from `juntas`.
QString DaEspecialidade(const QString &extras, const QString &juntas)
{
    // The pieces are glued without separators: `extras` must start with a comma and `juntas` must
    // end with a blank, or the text breaks at FROM or WHERE. With both empty, as in kind 3, the
    // statement is still complete.
    return "SELECT DISTINCT CAST('S' AS CHAR(1)) AS FLG_OK, M.FLG_ESCOLHER_PROC_PAD, " + Colunas + extras + " " +
        Juntas + "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = MP.CD_MEDICO " + juntas +
        "WHERE MP.CD_UNIDADE = :CD_UNIDADE AND MP.CD_MEDICO = :CD_MEDICO AND MP.CD_ESPEC = :CD_ESPEC";
}

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE MP.CD_MEDICO IS NULL";
    case 2: return B + " WHERE MP.CD_MEDICO = :CD_MEDICO";
    case 3: return DaEspecialidade({}, {});
    // The inner join drops procedures that have no PROCED_AMB row. The 'CBHPM' test sits in the ON
    // clause, so a procedure without such a match stays, with NULL in the P3 columns.
    case 4:
        return DaEspecialidade(
            ", P1.CD_TABELA AS CD_TABELA_1, P1.ID_PROCED AS ID_PROCED_1, P2.CD_TABELA AS CD_TABELA_2, "
            "P2.ID_PROCED AS ID_PROCED_2, P3.CD_TABELA AS CD_TABELA_3, P3.ID_PROCED AS ID_PROCED_3, "
            "P3.CD_PROCED AS CD_PROCED_3, PH.HR_INI, PH.HR_FIM, PH.FLG_FERIADO, PH.FLG_DOMINGO",
            "INNER JOIN PROCED_AMB PA ON PA.CD_PROCED = MP.CD_PROCED "
            "LEFT JOIN PROCEDIMENTO P1 ON P1.ID_PROCED = PA.ID_PROCED_TUSS "
            "LEFT JOIN PROCEDIMENTO P2 ON P2.ID_PROCED = PA.ID_PROCED_AMB "
            "LEFT JOIN PROCEDIMENTO P3 ON P3.ID_PROCED = PA.ID_PROCED_CBHPM AND P3.CD_TABELA = 'CBHPM' "
            "LEFT JOIN PREG_HORARIO PH ON PH.CD_PROCED = MP.CD_PROCED ");
    // Procedures without a PREG_ODONTO row are kept; CD_PROCED_ODONTO is then NULL.
    case 5:
        return DaEspecialidade(", PO.FLG_PERMANENTE, PO.FLG_DECIDUO, PO.FLG_SEXTANTE, PO.FLG_ARCADA, "
                               "PO.FLG_BOCA, PO.CD_PROCED AS CD_PROCED_ODONTO",
                               "LEFT JOIN PREG_ODONTO PO ON PO.CD_PROCED = MP.CD_PROCED ");
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("CD_UNIDADE", "Cód.Unidade", {}, true),
        TRegraCampo::Padrao("CD_MEDICO", "Cód.Profissional", {}, true, {}, {}, 7),
        TRegraCampo::Padrao("CD_ESPEC", "Cód.Especialidade", {}, true, {}, {}, 3),
        TRegraCampo::Padrao("CD_PROCED", "Cód.Procedimento", {}, true, {}, {}, 11),
    };
    return regras;
}

const QStringList Chaves = {"CD_UNIDADE", "CD_MEDICO", "CD_ESPEC", "CD_PROCED"};
const QStringList Juntadas = {"NOMEFANTASIA", "ESPECIFICACAO", "CD_CBO", "NOME", "DE_CLASS"};

} // namespace

QString TMedico_proced::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TMedico_proced, Regras(), Chaves, Juntadas)
