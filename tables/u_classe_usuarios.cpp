/*
 * Supplies the queries on USUARIOS, a table that holds both users and the profiles they may point
 * to through CD_PERFIL. Most kinds add a condition to a base text that joins the professional
 * records and the profile; the others read few columns directly. Rights come from PERMISSAO,
 * looked up by the row's own code, by its profile's code, or by both. The rules, key and joined
 * columns go to the class macro.
 */
#include "tables/u_classe_usuarios.h"

namespace {
// USUARIOS is joined to itself as PF to reach the profile. COR_PERFIL is the row's own colour for
// a profile and the profile's colour for a user, so a user without a profile gets null. The text
// ends with a blank and has no WHERE, which lets the kinds below add either a join or a condition.
const QString Base =
    QStringLiteral("SELECT U.*, M.NOME AS MEDICO, PR.NM_PROF AS PROFISSIONAL, RX.DE_RX_PROF AS "
                   "PROFISSIONAL_RX, PF.NOME AS PERFIL, CASE WHEN U.FLG_PERFIL = 'S' THEN U.COR_GRID ELSE "
                   "PF.COR_GRID END AS COR_PERFIL, CASE WHEN U.FLG_PERFIL = 'S' THEN 'P' ELSE 'U' END AS "
                   "FLG_TIPO, NULL CORAUX FROM USUARIOS U LEFT JOIN CADMEDICO M ON M.CD_MEDICO = "
                   "U.CD_MEDICO LEFT JOIN EX_PROFISSIONAIS PR ON PR.CD_PROF = U.CD_PROF LEFT JOIN "
                   "RX_PROFISSIONAL RX ON RX.CD_RX_PROF = U.CD_RX_PROF LEFT JOIN USUARIOS PF ON PF.CODIGO = "
                   "U.CD_PERFIL ");

// The rows that hold the option :OPCAO themselves or through their profile: a user with a
// profile takes the profile's rights and keeps no rows of his own, so the users register
// lists him by his profile's.
const QString TemOpcao = QStringLiteral(
    "EXISTS (SELECT 1 FROM PERMISSAO P WHERE (P.OPCAO = :OPCAO) AND (P.CODIGO = U.CODIGO OR P.CODIGO = U.CD_PERFIL))");

const TRegrasCampo Regras = {TRegraCampo::Simples("CODIGO", true),
                             TRegraCampo::Simples("NOME", false, 30),
                             TRegraCampo::Simples("NOMECOMPLETO", false, 60),
                             TRegraCampo::Simples("SENHA", false, 30),
                             TRegraCampo::Simples("CD_MEDICO", false, 7),
                             TRegraCampo::Simples("CD_PROF", false),
                             TRegraCampo::Simples("FLG_PERFIL", false),
                             TRegraCampo::Simples("CD_PERFIL", false),
                             TRegraCampo::Simples("COR_GRID", false, 20),
                             TRegraCampo::Simples("DE_CARGO", false, 50),
                             TRegraCampo::Simples("PERMITE_PUBLICAR_REL", false, 1)};

const QStringList Chaves = {"CODIGO"};
const QStringList Juntadas = {"MEDICO",     "PROFISSIONAL", "PROFISSIONAL_RX", "PERFIL",
                              "COR_PERFIL", "FLG_TIPO",     "CORAUX"};
} // namespace

QString TUsuarios::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0: return Base;
    case 1: return Base + "WHERE (U.CODIGO IS NULL) ";
    case 2: return Base + "WHERE (U.CODIGO = :CODIGO) ";
    case 3:
    case 4: return Base + "WHERE (U.NOME LIKE :NOME) ";
    // Looks at rights stored under the row's own code, so a user who holds the option through a
    // profile is not found here, unlike in kind 7.
    case 5: return Base + QStringLiteral("INNER JOIN PERMISSAO P ON P.CODIGO = U.CODIGO WHERE (P.OPCAO = :OPCAO) ");
    case 6:
    case 10: return Base + "WHERE (U.FLG_PERFIL = 'S')";
    case 7: return Base + QStringLiteral("WHERE ") + TemOpcao + QStringLiteral(" AND (U.NOME LIKE :NOME) ");
    case 8:
        return QStringLiteral(
            "SELECT CODIGO, NOMECOMPLETO FROM USUARIOS WHERE SENHA IS NOT NULL ORDER BY NOMECOMPLETO");
    // Here 9 is a single fixed user, not the whole table as in many sibling classes.
    case 9: return QStringLiteral("SELECT * FROM USUARIOS WHERE CODIGO = 1 ");
    // Users without the profiles; the COALESCE keeps rows whose FLG_PERFIL is null.
    case 11:
        return Base + QStringLiteral("WHERE ") + TemOpcao +
            QStringLiteral(" AND (U.NOME LIKE :NOME) AND (COALESCE(U.FLG_PERFIL,'N') = 'N')");
    case 13: return Base + "WHERE (U.NOME = :NOME) AND (U.FLG_PERFIL = 'S')";
    case 14: return Base + "WHERE (U.NOME LIKE :NOME) AND (U.FLG_PERFIL = 'S')";
    case 15:
        return Base +
            QStringLiteral("INNER JOIN PERMISSAO P ON P.CODIGO = U.CODIGO WHERE (P.OPCAO = :OPCAO) AND "
                           "(U.FLG_PERFIL = 'S')");
    case 16:
        return Base + QStringLiteral("WHERE ") + TemOpcao +
            QStringLiteral(" AND (U.NOME LIKE :NOME) AND (U.SENHA IS NOT NULL) ");
    case 17:
        return Base +
            QStringLiteral("INNER JOIN PERMISSAO P ON P.CODIGO = U.CODIGO WHERE (P.OPCAO = :OPCAO) AND (U.NOME LIKE "
                           ":NOME) AND (U.FLG_PERFIL = 'S')");
    // Finds whether another row already has the name. :CODIGO must not be null, since a comparison
    // with null is never true and no row would come back.
    case 18: return QStringLiteral("SELECT NOME, FLG_PERFIL FROM USUARIOS WHERE NOME = :NOME AND CODIGO <> :CODIGO ");
    // The column is lowered but the parameter is not, so the caller must pass the name in lower
    // case.
    case 19:
        return QStringLiteral("SELECT CODIGO, NOME, NOMECOMPLETO, SENHA, DE_CARGO, FLG_VERIFICAR_SENHA, FOTO FROM "
                              "USUARIOS WHERE LOWER(NOME) = :NOME");
    // FLG_OK starts as 'N' on each row; it is a constant of the query and not a stored column.
    case 20:
        return QStringLiteral("SELECT CAST('N' AS VARCHAR(1)) AS FLG_OK, CODIGO, NOMECOMPLETO FROM USUARIOS WHERE "
                              "SENHA IS NOT NULL ORDER BY NOMECOMPLETO");
    case 21:
        return QStringLiteral("SELECT CAST('N' AS VARCHAR(1)) AS FLG_OK, CODIGO, NOME FROM USUARIOS WHERE FLG_PERFIL = "
                              "'S' ORDER BY NOME");
    // User 12 with profile 3 gets CD_PERFIL 3 and the count of rights under code 3; without a
    // profile, both use code 12. A user with no rights in the module still gives a row, with count
    // 0, while an unknown code gives none.
    case 22:
        return QStringLiteral("SELECT U.CODIGO, COALESCE(U.CD_PERFIL, U.CODIGO) AS CD_PERFIL, (SELECT COUNT(*) FROM "
                              "PERMISSAO WHERE (MODULO = :MODULO) AND (CODIGO = COALESCE(U.CD_PERFIL, U.CODIGO))) AS "
                              "PERMISSOES FROM USUARIOS U WHERE U.CODIGO = :CODIGO ");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TUsuarios, Regras, Chaves, Juntadas)
