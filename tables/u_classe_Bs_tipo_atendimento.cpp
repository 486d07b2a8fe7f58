/*
 * Serves BS_TIPO_ATENDIMENTO, whose descriptions the requisition query joins, by passing Tabela to
 * SqlReferenciaBs.
 */
#include "tables/u_classe_Bs_tipo_atendimento.h"

#include "tables/bs_referencia.h"

namespace {
const TTabelaReferenciaBs Tabela{"BS_TIPO_ATENDIMENTO", "CD_TIPO_ATENDIMENTO", "DE_TIPO_ATENDIMENTO", false};

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_TIPO_ATENDIMENTO", true),
    TRegraCampo::Simples("DE_TIPO_ATENDIMENTO", false, 20),
};
const QStringList Chaves = {"CD_TIPO_ATENDIMENTO"};
// Empty because every column with a rule belongs to the table itself; nothing is joined.
const QStringList Juntadas = {};
} // namespace

QString TBs_tipo_atendimento::Get_SQL(int TipoSQL) const
{
    return SqlReferenciaBs(Tabela, TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TBs_tipo_atendimento, Regras, Chaves, Juntadas)
