/*
 * Supplies the query texts for BS_DOACAO joined to the donor, and hands the field rules, the
 * two-column key and the joined column names to the shared class macro. Every non-empty text
 * starts from Base, so the result columns stay the same whichever filter is chosen.
 */
#include "tables/u_classe_bs_doacao.h"

namespace {
// The left join keeps a donation whose donor row is missing; its four donor columns then come back
// null.
const QString Base = QStringLiteral("SELECT R.*, D.NOME, D.SEXO, D.DATANASCIMENTO, D.STATUS FROM BS_DOACAO R "
                                    "LEFT JOIN BS_DOADOR D ON D.CD_DOADOR = R.CD_DOADOR ");

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_UNIDADE", true),
    TRegraCampo::Simples("CD_DOACAO", true),
    TRegraCampo::Simples("DT_DOACAO", false, -1, MascaraData),
    TRegraCampo::Simples("HR_DOACAO", false, -1, MascaraHora),
    TRegraCampo::Simples("CD_DOADOR", false),
    TRegraCampo::Simples("FLG_SITUACAO", false, 1),
    TRegraCampo::Simples("DT_PROXIMA", false, -1, MascaraData),
    TRegraCampo::Simples("OBSERVACAO", false, 100),
};
const QStringList Chaves = {"CD_DOACAO", "CD_UNIDADE"};
const QStringList Juntadas = {"NOME", "SEXO", "DATANASCIMENTO", "STATUS"};
} // namespace

QString TBs_doacao::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE R.CD_UNIDADE IS NULL";
    case 2: return Base + " WHERE R.CD_UNIDADE = :CD_UNIDADE AND R.CD_DOACAO = :CD_DOACAO ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TBs_doacao, Regras, Chaves, Juntadas)
