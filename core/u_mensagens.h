#pragma once
// The message box every screen shows: an icon by kind (0 alert, 1 error, 2 information,
// 3 help; any other kind shows no icon) and the text as plain text, with one OK button.
// It does NOT block: the calling handler goes on at once and the user closes the box
// later. Outside a session it does nothing.

#include <QString>

void MostraMensagemSimples(const QString &texto, int tipo);
