/*
 * Supplies the SELECT text for CADUNI_INE, with the rules and key passed to the closing macro. It
 * reads a single table, so the list of joined columns is empty.
 */
#include "tables/u_classe_caduni_ine.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM CADUNI_INE ");

const TRegrasCampo Regras = {TRegraCampo::Simples("CD_UNIDADE", true), TRegraCampo::Simples("INE", true, 10),
                             TRegraCampo::Simples("AREA", false, 4), TRegraCampo::Simples("DE_EQUIPE", false, 60),
                             TRegraCampo::Simples("SG_EQUIPE", false, 10)};
const QStringList Chaves = {"CD_UNIDADE", "INE"};
const QStringList Juntadas = {};
} // namespace

QString TCaduni_ine::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CD_UNIDADE = -1";
    // Both key parts are needed here, while kind 3 takes the unit alone and can return several
    // teams.
    case 2: return Base + " WHERE CD_UNIDADE = :CD_UNIDADE AND INE = :INE ";
    case 3: return Base + " WHERE CD_UNIDADE = :CD_UNIDADE ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCaduni_ine, Regras, Chaves, Juntadas)
