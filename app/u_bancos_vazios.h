#pragma once
// An installation's databases made empty: the schema and the reference rows the system
// needs, no demo rows ("bancosangue cria-bancos"). Each database the settings name that
// does not exist yet is built from the scripts, on its Firebird server ("server/port:path")
// or as a local file, and the login its sessions use gets what their work needs. On a
// server, that login is made in the server's users when it is missing, with the password
// of the settings. A database that exists is left as it is: an installation's data is never
// replaced. A build that fails is dropped, so the next run starts it afresh. Throws fb::Error.

#include "app/u_bancos_locais.h"

// What happened to one database: built now, or found and left alone.
using TAvisoExistente = std::function<void(const QString &banco)>;

void CriaBancosVazios(const TConfigServidor &config, const TAvisoCriacao &aoCriar,
                      const TAvisoExistente &aoEncontrar);
