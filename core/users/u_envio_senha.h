#pragma once
// The hand-over of a user's password to the document service after the users register
// saved the user. The core does not talk to the service: the application registers the
// function that does (RegistraEnvioSenha, once, before it serves); with none registered
// nothing is sent anywhere.
//
// The users register calls EnviaSenhaUsuario only after a save that was committed, for
// an active user whose ID_VERQALIS is set, with the user's stored password deciphered on
// the server, never with an empty one. The password goes nowhere else: not to the page,
// not to the log. What the function answers is the service's refusal, which the register
// shows to the user (the save stands all the same).

#include <QString>

#include <functional>
#include <optional>

// Why the service did not take a password, in words for the user (never the password);
// nothing when it took it, or when there is no service to send it to.
using TRecusaSenha = std::optional<QString>;
using TEnvioSenha = std::function<TRecusaSenha(qint64 IdVerqalis, const QString &Senha)>;

// Replaces the registered function; an empty one sends nothing again.
void RegistraEnvioSenha(TEnvioSenha Envio);
// Runs the registered function, when there is one, and gives its answer; its errors
// reach the caller. Blocks as long as the function does.
TRecusaSenha EnviaSenhaUsuario(qint64 IdVerqalis, const QString &Senha);
