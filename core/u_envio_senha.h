#pragma once
// The hand-over of a user's password to the document service after the users register
// saved the user. The core does not talk to the service: the application registers the
// function that does (RegistraEnvioSenha, once, before it serves); with none registered
// nothing is sent anywhere.
//
// The users register calls EnviaSenhaUsuario only after a save that was committed, for
// an active user whose ID_VERQALIS is set, with the user's stored password deciphered on
// the server, never with an empty one. The password goes nowhere else: not to the page,
// not to the log.

#include <QString>

#include <functional>

using TEnvioSenha = std::function<void(qint64 IdVerqalis, const QString &Senha)>;

// Replaces the registered function; an empty one sends nothing again.
void RegistraEnvioSenha(TEnvioSenha Envio);
// Runs the registered function, when there is one; its errors reach the caller. Blocks
// as long as the function does.
void EnviaSenhaUsuario(qint64 IdVerqalis, const QString &Senha);
