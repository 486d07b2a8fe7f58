#pragma once
// The portal's hand-off: the URL parameter "user" that opens a session of the module.
//
// "user" is the hex form of the text cipher, under the portal key, of a JSON array whose
// first object is the signed-in user (CODIGO, NOME, NOMECOMPLETO, DE_CARGO, CODIGO_CRIP,
// CAMINHODB, CAMINHOLOG, CAMINHOFOTOS ...); each deciphered unit is one Latin-1 character.
// When the installation has a signature key, the portal also sends "ts" (UTC seconds) and
// "sig", the HMAC-SHA256 of user + "|" + ts in hex, and a link older than the allowed age
// is refused. Everything here is outside input: a check that fails refuses the hand-off,
// and nothing of it reaches SQL, a path or a connection. The database locations the
// session uses always come from the settings: the portal may only name one of the
// configured sets (with "|" for every "\"), or none for the default set.

#include "core/shell/u_config_modulo.h"

#include <QUrlQuery>

enum class TModoInicio { Assinado, SemAssinatura, Design };

struct TParametroPortal {
    TModoInicio Modo = TModoInicio::SemAssinatura;
    // The check that failed, for the log line; empty when the hand-off was accepted.
    QString Recusa;
    // The link was genuine but too old (a restart after a time-out needs a fresh link).
    bool Expirado = false;
    QString Json;   // the deciphered user row (empty in the development run)
    QString Codigo; // CODIGO and NOME as sent, trimmed, for the checks and the log
    QString Login;
    TBancosSessao Bancos; // the configured set the session works on

    bool Aceito() const { return Recusa.isEmpty(); }
};

// Reads and checks the hand-off at `agora` (UTC seconds). Without "user" only the
// development run is accepted (the user then comes from the database).
TParametroPortal LeParametroPortal(const QUrlQuery &parametros, const TConfigModulo &config, qint64 agora);

// The signature the portal sends for `user` at `ts` (hex of the HMAC-SHA256 under `chave`).
QString AssinaturaPortal(const QString &chave, const QString &user, const QString &ts);
