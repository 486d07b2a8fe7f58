/*
 * Supplies the SELECT texts of NACIONALIDADE by numeric kind, and hands its two field rules and
 * single key to the closing macro.
 */
#include "tables/u_classe_nacionalidade.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM NACIONALIDADE");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_NACIONALIDADE", "Cód.Nacionalidade", QString(), true, QString(), QString(), 3),
    TRegraCampo::Padrao("DESCRICAO", "Nacionalidade", QString(), false, QString(), QString(), 60)};
const QStringList Chaves = {"CD_NACIONALIDADE"};
// Empty because Base reads one table and adds no joined or computed column.
const QStringList Juntadas = {};
} // namespace

QString TNacionalidade::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CD_NACIONALIDADE IS NULL";
    case 2: return Base + " WHERE CD_NACIONALIDADE = :CD_NACIONALIDADE";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TNacionalidade, Regras, Chaves, Juntadas)
