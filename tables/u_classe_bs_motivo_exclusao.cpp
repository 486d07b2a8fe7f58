/*
 * Describes a code-and-description table once and leaves its query texts to SqlReferenciaBs, which
 * receives that description with the query number; the field rules, key and empty joined list go
 * to the class macro.
 */
#include "tables/u_classe_bs_motivo_exclusao.h"

#include "tables/bs_referencia.h"

namespace {
const TTabelaReferenciaBs Tabela{"BS_MOTIVO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO", "DE_MOTIVO_EXCLUSAO", false};

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_MOTIVO_EXCLUSAO", true),
    TRegraCampo::Simples("DE_MOTIVO_EXCLUSAO", false, 40),
};
const QStringList Chaves = {"CD_MOTIVO_EXCLUSAO"};
const QStringList Juntadas = {};
} // namespace

QString TBs_motivo_exclusao::Get_SQL(int TipoSQL) const
{
    return SqlReferenciaBs(Tabela, TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TBs_motivo_exclusao, Regras, Chaves, Juntadas)
