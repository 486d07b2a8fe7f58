/*
 * Serves the BS_ABORH table: Get_SQL hands the description in Tabela to the shared
 * SqlReferenciaBs, and the rules, key and empty list of joined columns go to the class macro.
 */
#include "tables/u_classe_Bs_aborh.h"

#include "tables/bs_referencia.h"

namespace {
// The flag is true here and for BS_TIPO_COMPONENTE, the two tables of this kind whose key rule
// carries a length.
const TTabelaReferenciaBs Tabela{"BS_ABORH", "CD_ABORH", "DE_ABORH", true};

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_ABORH", true, 3), TRegraCampo::Simples("DE_ABORH", false, 15),
    TRegraCampo::Simples("FLG_A", false, 1),   TRegraCampo::Simples("FLG_B", false, 1),
    TRegraCampo::Simples("FLG_AB", false, 1),  TRegraCampo::Simples("FLG_D", false, 1),
    TRegraCampo::Simples("FLG_CH", false, 1),  TRegraCampo::Simples("FLG_HAI", false, 1),
    TRegraCampo::Simples("FLG_HB", false, 1),
};
const QStringList Chaves = {"CD_ABORH"};
const QStringList Juntadas = {};
} // namespace

QString TBs_aborh::Get_SQL(int TipoSQL) const
{
    return SqlReferenciaBs(Tabela, TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TBs_aborh, Regras, Chaves, Juntadas)
