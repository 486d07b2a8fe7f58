/*
 * Serves BS_TIPO_REQUISICAO, joined by the requisition query for its description, through the
 * shared SqlReferenciaBs.
 */
#include "tables/u_classe_Bs_tipo_requisicao.h"

#include "tables/bs_referencia.h"

namespace {
const TTabelaReferenciaBs Tabela{"BS_TIPO_REQUISICAO", "CD_TIPO_REQUISICAO", "DE_TIPO_REQUISICAO", false};

// OBS_TIPO_REQUISICAO has a rule although Tabela names just the key and the description columns.
const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_TIPO_REQUISICAO", true),
    TRegraCampo::Simples("DE_TIPO_REQUISICAO", false, 40),
    TRegraCampo::Simples("OBS_TIPO_REQUISICAO", false, 60),
};
const QStringList Chaves = {"CD_TIPO_REQUISICAO"};
const QStringList Juntadas = {};
} // namespace

QString TBs_tipo_requisicao::Get_SQL(int TipoSQL) const
{
    return SqlReferenciaBs(Tabela, TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TBs_tipo_requisicao, Regras, Chaves, Juntadas)
