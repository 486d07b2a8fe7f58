/*
 * Supplies the queries that link users to units, plus one that lists the units themselves, and the
 * rules with their own labels and messages. Kind 9, a synonym of 0 in many sibling classes, has no
 * case here and gives an empty text.
 */
#include "tables/u_classe_usuario_unidade.h"

namespace {
const QString Base =
    QStringLiteral("SELECT UU.CODIGO, UU.CD_UNIDADE, UN.NOMEFANTASIA FROM USUARIO_UNIDADE UU LEFT JOIN "
                   "CADUNI UN ON UN.CD_UNIDADE = UU.CD_UNIDADE");

// Designated initialisers must follow the order in which the members are declared; members left
// out keep their defaults. The constraint refuses null, so CODIGO's default of 0 passes it.
const TRegrasCampo Regras = {{.chave = QStringLiteral("CODIGO"),
                              .displayLabel = QStringLiteral("Cód.Usuário"),
                              .customConstraint = QStringLiteral("VALUE IS NOT NULL"),
                              .constraintErrorMessage = QStringLiteral("O Código do Usuário é obrigatório!"),
                              .required = true,
                              .defaultExpression = QStringLiteral("0")},
                             {.chave = QStringLiteral("CD_UNIDADE"),
                              .displayLabel = QStringLiteral("Cód.Unidade"),
                              .customConstraint = QStringLiteral("VALUE IS NOT NULL"),
                              .constraintErrorMessage = QStringLiteral("O Código da Unidade é obrigatório!"),
                              .required = true}};

const QStringList Chaves = {"CODIGO", "CD_UNIDADE"};
const QStringList Juntadas = {"NOMEFANTASIA"};
} // namespace

QString TUsuario_Unidade::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0: return Base;
    case 1: return Base + " WHERE UU.CODIGO IS NULL";
    case 2: return Base + " WHERE UU.CODIGO = :CODIGO";
    // Reads CADUNI alone, so PERMISSAO is 'N' on each row whatever the user already has. A null
    // FLG_ATIVO counts as active.
    case 3:
        return QStringLiteral("SELECT CD_UNIDADE, NOMEFANTASIA, CAST('N' AS VARCHAR(1)) AS PERMISSAO FROM CADUNI WHERE "
                              "(FLG_ATIVO = 'S') OR (FLG_ATIVO IS NULL) ");
    // Tests one user and unit pair; no row means the link is not stored.
    case 4: return Base + " WHERE UU.CODIGO = :CODIGO AND UU.CD_UNIDADE = :CD_UNIDADE";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TUsuario_Unidade, Regras, Chaves, Juntadas)
