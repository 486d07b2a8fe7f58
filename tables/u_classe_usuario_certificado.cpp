/*
 * Maps query kinds to SQL on USUARIO_CERTIFICADO and supplies the rules and the three-part key to
 * the class macro. The general kinds return whole rows, while kind 3 reads identifiers alone.
 */
#include "tables/u_classe_usuario_certificado.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM USUARIO_CERTIFICADO");

const TRegrasCampo Regras = {TRegraCampo::Simples("CD_USUARIO", true),
                             TRegraCampo::Simples("CR_TIPO", true, 10),
                             TRegraCampo::Simples("CR_ID", true, 50),
                             TRegraCampo::Simples("CR_VENCIMENTO", false, 50),
                             TRegraCampo::Simples("CR_CERTIFICADORA", false, 256),
                             TRegraCampo::Simples("CR_SERIAL", false, 50),
                             TRegraCampo::Simples("CR_NOME_RAZAO", false, 256),
                             TRegraCampo::Simples("CR_CPF_CNPJ", false, 50),
                             TRegraCampo::Simples("CR_ARQUIVO", false)};
const QStringList Chaves = {"CR_ID", "CR_TIPO", "CD_USUARIO"};
const QStringList Juntadas = {};
} // namespace

QString TUsuario_certificado::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE CD_USUARIO IS NULL";
    // Uses one part of the key, so it returns each certificate row of the user, whatever its
    // CR_TIPO or CR_ID.
    case 2: return Base + " WHERE CD_USUARIO = :CD_USUARIO";
    // Repeats a CR_ID that the user holds under two CR_TIPO values, as there is no DISTINCT.
    case 3: return QStringLiteral("SELECT CR_ID FROM USUARIO_CERTIFICADO WHERE CD_USUARIO = :CD_USUARIO ");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TUsuario_certificado, Regras, Chaves, Juntadas)
