/*
 * Builds the SQL texts for the product catalogue and the rules for its columns. Get_SQL passes the
 * query kind to Texto, which either extends the base text B, calls ComEstoque or Precos, or
 * returns a text of its own. The stock and price-guide joins are shared pieces, so a change in one
 * reaches several kinds. Kinds that use the stock join need :CD_UNIDADE bound, even when their own
 * filter does not mention a unit.
 */
#include "tables/u_classe_Cadest.h"

namespace {

// The price-guide join: the product's BRASINDICE code holds the laboratory (1 to 3),
// the medicine (4 to 8) and the presentation (9 to 12).
const QString JuntaBrasindice =
    QStringLiteral("LEFT JOIN BRASINDICE B ON B.CD_MEDI = CAST(SUBSTRING(C.BRASINDICE FROM 4 FOR 5) AS VARCHAR(5))"
                   "                       AND B.CD_LABO = CAST(SUBSTRING(C.BRASINDICE FROM 1 FOR 3) AS VARCHAR(3))"
                   "                       AND B.CD_APRE = CAST(SUBSTRING(C.BRASINDICE FROM 9 FOR 4) AS VARCHAR(4)) ");

// The unit is tested in the ON and not in a WHERE, so a product without stock in that unit stays
// in the result with null quantities. B is put together from this and JuntaBrasindice at start-up,
// so both must stay above it.
const QString JuntaEstoque =
    QStringLiteral("LEFT JOIN ESTOQUE E ON E.CD_UNIDADE = :CD_UNIDADE AND E.CADPRO = C.CADPRO ");

// Base text B: every product with the stock of unit :CD_UNIDADE and its descriptions.
// No WHERE; ends with a blank.
const QString B = "SELECT E.QUAN1, E.QUAN2, E.QUAN3, E.VAUN1, E.VATO1, E.VATO2, E.VATO3, E.VATO4, "
                  "E.CD_UNIDADE, E.ESTOQUEMIN, E.ESTOQUEMAX, E.ESTOQUEMIN AS ESTOQUEMIN2, "
                  "G.NOME AS NOME_GRUPO, SG.NOME AS SUBGRUPO_NOME, L.NOME AS LABORATORIO, CL.DE_CLASSIF, "
                  "U.UNIDADE, P.DE_PSICO, F.DE_FRACAO, B.DE_MEDI, B.QTD_EMB, B.VALOR_UNT, B.CD_TISS, "
                  "B.CD_TUSS, CM.DE_CATMAT, CE.DE_MEDICAMENTO, CM.FLG_TIPO, MC.DE_CAPSULA, A.DE_APLICACAO, "
                  "C.*, CAST(NULL AS VARCHAR(100)) AS PRODUTO_UNIFICOU FROM CADEST C " +
    JuntaEstoque +
    "LEFT JOIN CADGRUPO G ON G.GRUPO = C.GRUPO "
    "LEFT JOIN CADSUBGRUPO SG ON SG.GRUPO = C.GRUPO AND SG.SUBGRUPO = C.SUBGRUPO "
    "LEFT JOIN CADLAB L ON L.CD_LAB = C.CD_LAB "
    "LEFT JOIN CADEST_CLASSIF CL ON CL.CD_CLASSIF = C.CD_CLASSIF "
    "LEFT JOIN UNIDADE U ON U.UNID1 = C.UNID1 "
    "LEFT JOIN MANIPULA_CAPSULAS MC ON MC.CD_CAPSULA = C.CD_CAPSULA "
    "LEFT JOIN PSICOTROPICO P ON P.CD_PSICO = C.CD_PSICO "
    "LEFT JOIN FRACAO F ON F.CD_FRACAO = C.CD_FRACAO "
    "LEFT JOIN CATMAT CM ON CM.CD_CATMAT = C.CD_CATMAT "
    "LEFT JOIN CATMAT_ESUS CE ON CE.CD_CATMAT = C.CD_CATMAT_ESUS "
    "LEFT JOIN APLICACAO_MEDICACAO A ON A.CD_APLICACAO = C.CD_APLICACAO " +
    JuntaBrasindice;

// Kinds 9 and 19: the products with the unit's stock; kind 19 only those it holds.
QString ComEstoque(const QString &colunasEstoque, const QString &juntaEstoque)
{
    // The column list goes in without a trailing comma, and the join must define alias E and end
    // with a blank. LABORATORIO in the callers' lists relies on alias L, joined last. The group
    // names are DE_GRUPO and DE_SUBGRUPO here, but NOME_GRUPO and SUBGRUPO_NOME in B.
    return "SELECT " + colunasEstoque +
        ", E.CD_UNIDADE, E.ESTOQUEMIN, E.ESTOQUEMAX, E.ESTOQUEMIN AS ESTOQUEMIN2, F.DE_FRACAO, "
        "B.QTD_EMB, B.VALOR_UNT, B.CD_TISS, B.CD_TUSS, G.NOME AS DE_GRUPO, SG.NOME AS DE_SUBGRUPO, "
        "CL.DE_CLASSIF, MC.DE_CAPSULA, A.DE_APLICACAO, P.DE_PSICO, C.* FROM CADEST C " +
        juntaEstoque +
        "LEFT JOIN CADGRUPO G ON G.GRUPO = C.GRUPO "
        "LEFT JOIN CADSUBGRUPO SG ON SG.GRUPO = C.GRUPO AND SG.SUBGRUPO = C.SUBGRUPO "
        "LEFT JOIN CADEST_CLASSIF CL ON CL.CD_CLASSIF = C.CD_CLASSIF "
        "LEFT JOIN UNIDADE U ON U.UNID1 = C.UNID1 "
        "LEFT JOIN MANIPULA_CAPSULAS MC ON MC.CD_CAPSULA = C.CD_CAPSULA "
        "LEFT JOIN APLICACAO_MEDICACAO A ON A.CD_APLICACAO = C.CD_APLICACAO "
        "LEFT JOIN FRACAO F ON F.CD_FRACAO = C.CD_FRACAO "
        "LEFT JOIN PSICOTROPICO P ON P.CD_PSICO = C.CD_PSICO " +
        JuntaBrasindice + "LEFT JOIN CADLAB L ON L.CD_LAB = C.CD_LAB ";
}

// Kinds 23 and 24: the price list of one product type.
QString Precos(const QString &tipo)
{
    // The type is placed in the text as a literal and not as a parameter; kinds 23 and 24 pass the
    // constants P and M. VALOR_FATOR has no source column: it comes back null, typed as a double.
    return "SELECT E.VAUN1, E.VATO4, C.VAUNVEN, C.VAUNVEN2, C.VAUNVEN3, B.VALOR_UNT, E.CD_UNIDADE, "
           "U.UNIDADE, B.DE_MEDI, B.QTD_EMB, A.DE_APLICACAO, C.CADPRO, C.DISC1, C.UNID1, C.BRASINDICE, "
           "C.CD_CADEST_TISS, C.CD_CADEST_TUSS, C.CD_CADEST_SIMPRO, C.CD_CADEST_ABCFARMA, C.TIPOPRO, "
           "CAST(NULL AS DOUBLE PRECISION) AS VALOR_FATOR FROM CADEST C " +
        JuntaEstoque +
        "LEFT JOIN UNIDADE U ON U.UNID1 = C.UNID1 "
        "LEFT JOIN APLICACAO_MEDICACAO A ON A.CD_APLICACAO = C.CD_APLICACAO " +
        JuntaBrasindice + "WHERE C.TIPOPRO = '" + tipo + "'";
}

QString Texto(int TipoSQL)
{
    // Each kind expects its own parameters, and a number not listed gives an empty text.
    switch (TipoSQL) {
    case 0: return B;
    // CADPRO is the key, so this matches no product and gives the columns alone.
    case 1: return B + " WHERE C.CADPRO IS NULL";
    case 2: return B + " WHERE C.CADPRO = :CADPRO";
    case 3:
        return "SELECT C.DISC1, C.UNID1, C.TIPOPRO, C.FLG_ATIVO, C.FLG_DOSE_DIARIA, C.FLG_DOCUM, "
               "C.FLG_LABORATORIO, C.FLG_MANIPULADO, C.CD_CAPSULA, C.CD_APLICACAO, C.QTD_MIN_SAIDA, "
               "C.QTD_MAX_SAIDA, E.VAUN1 AS PRECO, E.VATO4 AS PRECOMEDIO, E.QUAN3, E.VATO3, E.VAUNVEN, "
               "C.VAUNPREG AS PRECOPREGAO FROM CADEST C LEFT JOIN ESTOQUE E ON E.CADPRO = C.CADPRO AND "
               "E.CD_UNIDADE = :CD_UNIDADE WHERE C.CADPRO = :CADPRO";
    // LIKE adds no wildcards of its own; they have to be in the value bound to :ID.
    case 4: return "SELECT CADPRO FROM CADEST WHERE ID LIKE :ID";
    // Finds a lot by its bar code. The lot's label quantity wins and the product's is the fallback
    // for null: a null lot with product quantity 30 gives 30, while a lot quantity of 0 stays 0.
    case 5:
        return "SELECT B.CADPRO, B.LOTE, B.VENCIMENTO, CASE WHEN B.QTD_ETIQUETA IS NULL THEN P.QTDETQ "
               "ELSE B.QTD_ETIQUETA END AS QTDETQ FROM LOTE_CODBAR B LEFT JOIN CADEST P ON P.CADPRO = "
               "B.CADPRO WHERE B.CODIGO_BARRA = :CODIGO_BARRA";
    case 6:
        return "SELECT B.CADPRO, C.QTDETQ FROM CADEST_CODBAR B LEFT JOIN CADEST C ON C.CADPRO = B.CADPRO "
               "WHERE B.CODIGO_BARRA = :CODIGO_BARRA";
    case 7: return "SELECT C.CADPRO, C.DISC1, C.UNID1 FROM CADEST C ";
    // One value serves both comparisons, the ID and the bar code, and FIRST 1 limits the answer to
    // a single product.
    case 8: return "SELECT FIRST 1 CADPRO FROM CADEST WHERE (ID = :ID OR CD_BARRA= :ID) ";
    case 9:
        return ComEstoque("E.QUAN3, L.NOME AS LABORATORIO, E.QUAN1, E.QUAN2, E.QUAN3, E.VAUN1, E.VATO1, "
                          "E.VATO2, E.VATO3, E.VATO4, E.VAUNVEN",
                          JuntaEstoque);
    // Gives the highest sequence and the number of products in a subgroup: codes 001, 002 and 005
    // give ULTIMO 005 and QUANTIDADE 3. For an empty subgroup ULTIMO is null and QUANTIDADE is 0.
    case 10:
        return "SELECT MAX(CODIGO) AS ULTIMO, (SELECT COUNT(*) FROM CADEST WHERE GRUPO = :GRUPO AND "
               "SUBGRUPO = :SUBGRUPO) AS QUANTIDADE FROM CADEST WHERE GRUPO = :GRUPO AND SUBGRUPO = :SUBGRUPO";
    // The group is joined through the subgroup row, so NOME_GRUPO is null as well when the
    // subgroup is not found.
    case 11:
        return "SELECT P.CADPRO, P.ID, P.DISC1, P.GRUPO, G.NOME AS NOME_GRUPO, P.SUBGRUPO, P.UNID1, "
               "P.FLG_ATIVO, SG.NOME AS NOME_SUBGRUPO FROM CADEST P LEFT JOIN CADSUBGRUPO SG ON SG.GRUPO = "
               "P.GRUPO AND SG.SUBGRUPO = P.SUBGRUPO LEFT JOIN CADGRUPO G ON G.GRUPO = SG.GRUPO WHERE "
               "P.CADPRO = :CADPRO";
    // The WHERE on E cancels the effect of the LEFT JOIN: a product with no stock row in the unit
    // gives no row at all.
    case 12:
        return "SELECT C.ID, C.CADPRO, C.DISC1, C.UNID1, C.FLG_ATIVO, C.TIPOPRO, E.QUAN3, E.VAUN1, E.VATO4, "
               "C.BRASINDICE, B.VALOR_UNT FROM CADEST C " +
            JuntaEstoque + JuntaBrasindice + "WHERE E.CD_UNIDADE = :CD_UNIDADE AND E.CADPRO = :CADPRO ";
    case 13: return B + " WHERE (C.FLG_ATIVO = 'T')";
    // Kinds 14 to 17 split the active products by type and TISS code: 14 is P with a code, 15 P
    // without, 16 M with, 17 M without. Null and blank both count as having no code.
    case 14:
        return B + " WHERE (NOT C.CD_CADEST_TISS IS NULL AND C.CD_CADEST_TISS<>'') " + "AND (C.FLG_ATIVO = 'T') " +
            "AND (C.TIPOPRO='P') ";
    case 15:
        return B + " WHERE (C.CD_CADEST_TISS IS NULL OR C.CD_CADEST_TISS='') " + "AND (C.FLG_ATIVO = 'T') " +
            "AND (C.TIPOPRO='P') ";
    case 16:
        return B + " WHERE (NOT C.CD_CADEST_TISS IS NULL AND C.CD_CADEST_TISS<>'') " + "AND (C.FLG_ATIVO = 'T') " +
            "AND (C.TIPOPRO='M') ";
    case 17:
        return B + " WHERE (C.CD_CADEST_TISS IS NULL OR C.CD_CADEST_TISS='') " + "AND (C.FLG_ATIVO = 'T') " +
            "AND (C.TIPOPRO='M') ";
    case 18: return B + " WHERE C.CADPRO_COMPRAS = :CADPRO_COMPRAS ";
    // The INNER JOIN drops products that the unit does not stock or whose QUAN1 is not above zero,
    // unlike kind 9.
    case 19:
        return ComEstoque("E.QUAN3, L.NOME AS LABORATORIO, E.VAUN1, E.VATO4, E.VAUNVEN, E.QUAN1, E.QUAN2, "
                          "E.QUAN3, E.VAUN1, E.VATO1, E.VATO2, E.VATO3",
                          "INNER JOIN ESTOQUE E ON E.CD_UNIDADE = :CD_UNIDADE AND E.CADPRO = C.CADPRO "
                          "AND E.QUAN1 > 0 ");
    case 20:
        return "SELECT CADPRO, GRUPO, SUBGRUPO, CODIGO, DISC1, UNID1, TIPOPRO, APDOS, DISCR1, NOMEDOSAL, ID, "
               "QTDETQ, CD_CLASSIF, CD_PSICO, FLG_ATIVO, BRASINDICE, QTD_EMB, CD_CADEST_TISS, "
               "CD_CADEST_SIMPRO, CD_CADEST_ABCFARMA, FLG_DOSE_DIARIA, FLG_RECEITA, CD_CATMAT, "
               "FLG_MANIPULADO, CADPRO_COMPRAS, FLG_DOCUM, CD_APLICACAO, CD_LAB, FLG_CATMAT FROM CADEST "
               "WHERE CADPRO = :CADPRO ";
    // A null FLG_PUBLICO counts as S. The stock test has no unit, so a positive QUAN3 anywhere is
    // enough.
    case 21:
        return "SELECT C.ID, C.CADPRO, C.DISC1, C.UNID1, C.FLG_ATIVO, C.TIPOPRO FROM CADEST C WHERE "
               "(C.FLG_ATIVO = 'T') AND (COALESCE(C.FLG_PUBLICO, 'S') = 'S') AND (EXISTS(SELECT QUAN2 FROM "
               "ESTOQUE WHERE CADPRO = C.CADPRO AND QUAN3 > 0))";
    case 22:
        return "SELECT C.CADPRO, C.DISC1, C.UNID1, C.TIPOPRO, C.FLG_DOCUM, C.CD_APLICACAO, A.DE_APLICACAO "
               "FROM CADEST C LEFT JOIN APLICACAO_MEDICACAO A ON A.CD_APLICACAO = C.CD_APLICACAO  WHERE "
               "C.DISC1 = :DISC1";
    case 23: return Precos("P");
    case 24: return Precos("M");
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    // Shortens the table below to column, label, mandatory flag and length; a length left out is
    // passed as -1.
    auto r = [](const char *c, const QString &label, bool obrigatorio, int tamanho = -1) {
        return TRegraCampo::Padrao(c, label, {}, obrigatorio, {}, {}, tamanho);
    };
    // Built on the first call and then shared by reference. BRASINDICE allows 12 characters
    // because JuntaBrasindice cuts it into 3, 5 and 4: 001234567890 gives laboratory 001, medicine
    // 23456 and presentation 7890.
    static const TRegrasCampo regras = {
        r("CADPRO", "Código", true, 11),
        r("GRUPO", "Cód.Grupo", true, 3),
        r("SUBGRUPO", "Cód.SubGrupo", true, 3),
        r("CODIGO", "Sequência", true, 3),
        r("DISC1", "Descrição", false, 150),
        r("UNID1", "Cód.Unidade", false, 5),
        r("TIPOPRO", "Tipo", false, 1),
        r("APDOS", "Apresentação do Fabricante", false, 50),
        r("DISCR1", "Descrição Completa", false, 255),
        r("CD_LAB", "Cód.Laboratório", false),
        r("NOMEDOSAL", "Sal", false, 80),
        r("ID", "ID", true),
        r("QTDETQ", "Qtd. Etiqueta", false),
        r("CD_CLASSIF", "Cód.Classificação", false),
        r("CD_PSICO", "Cód.Psicotrópico", false),
        r("CD_FRACAO", "Cód.Fração", false, 5),
        r("DIV_FRACAO", "Qtde.Fração", false),
        r("BRASINDICE", "Cód.BRASINDICE", false, 12),
        r("VAUNVEN", "Preço de Venda", false),
        r("FLG_ATIVO", "Ativo(S/N)", false),
        r("CD_CADEST_TISS", "Cód.TISS", false, 10),
        r("CD_CADEST_SIMPRO", "Cód.SIMPRO", false, 10),
        r("FLG_DOSE_DIARIA", "Exige Dose Diária", false, 1),
        r("CD_CADEST_ABCFARMA", "Cód.ABCFarma", false, 9),
    };
    return regras;
}

// Columns that B takes from outside CADEST. PRODUTO_UNIFICOU is listed too, since B makes it up as
// a null and the table does not supply it.
const QStringList Juntadas = {
    "QUAN1",          "QUAN2",      "QUAN3",      "VAUN1",       "VATO1",        "VATO2",         "VATO3",
    "VATO4",          "CD_UNIDADE", "ESTOQUEMIN", "ESTOQUEMIN2", "NOME_GRUPO",   "SUBGRUPO_NOME", "LABORATORIO",
    "DE_CLASSIF",     "UNIDADE",    "DE_PSICO",   "DE_FRACAO",   "DE_CATMAT",    "QTD_EMB",       "DE_MEDI",
    "VALOR_UNT",      "CD_TISS",    "CD_TUSS",    "DE_CAPSULA",  "DE_APLICACAO", "FLG_TIPO",      "PRODUTO_UNIFICOU",
    "DE_MEDICAMENTO",
};

const QStringList Chaves = {"CADPRO"};

} // namespace

QString TCadest::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TCadest, Regras(), Chaves, Juntadas)
