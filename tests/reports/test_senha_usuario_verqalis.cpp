// The users register as the application builds it, with the fake document service behind
// it: the service's answer to a saved user's password is what the user is told.

#include "tests/reports/fake_verqalis.h"
#include "usuarios_fixture.h"

#include "reports/Verqalis.Config.h"

namespace shelltest {
namespace {

class SenhaNoVerqalis : public Usuarios {
protected:
    void SetUp() override
    {
        TVerqalisConfig::GetInstance().Define({fake.base(), QStringLiteral("YJW"), 20000});
        Usuarios::SetUp();
    }
    void TearDown() override
    {
        Usuarios::TearDown();
        TVerqalisConfig::GetInstance().Define({});
    }

    testsupport::FakeVerqalis fake;
};

// Taken, the save ends as any other; refused, the save stands and the user reads the
// service's reason with the password masked where the service quoted it.
TEST_F(SenhaNoVerqalis, TheServicesRefusalIsToldWithItsReasonAndTheSaveStands)
{
    struct Caso {
        const char *cargo;
        bool recusa;
        QString mensagem;
    } casos[] = {
        {"CHEFE", false, "Registro salvo com sucesso!"},
        {"SUPERVISOR", true,
         "Registro salvo, mas a senha não foi enviada ao Verqalis.\n\nMotivo: O Verqalis respondeu 422: senha fora da "
         "política: ***"},
    };
    AbrePeloMenu();
    for (const Caso &c : casos) {
        fake.recusaSenha = c.recusa;
        fake.limpaPedidos();
        ASSERT_TRUE(VaiPara(QStringLiteral("joao")));
        ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
        ASSERT_TRUE(user->type(QStringLiteral("dbeDE_CARGO"), QString::fromLatin1(c.cargo)));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        EXPECT_EQ(user->lastMessage(), c.mensagem) << c.cargo;
        user->answer(QStringLiteral("OK"));
        EXPECT_EQ(Consulta(QStringLiteral("SELECT DE_CARGO FROM USUARIOS WHERE CODIGO = 20")),
                  QStringList{QString::fromLatin1(c.cargo)});
        const QList<testsupport::PedidoGravado> pedidos = fake.pedidos();
        ASSERT_EQ(pedidos.size(), 1) << c.cargo;
        EXPECT_EQ(pedidos[0].caminho, QStringLiteral("/api/auth/users/7001"));
        EXPECT_EQ(pedidos[0].json().value("senha_usr").toString(), QStringLiteral("segredo1"));
    }
    EXPECT_FALSE(QString::fromUtf8(user->sentToPage().join()).contains(QStringLiteral("segredo1")));
    EXPECT_FALSE(LinhasDoLog().join('\n').contains(QStringLiteral("segredo1")));
}

} // namespace
} // namespace shelltest
