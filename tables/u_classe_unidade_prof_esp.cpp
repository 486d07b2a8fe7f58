/*
 * Composes the UNIDADE_PROF_ESPEC queries from shared pieces: a column list, a block of joins and
 * a base text, with one helper for the kinds that read a single professional. Get_SQL passes the
 * kind to Texto, and an unknown kind gives an empty text. The pieces are joined without
 * separators, so their blanks and commas matter.
 */
#include "tables/u_classe_unidade_prof_esp.h"

namespace {

// Expects the aliased table UPE before it and ends with a blank, so WHERE can follow directly.
const QString Juntas = QStringLiteral("LEFT JOIN CADUNI U ON U.CD_UNIDADE = UPE.CD_UNIDADE "
                                      "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = UPE.CD_ESPEC "
                                      "LEFT JOIN TU_CBO C ON C.CD_CBO = E.CD_CBO "
                                      "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = UPE.CD_MEDICO ");

// Columns of base text B before AREA_UP.
const QString ColunasB = QStringLiteral("SELECT UPE.*, U.NOMEFANTASIA, M.NOME, E.ESPECIFICACAO, E.CD_CBO, C.DE_CBO, ");

// Base text B. Ends with a blank.
const QString B = ColunasB + "CAST(NULL AS VARCHAR(4)) AS AREA_UP FROM UNIDADE_PROF_ESPEC UPE " + Juntas;

// Kinds 4, 7 and 8: a professional's rows with the unit, specialty and CBO.
QString DoProfissional(const QString &extra)
{
    // The addition follows the parameter name directly, so it must be empty or start with a blank;
    // otherwise its first word would run into :CD_MEDICO.
    return "SELECT UPE.*, U.NOMEFANTASIA, E.ESPECIFICACAO, E.CD_CBO, C.DE_CBO FROM UNIDADE_PROF_ESPEC UPE " + Juntas +
        "WHERE UPE.CD_MEDICO = :CD_MEDICO" + extra;
}

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE UPE.CD_MEDICO IS NULL";
    case 2: return B + " WHERE UPE.CD_MEDICO = :CD_MEDICO";
    case 3:
        return "SELECT UPE.CD_UNIDADE, U.NOMEFANTASIA, UPE.CD_MEDICO, UPE.CD_ESPEC, E.ESPECIFICACAO, E.CD_CBO, "
               "C.DE_CBO, UPE.INE, UPE.AREA, UPE.MICROAREA, UPE.DESCEXCLI FROM UNIDADE_PROF_ESPEC UPE " +
            Juntas + "WHERE UPE.CD_UNIDADE = :CD_UNIDADE AND UPE.CD_MEDICO = :CD_MEDICO";
    case 4: return DoProfissional({});
    case 5:
        return "SELECT UPE.* FROM UNIDADE_PROF_ESPEC UPE WHERE UPE.CD_MEDICO = :CD_MEDICO AND "
               "UPE.CD_ESPEC = :CD_ESPEC";
    case 6:
        return "SELECT UPE.* FROM UNIDADE_PROF_ESPEC UPE WHERE UPE.CD_UNIDADE = :CD_UNIDADE AND "
               "UPE.CD_MEDICO = :CD_MEDICO AND UPE.CD_ESPEC= :CD_ESPEC";
    // The test on E drops rows whose specialty was not found, although the join itself would keep
    // them.
    case 7: return DoProfissional(" AND E.ESPECIFICACAO LIKE :ESPECIFICACAO");
    case 8: return DoProfissional(" AND UPE.CD_UNIDADE = :CD_UNIDADE AND UPE.CD_ESPEC = :CD_ESPEC");
    // DISTINCT folds a professional's several specialties in one unit into a single row.
    case 10:
        return "SELECT DISTINCT UPE.CD_UNIDADE, U.NOMEFANTASIA FROM UNIDADE_PROF_ESPEC UPE "
               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = UPE.CD_UNIDADE WHERE UPE.CD_MEDICO = :CD_MEDICO";
    // Rows whose area and microarea are also held by another professional. If professionals 1 and
    // 2 both have area 5, microarea 3, both rows appear. A null area or microarea equals nothing,
    // so such rows are left out.
    case 11:
        return B +
            "WHERE EXISTS (SELECT 1 FROM UNIDADE_PROF_ESPEC O WHERE O.AREA = UPE.AREA AND "
            "O.MICROAREA = UPE.MICROAREA AND O.CD_MEDICO <> UPE.CD_MEDICO)";
    // If a unit has areas 1 and 2, a staffing row with area 9 appears twice, with AREA_UP 1 and 2.
    // A unit without rows in CADUNI_PSF yields nothing, because of the INNER JOIN. The cast gives
    // AREA_UP the same type as in base text B.
    case 12:
        // Staffing areas outside the unit's family-health areas, once per area of the unit.
        return ColunasB +
            "CAST(CP.AREA AS VARCHAR(4)) AS AREA_UP FROM UNIDADE_PROF_ESPEC UPE "
            "INNER JOIN CADUNI_PSF CP ON CP.CD_UNIDADE = UPE.CD_UNIDADE " +
            Juntas +
            "WHERE (UPE.AREA IS NOT NULL) AND NOT EXISTS (SELECT 1 FROM CADUNI_PSF X WHERE "
            "X.CD_UNIDADE = UPE.CD_UNIDADE AND X.AREA = UPE.AREA)";
    // ORDER BY 4 sorts by the joined name text, so adding a column before it changes the order.
    // That text is null if either the name or the specialty is missing.
    case 13:
        // An empty FLG_ATIVO counts as active.
        return "SELECT UPE.CD_UNIDADE, UPE.CD_MEDICO, UPE.CD_ESPEC, M.NOME||' - '||E.ESPECIFICACAO AS NOME "
               "FROM UNIDADE_PROF_ESPEC UPE LEFT JOIN CADMEDICO M ON M.CD_MEDICO = UPE.CD_MEDICO "
               "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = UPE.CD_ESPEC WHERE UPE.CD_UNIDADE = :CD_UNIDADE "
               "AND UPE.CD_MEDICO <> :CD_MEDICO AND COALESCE(M.FLG_ATIVO, 'T') = 'T' ORDER BY 4";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("CD_UNIDADE", "Cód.Unidade", {}, true),
        TRegraCampo::Padrao("CD_MEDICO", "Cód.Profissional", {}, true, {}, {}, 7),
        TRegraCampo::Padrao("CD_ESPEC", "Cód.Especialidade", {}, true, {}, {}, 3),
    };
    return regras;
}

const QStringList Chaves = {"CD_UNIDADE", "CD_MEDICO", "CD_ESPEC"};
const QStringList Juntadas = {"NOMEFANTASIA", "ESPECIFICACAO", "CD_CBO", "DE_CBO"};

} // namespace

QString TUnidade_prof_espec::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

// The professional's name and AREA_UP stay writable like the table's own columns.
TCLASSE_REGRAS_PADRAO(TUnidade_prof_espec, Regras(), Chaves, Juntadas)
