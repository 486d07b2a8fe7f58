// Every blood-bank action of the menu opens its screen and closes it again, in a session of
// the development run's administrator on the demo data, without any message on the way:
// a screen that is missing from the registry, or that fails while it shows or closes,
// says so in a box.

#include "cadastro_fixture.h"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

class MenuBancoSangue : public CadastroTest {};

TEST_F(MenuBancoSangue, EveryActionOpensItsScreenAndClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // Every screen closes by its "Sair" or "Cancelar" button: "btnSair", or "btnCancelar" on
    // the print dialogs that name it so.
    const char *const acoes[] = {
        "Bs_Cad_Doador",
        "Bs_Cad_Funcionarios",
        "Bs_Cad_Aborh",
        "Bs_Cad_Origem",
        "Bs_Cad_Tp_Componente",
        "Bs_Cad_Tp_Requisicao",
        "Bs_Cad_Tp_Atendimento",
        "Bs_Cad_Tp_Cirurgia",
        "Bs_Cad_Tp_Exclusao",
        "Bs_Cad_Motivo_Exclusao",
        "Bs_Doacao",
        "Bs_Entrada_Bolsa",
        "Bs_Requisicao",
        "Bs_Rel_Etq_Bolsa",
        "Bs_Rel_Bolsas_Estoque",
        "Bs_Rel_Entrada_Bolsas",
        "Bs_Rel_Bolsas_Instaladas",
        "Bs_Rel_Bolsas_Excluidas",
        "Bs_Rel_Doacoes",
    };
    const QString principal = user->topForm();
    for (const char *acao : acoes) {
        SCOPED_TRACE(acao);
        const auto mensagens = user->messages().size();
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QLatin1String(acao)));
        if (user->messages().size() != mensagens) {
            ADD_FAILURE() << "ao abrir: " << user->lastMessage().toStdString();
            ASSERT_TRUE(user->answer(QStringLiteral("OK")));
            continue;
        }
        EXPECT_NE(user->topForm(), principal);
        const QString sair =
            user->exists(QStringLiteral("btnSair")) ? QStringLiteral("btnSair") : QStringLiteral("btnCancelar");
        ASSERT_TRUE(user->click(sair));
        EXPECT_EQ(user->topForm(), principal);
        EXPECT_EQ(user->messages().size(), mensagens) << "ao fechar: " << user->lastMessage().toStdString();
    }
}

} // namespace
} // namespace shelltest
