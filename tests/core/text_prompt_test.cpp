/*
 * Drives the modal text prompt through a simulated user, from the call that opens it to the button
 * that closes it, and checks the answer it returns, including when no session exists.
 */
#include "core/routines/u_caixa_texto.h"
#include "platform/web/registry.h"
#include "platform/web/test_driver.h"

#include <gtest/gtest.h>

namespace {

class FormPrincipal : public web::Form {
public:
    // The test looks for this name to see that the prompt has closed.
    FormPrincipal() { setName(QStringLiteral("frmPrincipal")); }
};

web::ApplicationRegistry registro()
{
    web::ApplicationRegistry r;
    r.setMainForm<FormPrincipal>();
    return r;
}

TEST(CaixaTexto, OkGivesTheTypedLinesAndCancelNothing)
{
    const web::ApplicationRegistry r = registro();
    struct {
        const char *botao;
        const char *resposta;
    } casos[] = {
        {"btnOk", "motivo 1\nmotivo 2\n"},
        {"btnCancelar", ""},
    };
    for (const auto &c : casos) {
        web::TestDriver user(r);
        // Starts with text neither button can produce, so an empty answer after cancelling is
        // known to come from the prompt.
        QString resposta = QStringLiteral("não respondeu");
        user.run([&] { resposta = CaixaTexto(QStringLiteral("Cancelamento"), QStringLiteral("Informe o motivo:")); });
        // run() comes back with the prompt still open; resposta is assigned only once a button is
        // clicked.
        ASSERT_EQ(user.topForm(), QStringLiteral("frmCaixaTexto"));
        EXPECT_EQ(user.text(QStringLiteral("frmCaixaTexto")), QStringLiteral("Cancelamento"));
        EXPECT_EQ(user.text(QStringLiteral("lblPrompt")), QStringLiteral("Informe o motivo:"));
        ASSERT_TRUE(user.type(QStringLiteral("memTexto"), QStringLiteral("motivo 1\nmotivo 2")));
        ASSERT_TRUE(user.click(QString::fromUtf8(c.botao)));
        EXPECT_EQ(resposta, QString::fromUtf8(c.resposta)) << c.botao;
        EXPECT_EQ(user.topForm(), QStringLiteral("frmPrincipal"));
    }
}

TEST(CaixaTexto, OutsideASessionAnswersEmpty)
{
    EXPECT_EQ(CaixaTexto(QStringLiteral("t"), QStringLiteral("p")), QString());
}

} // namespace
