/*
 * Translates the screens' message kinds and button sets into the web layer's dialogs. Plain
 * messages go through MostraMensagemSimples to web::showMessage, while Confirmacao builds a button
 * list and returns the answer of web::ask as a number.
 */
#include "core/routines/u_mensagens.h"

#include "platform/web/dialogs.h"

namespace {

web::MessageKind tipoDaCaixa(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Alerta: return web::MessageKind::Alert;
    case TipoMensagem::Erro: return web::MessageKind::Error;
    case TipoMensagem::Informacao: return web::MessageKind::Information;
    case TipoMensagem::Ajuda: return web::MessageKind::Help;
    }
    // Reached only by a number cast to the enum that matches none of its names.
    return web::MessageKind::None;
}

web::MessageKind tipoDaPergunta(TMsgDlgType tipo)
{
    switch (tipo) {
    case TMsgDlgType::mtWarning: return web::MessageKind::Alert;
    case TMsgDlgType::mtError: return web::MessageKind::Error;
    case TMsgDlgType::mtInformation: return web::MessageKind::Information;
    case TMsgDlgType::mtConfirmation: return web::MessageKind::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return web::MessageKind::None;
}

} // namespace

void MostraMensagemSimples(const QString &texto, TipoMensagem tipo)
{
    web::showMessage(texto, tipoDaCaixa(tipo));
}

void MostraMensagem(const QString &Texto, TipoMensagem Tipo, TMsgDlgButtons)
{
    MostraMensagemSimples(Texto, Tipo);
}

int Confirmacao(const QString &Texto, TMsgDlgType Tipo, TMsgDlgButtons Botoes, bool BotaoPadrao2)
{
    struct Botao {
        TMsgDlgBtn botao;
        const char *legenda;
        web::ModalResult resultado;
    };
    // The order of this table is the order of the buttons on screen, and so also decides which one
    // is second. The captions are UTF-8 bytes, hence fromUtf8 below.
    static const Botao ordem[] = {
        {TMsgDlgBtn::mbYes, "Sim", web::ModalResult::Yes},
        {TMsgDlgBtn::mbNo, "Não", web::ModalResult::No},
        {TMsgDlgBtn::mbOK, "OK", web::ModalResult::Ok},
        {TMsgDlgBtn::mbCancel, "Cancelar", web::ModalResult::Cancel},
        {TMsgDlgBtn::mbAbort, "Abortar", web::ModalResult::Abort},
        {TMsgDlgBtn::mbRetry, "Repetir", web::ModalResult::Retry},
        {TMsgDlgBtn::mbIgnore, "Ignorar", web::ModalResult::Ignore},
        {TMsgDlgBtn::mbClose, "Fechar", web::ModalResult::Close},
    };
    QList<web::DialogButton> botoes;
    for (const Botao &b : ordem)
        if (Botoes.testFlag(b.botao))
            botoes.append({QString::fromUtf8(b.legenda), b.resultado});
    // An empty set would leave a question with no button to answer it.
    if (botoes.isEmpty())
        botoes.append({QStringLiteral("OK"), web::ModalResult::Ok});
    // The default is an index into botoes: a single button keeps index 0 even with BotaoPadrao2,
    // since index 1 would not exist.
    const int padrao = BotaoPadrao2 && botoes.size() > 1 ? 1 : 0;
    return int(web::ask(Texto, tipoDaPergunta(Tipo), botoes, padrao));
}
