/*
 * Serves BS_TIPO_CIRURGIA, joined by the requisition query for its description, through the shared
 * SqlReferenciaBs.
 */
#include "tables/u_classe_Bs_tipo_cirurgia.h"

#include "tables/bs_referencia.h"

namespace {
// Names the table, its key and its description, which must match the columns in Regras.
const TTabelaReferenciaBs Tabela{"BS_TIPO_CIRURGIA", "CD_TIPO_CIRURGIA", "DE_TIPO_CIRURGIA", false};

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_TIPO_CIRURGIA", true),
    TRegraCampo::Simples("DE_TIPO_CIRURGIA", false, 40),
};
const QStringList Chaves = {"CD_TIPO_CIRURGIA"};
const QStringList Juntadas = {};
} // namespace

QString TBs_tipo_cirurgia::Get_SQL(int TipoSQL) const
{
    return SqlReferenciaBs(Tabela, TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TBs_tipo_cirurgia, Regras, Chaves, Juntadas)
