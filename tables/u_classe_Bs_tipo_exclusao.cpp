/*
 * Serves BS_TIPO_EXCLUSAO, joined by the queries on bags and on requisition bags, through the
 * shared SqlReferenciaBs.
 */
#include "tables/u_classe_Bs_tipo_exclusao.h"

#include "tables/bs_referencia.h"

namespace {
// The key name here must stay equal to the one in Regras and Chaves.
const TTabelaReferenciaBs Tabela{"BS_TIPO_EXCLUSAO", "CD_TIPO_EXCLUSAO", "DE_TIPO_EXCLUSAO", false};

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_TIPO_EXCLUSAO", true),
    TRegraCampo::Simples("DE_TIPO_EXCLUSAO", false, 40),
};
const QStringList Chaves = {"CD_TIPO_EXCLUSAO"};
const QStringList Juntadas = {};
} // namespace

QString TBs_tipo_exclusao::Get_SQL(int TipoSQL) const
{
    return SqlReferenciaBs(Tabela, TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TBs_tipo_exclusao, Regras, Chaves, Juntadas)
