#pragma once
// The development run's login and certificate of the national patient register: the local
// health database's settings row takes them from the folder of the register's stand-in
// (tests/support/fake_cadsus; scripts/run makes the folder with certificados_cadsus.sh):
// credenciais.txt (user name and password, one a line), cliente.pfx with senha.txt, its
// thumbprint cliente.id and expiry cliente.data. Nothing of it is in db/demo, and nothing
// is written when the row has a certificate already (one set by hand stays). Design mode
// only; a folder without those files is left alone. Database errors reach the caller.

#include <QString>

struct TConfigServidor;

void PreencheDemonstracaoCadsus(const TConfigServidor &config, const QString &pasta);
