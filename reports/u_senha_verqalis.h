#pragma once
// The users register's hand-over of a user's password to the document service, the
// function its after-save hook calls: after a successful save of an active user whose
// ID_VERQALIS is set, with the stored password deciphered on the server.
//
// With no service address configured nothing is contacted and nothing is refused. The
// service's answer is logged (the user's service id and whether it took the password;
// never the password) and never reaches the caller as an exception: the save has already
// happened and stands whatever the service says. A refusal (a status other than 204, no
// answer, a time-out) is answered with its reason, for the register to tell the user.
// Blocks the calling thread until the service answers or the request's time limit passes.

#include "core/users/u_envio_senha.h"

TRecusaSenha EnviaSenhaVerqalis(qint64 idVerqalis, const QString &senha);
