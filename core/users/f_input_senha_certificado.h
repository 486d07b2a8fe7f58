#pragma once
// TfrmInputSenhaCertificado: the small modal prompt for the password of a digital
// certificate file. It checks and keeps nothing: the caller shows it modally and, when it
// ends with OK, reads edSenha's text at once, in the same event, while the closed prompt
// still exists (the session frees it after that event). The password edit starts empty on
// every show, and its value never goes to the browser (see web::Edit).
//
//     auto *prompt = frmInputSenhaCertificado();
//     if (prompt->showModal() == web::ModalResult::Ok)
//         senha = prompt->edSenha->text();

#include "platform/web/button.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"

class TfrmInputSenhaCertificado : public web::Form {
public:
    TfrmInputSenhaCertificado();

    web::Label *UniLabel1;
    web::Edit *edSenha;
    web::Button *btnOk;
    web::Button *btnCancelar;

    void UniFormShow();
};

// The session's instance, made when the session has none; nullptr outside a session.
TfrmInputSenhaCertificado *frmInputSenhaCertificado();
