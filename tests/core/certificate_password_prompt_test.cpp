// The certificate password prompt as the users register uses it: shown modally, the
// password read right after the call, empty again on every show, and never sent to the page.

#include "core/users/f_input_senha_certificado.h"
#include "platform/web/registry.h"
#include "platform/web/test_driver.h"

#include <gtest/gtest.h>

namespace {

// An empty main form for the prompt to open over; finding it on top again shows that the prompt
// has closed.
class FormPrincipal : public web::Form {
public:
    FormPrincipal() { setName(QStringLiteral("frmPrincipal")); }
};

web::ApplicationRegistry registro()
{
    web::ApplicationRegistry r;
    r.setMainForm<FormPrincipal>();
    return r;
}

// Starts with values that no answer gives, so a call that never returned is not taken for a cancel
// or an empty password.
struct Resposta {
    web::ModalResult resultado = web::ModalResult::None;
    QString senha = QStringLiteral("não respondeu");
};

// What the register does: show the prompt, and with OK read the password at once.
Resposta PedeSenha(TfrmInputSenhaCertificado *prompt)
{
    Resposta r;
    // The call returns only when the prompt is answered; until then the test goes on typing and
    // clicking through the driver.
    r.resultado = prompt->showModal();
    // Read before anything can show the prompt again, since the next show empties the field.
    r.senha = r.resultado == web::ModalResult::Ok ? prompt->edSenha->text() : QString();
    return r;
}

// Searches everything sent so far, not just the last batch. An empty text would be found in any
// batch, so callers must pass a real one.
bool ChegouAPagina(const web::TestDriver &user, const QString &texto)
{
    for (const QByteArray &lote : user.sentToPage())
        if (QString::fromUtf8(lote).contains(texto))
            return true;
    return false;
}

TEST(SenhaCertificado, ShowsThePromptWithoutACloseButton)
{
    web::TestDriver user(registro());
    user.run([] { frmInputSenhaCertificado()->showModal(); });
    ASSERT_EQ(user.topForm(), QStringLiteral("frmInputSenhaCertificado"));
    EXPECT_EQ(user.text(QStringLiteral("frmInputSenhaCertificado")), QStringLiteral(".: Validação de Certificado"));
    EXPECT_EQ(user.text(QStringLiteral("UniLabel1")), QStringLiteral("Informe a senha do certificado digital:"));
    EXPECT_TRUE(user.properties(QStringLiteral("edSenha")).value("password").toBool());
    EXPECT_EQ(user.text(QStringLiteral("btnOk")), QStringLiteral("OK"));
    EXPECT_EQ(user.text(QStringLiteral("btnCancelar")), QStringLiteral("Cancelar"));
    EXPECT_EQ(user.focused(), QStringLiteral("edSenha"));
    // The request to close is refused and the prompt stays on top: only its buttons end it.
    EXPECT_FALSE(user.closeForm());
    EXPECT_EQ(user.topForm(), QStringLiteral("frmInputSenhaCertificado"));
}

TEST(SenhaCertificado, OkGivesTheTypedPasswordAndCancelNothing)
{
    const struct {
        const char *digitada;
        const char *botao;
        web::ModalResult resultado;
        const char *senha;
    } casos[] = {
        {"Senha çá 123", "btnOk", web::ModalResult::Ok, "Senha çá 123"},
        {"", "btnOk", web::ModalResult::Ok, ""}, // the register takes it as cancelled
        {"Senha çá 123", "btnCancelar", web::ModalResult::Cancel, ""},
    };
    const web::ApplicationRegistry r = registro();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        web::TestDriver user(r);
        Resposta resposta;
        // Comes back with the prompt still open; resposta is filled in later, when the click below
        // ends showModal.
        user.run([&] { resposta = PedeSenha(frmInputSenhaCertificado()); });
        // With nothing to type the field is left untouched, which is the case of OK pressed at
        // once.
        if (*c.digitada) {
            ASSERT_TRUE(user.type(QStringLiteral("edSenha"), QString::fromUtf8(c.digitada)));
        }
        ASSERT_TRUE(user.click(QString::fromUtf8(c.botao)));
        EXPECT_EQ(resposta.resultado, c.resultado);
        EXPECT_EQ(resposta.senha, QString::fromUtf8(c.senha));
        EXPECT_EQ(user.topForm(), QStringLiteral("frmPrincipal"));
        // The first half skips the empty case, where the search would always succeed.
        EXPECT_FALSE(*c.digitada && ChegouAPagina(user, QString::fromUtf8(c.digitada)));
    }
}

// The same prompt shown again within one event (a second file after a wrong password).
TEST(SenhaCertificado, AnEarlierPasswordIsGoneAtTheNextShow)
{
    web::TestDriver user(registro());
    Resposta primeira, segunda;
    // Both shows are in one event: the second begins as soon as the first is answered, with no
    // return to the page's main form in between.
    user.run([&] {
        TfrmInputSenhaCertificado *prompt = frmInputSenhaCertificado();
        primeira = PedeSenha(prompt);
        segunda = PedeSenha(prompt);
    });
    ASSERT_TRUE(user.type(QStringLiteral("edSenha"), QStringLiteral("primeira-senha")));
    ASSERT_TRUE(user.click(QStringLiteral("btnOk")));
    // The first OK has already opened the second show, so the prompt is still on top.
    ASSERT_EQ(user.topForm(), QStringLiteral("frmInputSenhaCertificado"));
    // Nothing is typed this time, so an empty answer proves that the first password was cleared.
    ASSERT_TRUE(user.click(QStringLiteral("btnOk")));
    EXPECT_EQ(primeira.senha, QStringLiteral("primeira-senha"));
    EXPECT_EQ(segunda.resultado, web::ModalResult::Ok);
    EXPECT_EQ(segunda.senha, QString());
}

TEST(SenhaCertificado, UpArrowGoesBackOneControl)
{
    web::TestDriver user(registro());
    user.run([] { frmInputSenhaCertificado()->showModal(); });
    // From Cancelar the focus goes to OK and from there to the password, the reverse of the order
    // down the form.
    ASSERT_TRUE(user.pressKey(QStringLiteral("btnCancelar"), web::Key::Up));
    EXPECT_EQ(user.focused(), QStringLiteral("btnOk"));
    ASSERT_TRUE(user.pressKey(QStringLiteral("btnOk"), web::Key::Up));
    EXPECT_EQ(user.focused(), QStringLiteral("edSenha"));
}

// The accessor gives null when no session is running, so code that may run outside one has to
// check before calling showModal.
TEST(SenhaCertificado, OutsideASessionThereIsNoPrompt)
{
    EXPECT_EQ(frmInputSenhaCertificado(), nullptr);
}

} // namespace
