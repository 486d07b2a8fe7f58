// A user's choices on the search screens, kept per user, screen and option.

#include "shell_fixture.h"

#include "core/data/u_dm_principal.h"
#include "platform/firebird/statement.h"

namespace dmtest {
namespace {

// Exercises the main data module's preference calls against a real database: load one user's
// screen, set or read options in memory, then save or close. The writing and reading helpers each
// run a whole load-to-end cycle inside the session, so no pending state passes from one call to
// the next. The row listing goes around the module through its own connection and checks what
// really reached the table.
class Preferences : public shelltest::SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        IniciaRecepcao();
        // A session that ended during start-up would make the later calls meaningless, so the test
        // stops here.
        ASSERT_FALSE(user->ended());
    }

    // "CD_USUARIO|TELA|OPCAO|VALOR" of every stored row, in key order.
    QStringList Linhas()
    {
        // A separate connection sees committed rows only, so a save left uncommitted would show up
        // as a missing line.
        fb::Connection conexao(bancos->saude.params());
        fb::Statement st(conexao);
        st.prepare(QStringLiteral("SELECT CD_USUARIO, TELA, OPCAO, VALOR FROM USUARIO_PREFERENCIA ORDER BY 1, 2, 3"));
        st.execute();
        QStringList linhas;
        while (st.next())
            linhas << QStringList{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                                  st.value(3).toString()}
                          .join(QLatin1Char('|'));
        return linhas;
    }

    // The load comes before the set, so the change is made against what that user and screen
    // already have stored.
    void Grava(int usuario, const QString &tela, const QString &opcao, const QString &valor)
    {
        NaSessao([&] {
            dm()->CarregaPreferencias(usuario, tela);
            dm()->SetPreferencia(opcao, valor, tela, usuario);
            dm()->GravaPreferencias();
        });
    }

    // GetPreferencia takes neither user nor screen, so the answer depends on the load just before
    // it. The value is copied out before the close.
    QString Le(int usuario, const QString &tela, const QString &opcao, const QString &padrao = QStringLiteral("0"))
    {
        QString valor;
        NaSessao([&] {
            dm()->CarregaPreferencias(usuario, tela);
            valor = dm()->GetPreferencia(opcao, padrao);
            dm()->FechaPreferencias();
        });
        return valor;
    }
};

TEST_F(Preferences, AnOptionNeverSavedGivesTheDefault)
{
    EXPECT_EQ(Le(3, QStringLiteral("PESQ_CADMUN"), QStringLiteral("OPCAO")), QStringLiteral("0"));
    // The second default differs from the helper's "0", so an answer fixed at "0" would fail here.
    EXPECT_EQ(Le(3, QStringLiteral("PACIENTE_AGENDA"), QStringLiteral("ORDEM"), QStringLiteral("1")),
              QStringLiteral("1"));
}

TEST_F(Preferences, SavingTwiceUpdatesTheOneRow)
{
    Grava(3, QStringLiteral("PESQ_CADMUN"), QStringLiteral("OPCAO"), QStringLiteral("1"));
    // The lower-case option must meet the row saved as "OPCAO": its value goes from 1 to 0 and no
    // second row appears.
    Grava(3, QStringLiteral("PESQ_CADMUN"), QStringLiteral("opcao"), QStringLiteral("0"));
    EXPECT_EQ(Linhas(), (QStringList{"3|PESQ_CADMUN|OPCAO|0"}));
    // With "?" as default, a "0" can only come from the stored row.
    EXPECT_EQ(Le(3, QStringLiteral("PESQ_CADMUN"), QStringLiteral("opcao"), QStringLiteral("?")), QStringLiteral("0"));
}

TEST_F(Preferences, UsersAndScreensKeepTheirOwnValues)
{
    Grava(3, QStringLiteral("PESQ_RUAS"), QStringLiteral("CAMPO"), QStringLiteral("2"));
    Grava(1, QStringLiteral("PESQ_RUAS"), QStringLiteral("CAMPO"), QStringLiteral("1"));
    Grava(3, QStringLiteral("PESQ_BAIRRO"), QStringLiteral("CAMPO"), QStringLiteral("3"));
    // the screen key is stored in upper case, and loaded exactly as given
    Grava(3, QStringLiteral("pesq_produto_receita"), QStringLiteral("Ativos"), QStringLiteral("TRUE"));
    EXPECT_EQ(Linhas(),
              (QStringList{"1|PESQ_RUAS|CAMPO|1", "3|PESQ_BAIRRO|CAMPO|3", "3|PESQ_PRODUTO_RECEITA|ATIVOS|TRUE",
                           "3|PESQ_RUAS|CAMPO|2"}));
    struct Caso {
        int usuario;
        const char *tela, *opcao, *valor;
    };
    // User 1 has no PESQ_BAIRRO row and gets the default "0". The last case also gets "0",
    // although its value was saved under that lower-case key, because the row is held as
    // PESQ_PRODUTO_RECEITA.
    const Caso casos[] = {
        {3, "PESQ_RUAS", "CAMPO", "2"},
        {1, "PESQ_RUAS", "CAMPO", "1"},
        {3, "PESQ_BAIRRO", "CAMPO", "3"},
        {1, "PESQ_BAIRRO", "CAMPO", "0"},
        {3, "PESQ_PRODUTO_RECEITA", "ATIVOS", "TRUE"},
        {3, "pesq_produto_receita", "ATIVOS", "0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Le(c.usuario, QString::fromLatin1(c.tela), QString::fromLatin1(c.opcao)),
                  QString::fromLatin1(c.valor))
            << c.usuario << " " << c.tela;
}

// Several options in one save; closing without saving keeps what was stored.
TEST_F(Preferences, OneSaveKeepsEveryOptionAndClosingWithoutSavingNone)
{
    bool fechado = false;
    NaSessao([&] {
        Tdm *d = dm();
        d->CarregaPreferencias(3, QStringLiteral("PACIENTE_PESQUISA"));
        d->SetPreferencia(QStringLiteral("OPCAO"), QStringLiteral("1"), QStringLiteral("PACIENTE_PESQUISA"), 3);
        d->SetPreferencia(QStringLiteral("FILTRO"), QStringLiteral("2"), QStringLiteral("PACIENTE_PESQUISA"), 3);
        d->GravaPreferencias();
        // The second cycle starts from the saved rows, then changes one existing option and adds a
        // new one, so both kinds of pending change are put to the test.
        d->CarregaPreferencias(3, QStringLiteral("PACIENTE_PESQUISA"));
        d->SetPreferencia(QStringLiteral("OPCAO"), QStringLiteral("9"), QStringLiteral("PACIENTE_PESQUISA"), 3);
        d->SetPreferencia(QStringLiteral("NOVA"), QStringLiteral("9"), QStringLiteral("PACIENTE_PESQUISA"), 3);
        d->FechaPreferencias();
        fechado = !d->find<data::ClientDataSet>(QStringLiteral("cdsPreferencia"))->isActive();
    });
    EXPECT_TRUE(fechado);
    // FILTRO precedes OPCAO because the listing sorts by option. Neither a 9 nor NOVA may appear.
    EXPECT_EQ(Linhas(), (QStringList{"3|PACIENTE_PESQUISA|FILTRO|2", "3|PACIENTE_PESQUISA|OPCAO|1"}));
}

} // namespace
} // namespace dmtest
