/*
 * Serves BS_ORIGEM, whose descriptions the bag query joins, by passing its table description to
 * SqlReferenciaBs.
 */
#include "tables/u_classe_Bs_origem.h"

#include "tables/bs_referencia.h"

namespace {
// The flag is false, as in the other tables here whose key rule has no length.
const TTabelaReferenciaBs Tabela{"BS_ORIGEM", "CD_ORIGEM", "DE_ORIGEM", false};

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_ORIGEM", true),
    TRegraCampo::Simples("DE_ORIGEM", false, 40),
};
const QStringList Chaves = {"CD_ORIGEM"};
const QStringList Juntadas = {};
} // namespace

QString TBs_origem::Get_SQL(int TipoSQL) const
{
    return SqlReferenciaBs(Tabela, TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TBs_origem, Regras, Chaves, Juntadas)
