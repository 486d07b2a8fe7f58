#include "tables/u_classe_cadest_outros.h"

namespace {

// Base text O: the other medicines with their unit of supply and route. Ends with a blank.
const QString O =
    QStringLiteral("SELECT OP.*, U.UNIDADE, A.DE_APLICACAO FROM CADEST_OUTROS OP LEFT JOIN UNIDADE U ON U.UNID1 = "
                   "OP.UNID1 LEFT JOIN APLICACAO_MEDICACAO A ON A.CD_APLICACAO = OP.CD_APLICACAO ");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return O;
    case 1: return O + " WHERE OP.CD_MEDICAMENTO IS NULL";
    case 2: return O + " WHERE OP.CD_MEDICAMENTO = :CD_MEDICAMENTO";
    case 3: return O + " WHERE DISC1 LIKE :DISC1 ";
    case 4: return O + " WHERE DISC1 = :DISC1 ";
    case 5:
        // Active other medicines and the prescribable catalogue products in one list;
        // the catalogue's descriptions are indented by two blanks.
        return "SELECT CAST(NULL AS VARCHAR(11)) AS CADPRO, O.CD_MEDICAMENTO, O.CD_MEDICAMENTO AS "
               "CD_PRODUTO, O.CD_APLICACAO, CAST(O.DISC1 AS VARCHAR(200)) AS DISC1, O.UNID1, CAST('O' AS "
               "CHAR(1)) AS TIPO FROM CADEST_OUTROS O  WHERE (O.FLG_ATIVO = 'S') UNION SELECT P.CADPRO, "
               "CAST(NULL AS INTEGER) AS CD_MEDICAMENTO, P.CADPRO AS CD_PRODUTO, P.CD_APLICACAO, "
               "CAST('  '||P.DISC1 AS VARCHAR(200)) AS DISC1, P.UNID1, CAST('P' AS CHAR(1)) AS TIPO FROM "
               "CADEST P WHERE (P.FLG_ATIVO = 'T') AND (P.FLG_RECEITA = 'S') ";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("CD_MEDICAMENTO", "CD_MEDICAMENTO", {}, true),
        TRegraCampo::Padrao("DISC1", "DISC1", {}, false, {}, {}, 200),
        TRegraCampo::Padrao("UNID1", "UNID1", {}, false, {}, {}, 5),
    };
    return regras;
}

const QStringList Chaves = {"CD_MEDICAMENTO"};
const QStringList Juntadas = {"UNIDADE", "DE_APLICACAO"};

} // namespace

QString TCadest_outros::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TCadest_outros, Regras(), Chaves, Juntadas)
