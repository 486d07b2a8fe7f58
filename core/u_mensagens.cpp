/*
 * Turns the numeric message kind of the screens into the web layer's enum and shows the text; an
 * unlisted number becomes None.
 */
#include "core/u_mensagens.h"

#include "platform/web/dialogs.h"

namespace {

web::MessageKind tipoDaCaixa(int tipo)
{
    switch (tipo) {
    case 0: return web::MessageKind::Alert;
    case 1: return web::MessageKind::Error;
    case 2: return web::MessageKind::Information;
    case 3: return web::MessageKind::Help;
    default: return web::MessageKind::None;
    }
}

} // namespace

void MostraMensagemSimples(const QString &texto, int tipo)
{
    web::showMessage(texto, tipoDaCaixa(tipo));
}
