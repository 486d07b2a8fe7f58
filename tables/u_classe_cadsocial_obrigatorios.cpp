/*
 * Supplies the SELECT text for CADSOCIAL_OBRIGATORIOS, whole or for one CAMPO, and the rules and
 * key for the closing macro.
 */
#include "tables/u_classe_cadsocial_obrigatorios.h"

namespace {
// No blank at the end, so a condition appended to it has to begin with one.
const QString Base = QStringLiteral("SELECT * FROM CADSOCIAL_OBRIGATORIOS");

const TRegrasCampo Regras = {TRegraCampo::Padrao("CAMPO", "CAMPO", QString(), false, QString(), QString(), 30),
                             TRegraCampo::Padrao("DESCRICAO", "DESCRICAO", QString(), false, QString(), QString(), 30),
                             TRegraCampo::Padrao("FLG_PACIENTE", "FLG_PACIENTE", QString(), false),
                             TRegraCampo::Padrao("FLG_ESUS", "FLG_ESUS", QString(), false)};
const QStringList Chaves = {"CAMPO"};
const QStringList Juntadas = {};
} // namespace

QString TCadsocial_obrigatorios::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // CAMPO is the key, so this finds nothing while every row has its key filled.
    case 1: return Base + " WHERE CAMPO IS NULL";
    case 2: return Base + " WHERE CAMPO = :CAMPO";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCadsocial_obrigatorios, Regras, Chaves, Juntadas)
