/*
 * Supplies the SELECT text for CADUNI_SERV_CLASS with the service and classification descriptions.
 * Kinds 3, 4 and 2 narrow the rows step by step: by unit, then service, then classification.
 */
#include "tables/u_classe_caduni_serv_class.h"

namespace {
// The classification is matched on service and class code together. Joined on CD_CLASS alone, a
// code used under two services would bring both descriptions and double the row.
const QString Base =
    QStringLiteral(" SELECT SC.*, S.DE_SERVICO, C.DE_CLASS FROM CADUNI_SERV_CLASS SC LEFT JOIN TU_SERVICO S "
                   "ON S.CD_SERVICO = SC.CD_SERVICO LEFT JOIN TU_SERV_CLASS C ON C.CD_SERVICO = "
                   "SC.CD_SERVICO AND C.CD_CLASS = SC.CD_CLASS ");

const TRegrasCampo Regras = {TRegraCampo::Simples("CD_UNIDADE", true), TRegraCampo::Simples("CD_SERVICO", true, 3),
                             TRegraCampo::Simples("CD_CLASS", true, 3)};
const QStringList Chaves = {"CD_UNIDADE", "CD_SERVICO", "CD_CLASS"};
const QStringList Juntadas = {"DE_SERVICO", "DE_CLASS"};
} // namespace

QString TCaduni_serv_class::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE SC.CD_UNIDADE = -1";
    case 2:
        return Base +
            QStringLiteral(" WHERE SC.CD_UNIDADE = :CD_UNIDADE AND SC.CD_SERVICO = :CD_SERVICO AND SC.CD_CLASS = "
                           ":CD_CLASS ");
    case 3: return Base + " WHERE SC.CD_UNIDADE = :CD_UNIDADE ";
    case 4: return Base + " WHERE SC.CD_UNIDADE = :CD_UNIDADE AND SC.CD_SERVICO = :CD_SERVICO ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCaduni_serv_class, Regras, Chaves, Juntadas)
