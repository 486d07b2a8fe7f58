// What the callers rely on in the texts of the main road, on the demo data.
#include "platform/firebird/statement.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_caduni.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_relatorio.h"
#include "tables/u_classe_usuarios.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {
// Runs the SQL texts that the table classes return from Get_SQL and compares the rows with what
// the callers expect. Run executes a statement for its effect, and Rows executes a query and
// returns one column as strings. A typical test reads the demo data, changes a row and reads again
// to see which rows drop out. The parameters are bound by name, so the keys of each map must match
// those in the text.
class Callers : public ::testing::Test {
protected:
    // The expected codes and names in the tests come largely from this data, so a change to the
    // demo rows can break them.
    testsupport::TestDatabase db{"health", {"db/demo"}};

    void Run(const QString &sql, const QVariantMap &params = {})
    {
        fb::Statement st(db.connection(), sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            st.setParam(it.key(), it.value());
        st.execute();
    }

    // The values of `column` of every row of a text, in the order returned.
    QStringList Rows(const QString &sql, const QString &column, const QVariantMap &params = {})
    {
        fb::Statement st(db.connection(), sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            st.setParam(it.key(), it.value());
        st.execute();
        QStringList out;
        // A NULL ends up as an empty string, so Rows does not tell it from an empty text.
        while (st.next())
            out << st.value(column).toString();
        return out;
    }
};
} // namespace

TEST_F(Callers, UnitsOfAUserAndActiveUnits)
{
    const QString porUsuario = TCaduni::Class().Get_SQL(8);
    EXPECT_EQ(Rows(porUsuario, "CD_UNIDADE", {{"CODIGO", 1}}), QStringList({"1", "2"}));
    EXPECT_EQ(Rows(porUsuario, "CD_UNIDADE", {{"CODIGO", 3}}), QStringList({"1"}));
    // Both units were listed for user 1 before, so the shorter lists below come from this change
    // alone.
    Run("UPDATE CADUNI SET FLG_ATIVO = NULL WHERE CD_UNIDADE = 2");
    EXPECT_EQ(Rows(porUsuario, "CD_UNIDADE", {{"CODIGO", 1}}), QStringList({"1"}))
        << "an empty FLG_ATIVO is not active for the unit chooser";
    EXPECT_EQ(Rows(TCaduni::Class().Get_SQL(6), "CD_UNIDADE"), QStringList({"1"}));
    EXPECT_EQ(Rows(TCaduni::Class().Get_SQL(12), "CD_UNIDADE").size(), 2)
        << "kind 12 counts an empty FLG_ATIVO as active";
}

TEST_F(Callers, ProfiledUsersLoseTheirOwnRights)
{
    // User 3 has a profile, so this row of her own is the one the clean-up has to remove.
    Run("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO) VALUES (3, 'Bs_Doacao', 'BS')");
    const QString donos = "SELECT DISTINCT CODIGO FROM PERMISSAO ORDER BY CODIGO";
    EXPECT_EQ(Rows(donos, "CODIGO"), QStringList({"1", "2", "3"}));
    // Kind 9 is a statement that changes rows, not a query, and it takes no parameters.
    Run(TPermissao::Class().Get_SQL(9));
    EXPECT_EQ(Rows(donos, "CODIGO"), QStringList({"1", "2"}));
    // The option check still finds the profile's row for the user.
    EXPECT_EQ(Rows(TPermissao::Class().Get_SQL(5), "CODIGO", {{"OPCAO", "BS_DOACAO"}, {"CODIGO", 3}}),
              QStringList({"2"}));
    // The users register lists those who hold the option themselves or through their
    // profile (the receptionist 3, by profile 2); profiles only by their own rows.
    EXPECT_EQ(
        Rows(TUsuarios::Class().Get_SQL(7) + "ORDER BY U.CODIGO", "CODIGO", {{"OPCAO", "acModulo_BS"}, {"NOME", "%"}}),
        QStringList({"1", "2", "3"}));
    // Kind 11 leaves out profile 2, which kind 7 lists. The ORDER BY is glued on without a blank,
    // so the kind's text must end where a new word can start.
    EXPECT_EQ(
        Rows(TUsuarios::Class().Get_SQL(11) + "ORDER BY U.CODIGO", "CODIGO", {{"OPCAO", "acModulo_BS"}, {"NOME", "%"}}),
        QStringList({"1", "3"}));
    EXPECT_EQ(Rows(TUsuarios::Class().Get_SQL(7), "CODIGO", {{"OPCAO", "Bs_Doacao"}, {"NOME", "recep%"}}),
              QStringList({"3"}))
        << "her own row of the option was cleaned up: her profile's lists her";
    // Kind 17 is the counterpart: it returns the profile and leaves out the users.
    EXPECT_EQ(Rows(TUsuarios::Class().Get_SQL(17), "CODIGO", {{"OPCAO", "acModulo_BS"}, {"NOME", "%"}}),
              QStringList({"2"}));
}

TEST_F(Callers, ExclusiveLayoutsOfAUnit)
{
    Run("INSERT INTO RELATORIO (NOME, ORIGEM, FLG_PADRAO) VALUES ('PADRAO', 'FICPAC', 'S')");
    Run("INSERT INTO RELATORIO (NOME, ORIGEM, CD_UNIDADE_EXCLUSIVA) VALUES ('DA2', 'FICPAC', 2)");
    // Sorting by name puts DA2 before PADRAO, and the expected lists below follow that order.
    const QString sql = TRelatorio::Class().Get_SQL(7) + "ORDER BY R.NOME";
    // For unit 2 its exclusive layout is marked S and the default one N.
    EXPECT_EQ(Rows(sql, "FLG_IMP", {{"ORIGEM", "FICPAC"}, {"CD_UNIDADE", 2}}), QStringList({"S", "N"}));
    // For unit 1 the layout of the other unit has no mark, and the default one takes the S.
    EXPECT_EQ(Rows(sql, "FLG_IMP", {{"ORIGEM", "FICPAC"}, {"CD_UNIDADE", 1}}), QStringList({"", "S"}));
    EXPECT_EQ(Rows(TRelatorio::Class().Get_SQL(5), "NOME", {{"ORIGEM", "FICPAC"}}), QStringList({"PADRAO"}));
    EXPECT_TRUE(Rows(TRelatorio::Class().Get_SQL(5), "NOME", {{"ORIGEM", "ETQPAC"}}).isEmpty());
}

TEST_F(Callers, HouseholdMembersAndDuplicateChecks)
{
    // The four parts together identify a household. They are texts, so the leading zeros count.
    const QVariantMap casa = {{"SEGMENTO", "01"}, {"AREA", "0001"}, {"MICROAREA", "01"}, {"FAMILIA", "0001"}};
    EXPECT_EQ(Rows(TCadsocial::Class().Get_SQL(16), "NOME", casa),
              QStringList({"ANA BEATRIZ DE OLIVEIRA", "JOSE CARLOS DE OLIVEIRA"}));
    Run("UPDATE CADSOCIAL SET ESUS_SITUACAO = 'M' WHERE NMATRICULA = 2");
    EXPECT_EQ(Rows(TCadsocial::Class().Get_SQL(16), "NMATRICULA", casa), QStringList({"1"}))
        << "members who moved away are left out";

    // The card check while editing leaves out the patient being edited.
    const QString cartao = TCadsocial::Class().Get_SQL(22);
    // Patient 1 holds this card: editing patient 1 finds no duplicate, while editing patient 2
    // with the same number finds patient 1.
    EXPECT_TRUE(Rows(cartao, "NMATRICULA", {{"NMATRICULA", 1}, {"NCARTAO", "700000000000001"}}).isEmpty());
    EXPECT_EQ(Rows(cartao, "NMATRICULA", {{"NMATRICULA", 2}, {"NCARTAO", "700000000000001"}}), QStringList({"1"}));
    // An invalid QVariant stands for a missing card number, which must not match anybody.
    EXPECT_TRUE(Rows(cartao, "NMATRICULA", {{"NMATRICULA", 2}, {"NCARTAO", QVariant()}}).isEmpty());

    // The registration rows carry the household head.
    EXPECT_EQ(
        Rows(TCadsocial::Class().Get_SQL(10), "RESP_NOME", {{"CD_UNIDADE", 1}, {"NMATRICULA1", 1}, {"NMATRICULA2", 3}}),
        QStringList({"JOSE CARLOS DE OLIVEIRA", "JOSE CARLOS DE OLIVEIRA", ""}));
}
