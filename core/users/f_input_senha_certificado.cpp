#include "core/users/f_input_senha_certificado.h"

#include "platform/web/containers.h"
#include "platform/web/session.h"

TfrmInputSenhaCertificado::TfrmInputSenhaCertificado()
{
    setName(QStringLiteral("frmInputSenhaCertificado"));
    setText(QStringLiteral(".: Validação de Certificado"));
    setCloseButton(false);
    setSize(320, 0);
    UniLabel1 = add<web::Label>(QStringLiteral("UniLabel1"), QStringLiteral("Informe a senha do certificado digital:"));
    edSenha = add<web::Edit>(QStringLiteral("edSenha"));
    edSenha->setPasswordChar(QLatin1Char('*'));
    edSenha->setSize(288, 0);
    UniLabel1->setFocusControl(edSenha);
    auto *botoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    botoes->setLayout(web::Layout::Row);
    btnOk = botoes->add<web::Button>(QStringLiteral("btnOk"), QStringLiteral("OK"));
    btnOk->setModalResult(web::ModalResult::Ok);
    btnOk->setSize(100, 30);
    btnCancelar = botoes->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->setModalResult(web::ModalResult::Cancel);
    btnCancelar->setSize(100, 30);

    // Enter goes from the password to the buttons as in every form of the page; the up
    // arrow goes back one control, which the page does not do for buttons by itself.
    web::Control *const ordem[] = {edSenha, btnOk, btnCancelar};
    for (std::size_t i = 1; i < std::size(ordem); ++i) {
        web::Control *anterior = ordem[i - 1];
        ordem[i]->keyDown().connect([anterior](web::KeyEvent &tecla) {
            if (tecla.key != web::Key::Up || tecla.ctrl || tecla.shift || tecla.alt)
                return;
            tecla.handled = true;
            anterior->setFocus();
        });
    }
    shown().connect([this] { UniFormShow(); });
}

void TfrmInputSenhaCertificado::UniFormShow()
{
    // An earlier password never shows again.
    edSenha->setText(QString());
    edSenha->setFocus();
}

TfrmInputSenhaCertificado *frmInputSenhaCertificado()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmInputSenhaCertificado>() : nullptr;
}
