/*
 * Builds the SQL that reads billing lines from FATURA_BPA_TU and states the field rules of that
 * table. Get_SQL forwards the kind to Texto; the monthly kinds share DoMes for source and filter,
 * and the consolidated ones add the grouping of Consolidado on top.
 */
#include "tables/u_classe_fatura_bpa_tu.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM FATURA_BPA_TU");

// The lines of one billing month of one unit (by its CNES), or of every unit when
// :CNES is 0. `juntas` adds joins before the condition.
QString DoMes(const QString &juntas = {})
{
    // Ends in "AND ", so the caller must append a further condition, and `juntas` must end with a
    // blank because WHERE follows it directly. A line whose unit is not in CADUNI has a NULL CNES
    // and therefore appears only when :CNES is 0.
    return "FROM FATURA_BPA_TU F LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE " + juntas +
        "WHERE (F.ANO = :ANO) AND (F.MES = :MES) AND ((U.CNES = :CNES) OR (:CNES = 0)) AND ";
}

// Kinds 4 and 7: the consolidated production, summed per CBO, procedure and age.
QString Consolidado(const QString &idade, const QString &juntas = {})
{
    // GROUP BY counts select columns, so a new column before the sum means extending the list 1 to
    // 6. Two lines with quantities 3 and 2 and the same six values become one row of 5.
    return "SELECT U.CNES, F.ANO, F.MES, F.CD_CBO, F.CD_PROCED, " + idade + " AS IDADE, SUM(F.QTD) AS QTD " +
        DoMes(juntas) + "(F.TIPO_BPA = 'C') GROUP BY 1, 2, 3, 4, 5, 6";
}

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE ID_FATURA_BPA_TU IS NULL";
    case 2: return B + " WHERE ID_FATURA_BPA_TU = :ID_FATURA_BPA_TU";
    case 3:
        // The month comes from the period DT_INI to DT_FIM in CBPA that contains :DATA, not from
        // the calendar month of :DATA.
        return "SELECT FIRST 1 * FROM FATURA_BPA_TU F INNER JOIN CBPA C ON C.ANO = F.ANO AND C.MES = F.MES WHERE "
               "F.CD_UNIDADE = :CD_UNIDADE AND :DATA BETWEEN C.DT_INI AND C.DT_FIM ";
    case 4: return Consolidado("F.IDADE");
    case 5:
        // EXIGE_CID is a count, not a flag: 0 means that PC has no row for the procedure.
        return "SELECT F.*, U.CNES, (SELECT COUNT(*) FROM PC WHERE PC.CD_PROCED = F.CD_PROCED) AS EXIGE_CID " +
            DoMes() + "(F.TIPO_BPA = 'I') ORDER BY F.ID_FATURA_BPA_TU";
    case 6: return "SELECT MAX(ID_FATURA_BPA_TU) AS CODIGO FROM FATURA_BPA_TU ";
    case 7:
        // Procedures whose age does not matter (no attribute "012") are summed as age 0.
        return Consolidado("CASE WHEN PAT.CD_PROCED IS NULL THEN '0' ELSE F.IDADE END",
                           "LEFT JOIN PAT ON PAT.CD_PROCED = F.CD_PROCED AND PAT.CD_ATRIBUTO = '012' ");
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const QString data = QStringLiteral("!99/99/9999;1;_");
    auto r = [](const char *c, int tamanho = -1, const QString &mascara = {}) {
        return TRegraCampo::Padrao(c, c, mascara, false, {}, {}, tamanho);
    };
    static const TRegrasCampo regras = {
        r("ID_FATURA_BPA_TU"),
        r("TIPO_BPA"),
        r("CD_UNIDADE"),
        r("ANO", 4),
        r("MES", 2),
        r("CD_PROCED", 11),
        r("QTD"),
        r("IDADE", 3),
        r("CD_CBO", 6),
        r("CNS_MEDICO", 15),
        r("MEDICO", 50),
        r("DATA_ATEND", -1, data),
        r("CD_CID", 5),
        r("CD_CARATER_ATEND", 2),
        r("NAUT", 13),
        r("PACIENTE", 30),
        r("CNS_PACIENTE", 15),
        r("SEXO", 1),
        r("DTNASCTO", -1, data),
        r("CD_RACA", 2),
        r("CD_MUNICIPIO", 7),
        r("CD_NACIONALIDADE", 3),
        r("CD_ETNIA", 4),
        r("PRD_SERVICO", 3),
        r("PRD_CLASS", 3),
        r("PRD_EQUIPE", 12),
        r("PRD_LOGRAD_PCNTE", 3),
        r("PRD_CEP_PCNTE", 8),
        r("PRD_END_PCNTE", 30),
        r("PRD_COMPL_PCNTE", 10),
        r("PRD_NUM_PCNTE", 5),
        r("PRD_BAIRRO_PCNTE", 30),
        r("PRD_DDTEL_PCNTE", 2),
        r("PRD_TEL_PCNTE", 9),
        r("PRD_EMAIL_PCNTE", 40),
    };
    return regras;
}

const QStringList Chaves = {"ID_FATURA_BPA_TU"};

} // namespace

QString TFatura_bpa_tu::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TFatura_bpa_tu, Regras(), Chaves, QStringList())
