/*
 * Builds the SQL text for the lines of a requisition and supplies the field rules, key columns and
 * joined columns of TItens. Get_SQL passes its kind number to Texto, which returns a fixed text or
 * assembles one from shared fragments and small builder functions. The fragments are joined by
 * plain concatenation, so each piece relies on a blank at its edge. Values are never spliced in:
 * they stay as named parameters such as :NMATRICULA, which differ by kind and must be bound before
 * the query runs.
 */
#include "tables/u_classe_Itens.h"

namespace {

// Base text I: the lines with their product, diagnosis, resource, the unit's stock,
// storage place and laboratory, and empty columns the dispensing screens compute.
// Ends with a blank.
const QString I =
    QStringLiteral("SELECT I.CD_UNIDADE, I.ANO, I.NUMERO, I.ITEM, I.CADPRO, I.VALIDADE, I.POSOLOGIA, "
                   "I.QUAN_PRESCRITA, I.DOSE_DIARIA, I.DOCUM, I.FLG_MEDMAT_UTILIZACAO, I.QUAN1, I.VAUN1, I.VATO1, "
                   "I.QUAN2, I.VAUN2, I.VATO2, I.LOTE, I.ID_CRONOGRAMA, I.ID_INTER_CRONOGRAMA, I.NOTIFICACAO, "
                   "I.CD_CID, I.CD_RECURSO, I.CD_LAB, I.OBSERVACAO, P.DISC1, P.UNID1, P.TIPOPRO, P.FLG_DOSE_DIARIA, "
                   "P.FLG_LABORATORIO, P.QTD_MIN_SAIDA, P.QTD_MAX_SAIDA, E.QUAN3, E.VATO3, E.VATO4, L.LUGAR, "
                   "P.FLG_DOCUM, R.DE_RECURSO, C.DESCRICAO, F.NOME AS DE_LAB, "
                   "CAST(NULL AS DATE) AS DT_ULT_RETIRADA, CAST(NULL AS SMALLINT) AS DIAS, "
                   "CAST(NULL AS VARCHAR(50)) AS POSOLOGIA_ANTERIOR, CAST(NULL AS VARCHAR(50)) AS UNIDADE_ANTERIOR, "
                   "CAST(NULL AS DOUBLE PRECISION) AS QUAN_ANTERIOR, "
                   "CAST(NULL AS DOUBLE PRECISION) AS DOSE_DIARIA_ANTERIOR, CAST(NULL AS DATE) AS DATA_LIBERAR, "
                   "CAST(NULL AS VARCHAR(1)) AS DESBLOQUEADO, CAST(NULL AS VARCHAR(13)) AS ID "
                   "FROM ITENS I LEFT JOIN CADEST P ON P.CADPRO = I.CADPRO "
                   "LEFT JOIN CID C ON C.CD_CID = I.CD_CID "
                   "LEFT JOIN ITENS_RECURSO R ON R.CD_RECURSO = I.CD_RECURSO "
                   "LEFT JOIN ESTOQUE E ON E.CD_UNIDADE = I.CD_UNIDADE AND E.CADPRO = I.CADPRO "
                   "LEFT JOIN CADEST_LOCAL L ON L.CD_UNIDADE = I.CD_UNIDADE AND L.CADPRO = I.CADPRO "
                   "LEFT JOIN CADLAB F ON F.CD_LAB = I.CD_LAB ");

// A requisition with its lines.
const QString RequisicaoItens =
    QStringLiteral("FROM REQUISICAO R LEFT JOIN ITENS I ON I.CD_UNIDADE = R.CD_UNIDADE AND I.ANO = R.ANO AND "
                   "I.NUMERO = R.NUMERO ");

// Kinds 6 and 7: a hospital stay's products of one kind with the unit's prices.
QString ProdutosInternacao(const QString &tipo)
{
    // The ordinals in GROUP BY point at the first seven selected columns, so a column inserted
    // before the sums shifts them and the list must be renumbered. The date and POSOLOGIA are part
    // of the group: quantities 2 and 3 of one product on the same day with equal POSOLOGIA and
    // prices give one row with QTD_REAL 5, but on two days they give two rows.
    return "SELECT I.CADPRO, P.DISC1, P.UNID1, R.DATAS, I.POSOLOGIA AS FABRICANTE, E.VAUN1, E.VAUNVEN, "
           "SUM(I.QUAN2) AS QTD_REAL, SUM(I.VAUN2) AS VALOR_UNIT " +
        RequisicaoItens +
        "LEFT JOIN CADEST P ON P.CADPRO = I.CADPRO "
        "LEFT JOIN ESTOQUE E ON E.CD_UNIDADE = I.CD_UNIDADE AND E.CADPRO = I.CADPRO "
        "WHERE (R.ID_INTERNACAO = :ID_INTERNACAO) AND " +
        tipo + " GROUP BY 1,2,3,4,5,6,7";
}

// Kinds 8 and 10: the patient's latest dispensed lines.
const QString Ultimas =
    QStringLiteral("SELECT FIRST(5) R.DATAS, U.NOMEFANTASIA, I.CADPRO, P.DISC1, P.UNID1, I.QUAN_PRESCRITA, I.QUAN2, "
                   "I.POSOLOGIA, I.LOTE, I.VALIDADE, I.DOSE_DIARIA, "
                   "COALESCE(M.NOME, R.MEDICO_FORA_NOME) AS MEDICO, I.CD_UNIDADE "
                   "FROM REQUISICAO R INNER JOIN ITENS I ON I.CD_UNIDADE = R.CD_UNIDADE AND I.ANO = R.ANO AND "
                   "I.NUMERO = R.NUMERO INNER JOIN CADUNI U ON U.CD_UNIDADE = I.CD_UNIDADE "
                   "INNER JOIN CADEST P ON P.CADPRO = I.CADPRO LEFT JOIN CADMEDICO M ON M.CD_MEDICO = R.CD_MEDICO ");

// Kinds 14 and 15: quantities per product dispensed outside or inside an attendance.
QString QuantidadesPaciente(const QString &onde)
{
    // The caller's text in onde must be a whole WHERE clause, as the grouping follows it directly.
    // FLG_MEDMAT_UTILIZACAO is grouped too, so one product used under two flags comes back as two
    // rows and has to be added up by the reader if a single total is wanted.
    return "SELECT I.CADPRO, P.TIPOPRO, I.FLG_MEDMAT_UTILIZACAO, P.VAUNVEN, SUM(I.QUAN2) AS QTD " + RequisicaoItens +
        "LEFT JOIN CADEST P ON P.CADPRO = I.CADPRO " + onde +
        " GROUP BY I.CADPRO, P.TIPOPRO, I.FLG_MEDMAT_UTILIZACAO, P.VAUNVEN "
        "ORDER BY P.TIPOPRO, I.CADPRO, I.FLG_MEDMAT_UTILIZACAO";
}

// Kinds 11 and 16: dispensed lines with requisition, patient, prescriber, unit and user.
QString LinhasDispensadas(const QString &primeiros, const QString &onde)
{
    // The text in primeiros lands right after SELECT and must bring its own trailing blank, or be
    // empty for no row limit. The prescriber's name falls back to MEDICO_FORA_NOME when no
    // CADMEDICO row matches. Since ITENS is left joined, a requisition without lines still yields
    // one row, with its item columns null.
    return "SELECT " + primeiros +
        "R.CD_UNIDADE, R.ANO, R.NUMERO, R.REQUISICAO, R.DATAS, R.HORAS, R.NMATRICULA, "
        "C.NOME AS NOME_PACIENTE, I.ITEM, I.CADPRO, P.DISC1, P.UNID1, I.QUAN1, I.QUAN2, I.VAUN2, "
        "I.VATO2, I.LOTE, I.VALIDADE, I.POSOLOGIA, COALESCE(M.NOME, R.MEDICO_FORA_NOME) AS MEDICO, "
        "U.NOMEFANTASIA, US.NOME AS USUARIO " +
        RequisicaoItens +
        "LEFT JOIN CADEST P ON P.CADPRO = I.CADPRO "
        "LEFT JOIN CADSOCIAL C ON C.NMATRICULA = R.NMATRICULA "
        "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = R.CD_MEDICO "
        "LEFT JOIN CADUNI U ON U.CD_UNIDADE = R.CD_UNIDADE "
        "LEFT JOIN USUARIOS US ON US.CODIGO = R.CD_USUARIO " +
        onde + " ORDER BY R.DATAS DESC, R.HORAS DESC";
}

// Maps a kind number to its complete query; an unknown number gives a null string, not an error.
QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return I;
    case 1: return I + " WHERE I.CD_UNIDADE IS NULL";
    case 2:
        return I + " WHERE I.CD_UNIDADE = :CD_UNIDADE " + "AND I.ANO = :ANO " + "AND I.NUMERO = :NUMERO " +
            "ORDER BY I.ITEM";
    case 3:
        // The inner join on CADEST drops requisitions without lines, even though ITENS is left
        // joined, because their I.CADPRO is null. Both tables have an OBSERVACAO, hence the alias
        // OBSERVACAO_ITEM for the line's own.
        return "SELECT R.DATAS, R.HORAS, R.OBSERVACAO, I.CD_UNIDADE, I.CADPRO, I.QUAN_PRESCRITA, I.QUAN2, "
               "I.POSOLOGIA, I.LOTE, I.VALIDADE, I.DOSE_DIARIA, P.DISC1, P.UNID1, C.NOME AS NOME_PACIENTE, "
               "C.DATANASCIMENTO, C.CPF, COALESCE(M.NOME, R.MEDICO_FORA_NOME) AS MEDICO, I.VAUN2, I.VATO2, "
               "I.OBSERVACAO AS OBSERVACAO_ITEM, U.NOMEFANTASIA, US.NOME AS USUARIO FROM REQUISICAO R "
               "LEFT JOIN ITENS I ON I.CD_UNIDADE = R.CD_UNIDADE AND I.ANO = R.ANO AND I.NUMERO = R.NUMERO "
               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = I.CD_UNIDADE "
               "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = R.CD_MEDICO "
               "LEFT JOIN CADSOCIAL C ON C.NMATRICULA = R.NMATRICULA "
               "INNER JOIN CADEST P ON P.CADPRO = I.CADPRO "
               "LEFT JOIN USUARIOS US ON US.CODIGO = R.CD_USUARIO "
               "WHERE R.NMATRICULA = :NMATRICULA ORDER BY R.DATAS DESC, R.HORAS DESC, P.DISC1 ";
    case 4:
        // Totals are split by day: 2 units on one day and 1 on the next give two rows here, while
        // kind 5 adds them to 3.
        return "SELECT R.DATAS, I.CADPRO, P.TIPOPRO, I.FLG_MEDMAT_UTILIZACAO, SUM(I.QUAN2) AS QTD " + RequisicaoItens +
            "LEFT JOIN CADEST P ON P.CADPRO = I.CADPRO "
            "WHERE R.ID_INTERNACAO = :ID_INTERNACAO "
            "GROUP BY R.DATAS, I.CADPRO, P.TIPOPRO, I.FLG_MEDMAT_UTILIZACAO "
            "ORDER BY R.DATAS, P.TIPOPRO, I.CADPRO, I.FLG_MEDMAT_UTILIZACAO";
    case 5:
        // Because of GROUP BY, a product with no lines in the stay gives no row at all, not a row
        // with zero.
        return "SELECT I.CADPRO, SUM(I.QUAN2) AS QTD FROM REQUISICAO R LEFT JOIN ITENS I ON I.CD_UNIDADE = "
               "R.CD_UNIDADE AND I.ANO = R.ANO AND I.NUMERO = R.NUMERO WHERE R.ID_INTERNACAO = "
               ":ID_INTERNACAO AND I.CADPRO = :CADPRO GROUP BY I.CADPRO ";
    case 6: return ProdutosInternacao("(P.TIPOPRO = 'P')");
    case 7: return ProdutosInternacao("(P.TIPOPRO <> 'P')");
    // FIRST(5) applies after the ordering, so these are the five newest lines, not requisitions:
    // one recent requisition with six lines fills the whole result.
    case 8: return Ultimas + "WHERE R.NMATRICULA = :NMATRICULA " + "ORDER BY R.DATAS DESC, P.DISC1 ";
    case 10: return Ultimas + "WHERE R.CD_UNIDADE = -1";
    case 11: return LinhasDispensadas({}, "WHERE R.CD_UNIDADE_FA = :CD_UNIDADE AND R.NFICHA = :NFICHA");
    case 12:
        // DISTINCT reduces a product entered several times to one row per unit and product.
        return "SELECT DISTINCT I.CD_UNIDADE, I.CADPRO FROM ITENS I WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND "
               "(I.QUAN1 > 0) AND NOT EXISTS (SELECT CADPRO FROM ESTOQUE WHERE CD_UNIDADE = I.CD_UNIDADE "
               "AND CADPRO = I.CADPRO)";
    case 13:
        // VALIDADE is among the distinct columns, so one lot recorded with two expiry dates comes
        // back twice.
        return "SELECT DISTINCT I.CD_UNIDADE, I.CADPRO, I.LOTE, I.VALIDADE FROM ITENS I WHERE "
               "(I.CD_UNIDADE = :CD_UNIDADE) AND NOT EXISTS (SELECT CADPRO FROM LOTE_UNIDADE WHERE "
               "CD_UNIDADE = I.CD_UNIDADE AND CADPRO = I.CADPRO AND LOTE = I.LOTE)";
    case 14:
        // NFICHA must be null here and must equal a value in kind 15, so no requisition is counted
        // by both.
        return QuantidadesPaciente("WHERE R.NMATRICULA = :NMATRICULA AND R.DATAS = :DATA AND "
                                   "R.CD_UNIDADE = :CD_UNIDADE_ESTOQUE AND R.NFICHA IS NULL");
    case 15: return QuantidadesPaciente("WHERE R.CD_UNIDADE_FA = :CD_UNIDADE_FA AND R.NFICHA = :NFICHA");
    // The limit acts on the newest-first order, keeping the latest 100 lines.
    case 16: return LinhasDispensadas("FIRST 100 ", "WHERE R.CD_TIPO_LANCTO = :CD_TIPO_LANCTO");
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const QString quantidade = QStringLiteral("A Quantidade é obrigatória e não pode ser Zero!");
    // Reorders the arguments for TRegraCampo::Padrao so that the rarely used ones come last and
    // can be omitted; a length of -1 stands for none given.
    auto r = [](const char *c, const QString &label, bool obrigatorio, int tamanho = -1, const QString &mascara = {},
                const QString &mensagem = {}) {
        return TRegraCampo::Padrao(c, label, mascara, obrigatorio, {}, mensagem, tamanho);
    };
    // Built once, on the first call, and then shared by reference. The CADPRO length of 11 counts
    // the mask's nine digits plus its two dots.
    static const TRegrasCampo regras = {
        r("CD_UNIDADE", "Cód.Unidade", true),
        r("ANO", "Ano", true, 4),
        r("NUMERO", "Número", true, 7),
        r("ITEM", "Item", true),
        r("CADPRO", "Cód.Produto", true, 11, "!999.999.999;1;_"),
        r("QUAN1", "Qtd. Entrada", false, -1, {}, quantidade),
        r("VAUN1", "Val.Unit. Entrada", false),
        r("VATO1", "Val.Total Entrada", false),
        r("QUAN2", "Qtd. Saída", false, -1, {}, quantidade),
        r("VAUN2", "Val.Unit. Saída", false),
        r("VATO2", "Val.Total Saída", false),
        r("LOTE", "Lote", false, 12),
        r("VALIDADE", "Validade", false, -1, "!99/99/9999;1;_"),
        r("POSOLOGIA", "Posologia", false, 50),
        r("DOCUM", "Nº Série da Receita", false, 10),
        r("QUAN_PRESCRITA", "Qtd.Prescrita", false),
        r("DOSE_DIARIA", "Dose Diária", false),
        r("FLG_MEDMAT_UTILIZACAO", "Uso Sala ou Enfermagem", false, 2),
    };
    return regras;
}

// Names are the result columns of I, so aliases count: DE_LAB is listed, not NOME. Each one comes
// from a joined table or from a CAST(NULL ...) placeholder, not from ITENS.
const QStringList Juntadas = {
    "DISC1",
    "UNID1",
    "VATO4",
    "TIPOPRO",
    "QUAN3",
    "VATO3",
    "DT_ULT_RETIRADA",
    "DIAS",
    "POSOLOGIA_ANTERIOR",
    "UNIDADE_ANTERIOR",
    "QUAN_ANTERIOR",
    "DOSE_DIARIA_ANTERIOR",
    "DATA_LIBERAR",
    "ID",
    "FLG_DOSE_DIARIA",
    "DESCRICAO",
    "LUGAR",
    "FLG_DOCUM",
    "DE_RECURSO",
    "DE_LAB",
    "QTD_MIN_SAIDA",
    "QTD_MAX_SAIDA",
    "DESBLOQUEADO",
};

// The first three columns tie a line to its requisition in the joins above, and ITEM tells the
// lines within it apart.
const QStringList Chaves = {"CD_UNIDADE", "ANO", "NUMERO", "ITEM"};

} // namespace

QString TItens::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TItens, Regras(), Chaves, Juntadas)
