/*
 * Reads and describes the component lines of requisitions, adding the component's description to
 * each through a LEFT JOIN.
 */
#include "tables/u_classe_Bs_req_componente.h"

namespace {
const QString Base = QStringLiteral("SELECT C.*, TC.DE_TIPO_COMPONENTE FROM BS_REQ_COMPONENTE C "
                                    "LEFT JOIN BS_TIPO_COMPONENTE TC ON TC.CD_TIPO_COMPONENTE = C.CD_TIPO_COMPONENTE ");

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_UNIDADE", true),
    TRegraCampo::Simples("CD_REQUISICAO", true),
    TRegraCampo::Simples("CD_TIPO_COMPONENTE", true, 15),
    TRegraCampo::Simples("QTD", false),
};
// The component type is part of the key, so a requisition has one line per type and QTD carries
// the quantity.
const QStringList Chaves = {"CD_TIPO_COMPONENTE", "CD_REQUISICAO", "CD_UNIDADE"};
const QStringList Juntadas = {"DE_TIPO_COMPONENTE"};
} // namespace

QString TBs_req_componente::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE C.CD_UNIDADE = 0";
    // Leaves the component type open and so returns every line of the requisition.
    case 2: return Base + " WHERE C.CD_UNIDADE = :CD_UNIDADE AND C.CD_REQUISICAO = :CD_REQUISICAO";
    default: return {};
    }
}

TCLASSE_REGRAS_DISPENSA(TBs_req_componente, Regras, Chaves, Juntadas)
