/*
 * Maps query kinds to SQL on USUARIO_PREFERENCIA and supplies the rules and key to the class
 * macro.
 */
#include "tables/u_classe_usuario_preferencia.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM USUARIO_PREFERENCIA");

const TRegrasCampo Regras = {TRegraCampo::Simples("CD_USUARIO", true), TRegraCampo::Simples("TELA", true, 30),
                             TRegraCampo::Simples("OPCAO", true, 30), TRegraCampo::Simples("VALOR", false, 200)};
const QStringList Chaves = {"OPCAO", "TELA", "CD_USUARIO"};
const QStringList Juntadas = {};
} // namespace

QString TUsuario_preferencia::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CD_USUARIO IS NULL";
    // Leaves OPCAO, the remaining key part, open: one call fetches all the options a user has
    // stored for a screen.
    case 2: return Base + " WHERE CD_USUARIO = :CD_USUARIO AND TELA = :TELA ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TUsuario_preferencia, Regras, Chaves, Juntadas)
