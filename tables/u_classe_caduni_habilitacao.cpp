/*
 * Supplies the SELECT text for CADUNI_HABILITACAO: all rows, one unit's rows, or one row by its
 * full key. The description joined from TU_HABILITACAO is null when the code is not there.
 */
#include "tables/u_classe_caduni_habilitacao.h"

namespace {
const QString Base =
    QStringLiteral("SELECT CH.*, H.DE_HABILITACAO FROM CADUNI_HABILITACAO CH LEFT JOIN TU_HABILITACAO H ON "
                   "H.CD_HABILITACAO = CH.CD_HABILITACAO ");

const TRegrasCampo Regras = {TRegraCampo::Simples("CD_UNIDADE", true), TRegraCampo::Simples("CD_HABILITACAO", true, 4)};
const QStringList Chaves = {"CD_UNIDADE", "CD_HABILITACAO"};
const QStringList Juntadas = {"DE_HABILITACAO"};
} // namespace

QString TCaduni_habilitacao::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CH.CD_UNIDADE IS NULL ";
    // Needs both key columns bound; kind 3 is the one that lists a whole unit.
    case 2: return Base + QStringLiteral(" WHERE CH.CD_UNIDADE = :CD_UNIDADE AND CH.CD_HABILITACAO = :CD_HABILITACAO ");
    case 3: return Base + " WHERE CH.CD_UNIDADE = :CD_UNIDADE ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCaduni_habilitacao, Regras, Chaves, Juntadas)
