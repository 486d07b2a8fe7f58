#pragma once
// The message and question boxes every screen shows, with an icon by kind. Outside a
// session they do nothing (Confirmacao answers 0).
//
// - MostraMensagemSimples and MostraMensagem do NOT block: the box is queued to the page
//   with one OK button and the calling handler goes on at once; the user closes it later.
//   Kinds: 0 alert, 1 error, 2 information, 3 help; any other kind shows no icon. The text
//   is shown as plain text.
// - Confirmacao BLOCKS the session's event (a nested wait, like a modal screen) until the
//   user presses one of its buttons, and returns that button's result.

#include <QFlags>
#include <QString>

// Dialog types and buttons as the screens name them; results: 1 OK, 2 Cancel, 3 Abort,
// 4 Retry, 5 Ignore, 6 Yes, 7 No, 8 Close.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbClose = 1u << 11,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// Kinds of the message box (the numbers are the ones the screens' tables give).
enum class TipoMensagem { Alerta = 0, Erro = 1, Informacao = 2, Ajuda = 3 };

void MostraMensagemSimples(const QString &texto, TipoMensagem tipo);
// The same box; the buttons are accepted for the callers' habit and the box keeps its one OK.
void MostraMensagem(const QString &Texto, TipoMensagem Tipo, TMsgDlgButtons Botoes = TMsgDlgBtn::mbOK);

// The question box with the buttons of the set, in the set's order (Yes, No, OK, Cancel,
// Abort, Retry, Ignore, Close); with BotaoPadrao2 the second button is the default of
// this box (Enter answers it), otherwise the first.
int Confirmacao(const QString &Texto, TMsgDlgType Tipo = TMsgDlgType::mtConfirmation,
                TMsgDlgButtons Botoes = TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, bool BotaoPadrao2 = false);
