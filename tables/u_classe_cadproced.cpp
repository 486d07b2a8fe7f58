/*
 * Holds the procedure queries and field rules. Some kinds filter the plain table text B; the
 * others are complete statements that pair procedures with a companion table, giving one row per
 * pair. Get_SQL delegates to Texto, and the macro receives an empty joined list.
 */
#include "tables/u_classe_cadproced.h"

namespace {

// Has no trailing blank, so each filter added to it must begin with one.
const QString B = QStringLiteral("SELECT * FROM CADPROCED");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0: return B;
    case 1: return B + " WHERE CD_PROCED IS NULL";
    case 2: return B + " WHERE CD_PROCED = :CD_PROCED";
    case 3: return B + " WHERE TIPO_TABELA = :TIPO_TABELA";
    case 4:
        return "SELECT PA.CD_PROCED, P.NOME, P.VALOR FROM PA INNER JOIN CADPROCED P ON P.CD_PROCED = PA.CD_PROCED "
               "LEFT JOIN PT ON PT.CD_PROCED = PA.CD_PROCED ";
    case 5:
        // A procedure without any PC row still gives one row, with CD_CID null.
        return " SELECT P.CD_PROCED, PC.CD_CID FROM CADPROCED P LEFT JOIN PC ON PC.CD_PROCED = P.CD_PROCED WHERE "
               "P.CD_PROCED = :CD_PROCED";
    case 6:
        // The test on PR.CD_REGISTRO discards nulls, so the left join to PR acts as an inner one.
        // Each PM row repeats the result: two PM rows and one '02' row give two rows.
        return "SELECT P.CD_PROCED, PR.CD_REGISTRO FROM CADPROCED P INNER JOIN PM PM ON PM.CD_PROCED = P.CD_PROCED "
               "LEFT JOIN PR ON PR.CD_PROCED = P.CD_PROCED WHERE P.CD_PROCED = :CD_PROCED AND PR.CD_REGISTRO = "
               "'02' ";
    case 7:
        return "SELECT P.*, C.CD_CBO FROM CADPROCED P LEFT JOIN PCBO C ON C.CD_PROCED = P.CD_PROCED WHERE "
               "C.CD_CBO = :CD_CBO ";
    case 8: return "SELECT ATIVO FROM CADPROCED WHERE CD_PROCED = :CD_PROCED ";
    // Here 9 is a list of its own, not a repeat of 0 as in TCadmedico.
    case 9:
        return "SELECT P.CD_PROCED, PP.CD_TIPOPREST FROM CADPROCED P LEFT JOIN PP ON PP.CD_PROCED = P.CD_PROCED "
               "WHERE P.CD_PROCED = :CD_PROCED ";
    case 10:
        // A procedure with both modalities comes back once for each, per PR row.
        return "SELECT P.*, PR.CD_REGISTRO FROM CADPROCED P INNER JOIN PM PM ON PM.CD_PROCED = P.CD_PROCED LEFT "
               "JOIN PR ON PR.CD_PROCED = P.CD_PROCED WHERE P.CD_PROCED = :CD_PROCED AND (PM.CD_MODALIDADE = "
               "'01' OR PM.CD_MODALIDADE = '05') ";
    case 11:
        // The modality test sits in the join, not in WHERE, so an '06' procedure with neither
        // modality is still listed once. Moving it to WHERE would drop those procedures.
        return "SELECT P.CD_PROCED, P.NOME, P.VLR_TOTA AS VALOR FROM CADPROCED P LEFT JOIN PM PM ON PM.CD_PROCED = "
               "P.CD_PROCED AND (PM.CD_MODALIDADE = '01' OR PM.CD_MODALIDADE = '05') WHERE(P.CD_PROCED LIKE "
               "'06%') ";
    case 12: return "SELECT * FROM CADPROCED WHERE (CD_PROCED = :CD_PROCED) AND (ATIVO = 'S')";
    case 13: return B + " WHERE (CHAR_LENGTH(CD_PROCED) = 10) AND (CD_PROCED LIKE '02%')";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    auto r = [](const char *c, const QString &label, int tamanho = -1, bool obrigatorio = false) {
        return TRegraCampo::Padrao(c, label, {}, obrigatorio, {}, {}, tamanho);
    };
    static const TRegrasCampo regras = {
        r("CD_PROCED", "Cód.Procedimento", 11, true),
        r("CODIGO", "Código", 7),
        r("DIGITOVERIF", "Dígito", 1),
        r("TIPOPAB", "PAB", 3),
        r("NOME", "Procedimento", 60),
        r("VALOR", "Valor"),
        r("ATIVO", "Ativo"),
        r("VALOR_PAR", "Valor Particular"),
        r("TIPO_TABELA", "Tabela", 10),
    };
    return regras;
}

const QStringList Chaves = {"CD_PROCED"};

} // namespace

QString TCadproced::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TCadproced, Regras(), Chaves, QStringList())
