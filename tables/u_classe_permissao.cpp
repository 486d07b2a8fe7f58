/*
 * Supplies the SQL texts for PERMISSAO by numeric kind, and its field rules, keys and computed
 * column. Kinds 0 to 4 list permissions from the shared Base, 5 to 7 look up one option for a user
 * or the user's profile, and 8 returns a blank row. Kind 9 is a DELETE, so it must be executed and
 * not opened as a query.
 */
#include "tables/u_classe_permissao.h"

namespace {
const QString Base =
    QStringLiteral("SELECT P.CODIGO, P.OPCAO, UPPER(P.OPCAO) AS OPCAO_UPPER, P.MODULO, P.INC, P.ALT, P.EXC "
                   "FROM PERMISSAO P ");

const TRegrasCampo Regras = {
    {.chave = QStringLiteral("CODIGO"),
     .displayLabel = QStringLiteral("Cód.Usuário"),
     .customConstraint = QStringLiteral("VALUE IS NOT NULL"),
     .constraintErrorMessage = QStringLiteral("O Código do Usuário é obrigatório!"),
     .required = true,
     .defaultExpression = QStringLiteral("0")},
    {.chave = QStringLiteral("OPCAO"),
     .displayLabel = QStringLiteral("Opção"),
     .customConstraint = QStringLiteral("VALUE IS NOT NULL"),
     .constraintErrorMessage = QStringLiteral("O Opção é obrigatória!"),
     .required = true},
    {.chave = QStringLiteral("MODULO"),
     .displayLabel = QStringLiteral("Módulo"),
     .customConstraint = QStringLiteral("VALUE IS NOT NULL"),
     .constraintErrorMessage = QStringLiteral("O Módulo é obrigatório!"),
     .required = true},
    {.chave = QStringLiteral("INC"), .displayLabel = QStringLiteral("Inclusão"), .required = false},
    {.chave = QStringLiteral("ALT"), .displayLabel = QStringLiteral("Alteração"), .required = false},
    {.chave = QStringLiteral("EXC"), .displayLabel = QStringLiteral("Exclusão"), .required = false}};

const QStringList Chaves = {"CODIGO", "OPCAO"};
// OPCAO_UPPER is computed in Base and does not exist in the table, so it is listed apart from the
// stored columns.
const QStringList Juntadas = {"OPCAO_UPPER"};
} // namespace

QString TPermissao::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0: return Base;
    case 1: return Base + " WHERE P.CODIGO IS NULL ";
    case 2: return Base + " WHERE P.CODIGO = :CODIGO ";
    case 3: return Base + " WHERE P.CODIGO = :CODIGO AND P.MODULO = :MODULO ";
    // The brackets around the OR are needed: AND binds tighter, so without them rows with a NULL
    // MODULO would come back for every user.
    case 4: return Base + QStringLiteral(" WHERE (P.CODIGO = :CODIGO) AND (P.MODULO = :MODULO OR P.MODULO IS NULL) ");
    // Matches the user's own rows and those stored under the user's CD_PERFIL. If that is NULL,
    // the second comparison is never true and only own rows count. Both uses of :CODIGO need the
    // same value.
    case 5:
        return QStringLiteral("SELECT * FROM PERMISSAO WHERE (UPPER(OPCAO)= UPPER(:OPCAO))   AND ((CODIGO = :CODIGO) "
                              "OR (CODIGO = (SELECT CD_PERFIL FROM USUARIOS WHERE CODIGO = :CODIGO))) ");
    // As kind 5, but a row counts only if EXC is 'S', so an empty result means no right to delete.
    case 6:
        return QStringLiteral("SELECT * FROM PERMISSAO WHERE (UPPER(OPCAO)= UPPER(:OPCAO)) AND (EXC='S')  AND ((CODIGO "
                              "= :CODIGO) OR (CODIGO = (SELECT CD_PERFIL FROM USUARIOS WHERE CODIGO = :CODIGO))) ");
    case 7:
        return QStringLiteral("SELECT * FROM PERMISSAO WHERE (UPPER(OPCAO) = UPPER(:OPCAO)) AND ((CODIGO = :CODIGO) OR "
                              "(CODIGO = (SELECT CD_PERFIL FROM USUARIOS WHERE CODIGO = :CODIGO))) ");
    // RDB$DATABASE holds exactly one row in Firebird, so this gives one row of NULLs; the casts
    // fix the type and width of each column.
    case 8:
        return QStringLiteral("SELECT CAST(NULL AS INTEGER) AS CODIGO, CAST(NULL AS VARCHAR(1)) AS PERMISSAO, "
                              "CAST(NULL AS VARCHAR(80)) AS ACAO, CAST(NULL AS VARCHAR(1)) AS INCLUIR, CAST(NULL AS "
                              "VARCHAR(1)) AS ALTERAR, CAST(NULL AS VARCHAR(1)) AS EXCLUIR, CAST(NULL AS VARCHAR(80)) "
                              "AS ACTION, CAST(NULL AS VARCHAR(1)) AS MANUTENCAO, CAST(NULL AS VARCHAR(80)) AS MENU "
                              "FROM RDB$DATABASE ");
    // Removes the individual permissions of users who have a profile. Rows stored under a
    // profile's code stay unless that code is itself a user with a profile.
    case 9:
        return QStringLiteral("DELETE FROM PERMISSAO P WHERE EXISTS (SELECT * FROM USUARIOS WHERE CODIGO=P.CODIGO AND "
                              "CD_PERFIL IS NOT NULL)");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TPermissao, Regras, Chaves, Juntadas)
