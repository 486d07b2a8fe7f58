/*
 * Asks the session's user for free text through a modal form built in code. CaixaTexto gets the
 * current session, has it create the form, waits in showModal and reads the memo after an OK. The
 * constructor ties each button to a modal result, so no click handler is needed.
 */
#include "core/routines/u_caixa_texto.h"

#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"
#include "platform/web/session.h"

TfrmCaixaTexto::TfrmCaixaTexto(const QString &titulo, const QString &prompt)
{
    setName(QStringLiteral("frmCaixaTexto"));
    setText(titulo);
    setSize(360, 0);
    lblPrompt = add<web::Label>(QStringLiteral("lblPrompt"));
    lblPrompt->setText(prompt);
    lblPrompt->setSize(328, 0);
    memTexto = add<web::Memo>(QStringLiteral("memTexto"));
    memTexto->setSize(328, 60);
    auto *botoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    botoes->setLayout(web::Layout::Row);
    btnOk = botoes->add<web::Button>(QStringLiteral("btnOk"));
    btnOk->setText(QStringLiteral("OK"));
    btnOk->setModalResult(web::ModalResult::Ok);
    btnOk->setDefault(true);
    btnOk->setSize(100, 30);
    btnCancelar = botoes->add<web::Button>(QStringLiteral("btnCancelar"));
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->setModalResult(web::ModalResult::Cancel);
    btnCancelar->setSize(100, 30);
}

QString CaixaTexto(const QString &titulo, const QString &prompt)
{
    web::Session *sessao = web::Session::current();
    if (!sessao)
        return {};
    auto *caixa = sessao->createForm<TfrmCaixaTexto>(titulo, prompt);
    if (caixa->showModal() != web::ModalResult::Ok)
        return {};
    QString texto;
    // The break is added after the last line too: a memo holding "a" and "b" gives "a\nb\n", so
    // callers that compare or store the text must allow for the trailing break.
    for (const QString &linha : caixa->memTexto->lines())
        texto += linha + QLatin1Char('\n');
    return texto;
}
