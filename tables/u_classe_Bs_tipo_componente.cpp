/*
 * Serves BS_TIPO_COMPONENTE, which the bag and component-line queries join, through the shared
 * SqlReferenciaBs.
 */
#include "tables/u_classe_Bs_tipo_componente.h"

#include "tables/bs_referencia.h"

namespace {
const TTabelaReferenciaBs Tabela{"BS_TIPO_COMPONENTE", "CD_TIPO_COMPONENTE", "DE_TIPO_COMPONENTE", true};

// The key takes up to 15 characters, the same length the component lines allow for it; change both
// together.
const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_TIPO_COMPONENTE", true, 15),
    TRegraCampo::Simples("DE_TIPO_COMPONENTE", false, 60),
    TRegraCampo::Simples("FLG_TIPO_COMPONENTE", false, 15),
};
const QStringList Chaves = {"CD_TIPO_COMPONENTE"};
const QStringList Juntadas = {};
} // namespace

QString TBs_tipo_componente::Get_SQL(int TipoSQL) const
{
    return SqlReferenciaBs(Tabela, TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TBs_tipo_componente, Regras, Chaves, Juntadas)
