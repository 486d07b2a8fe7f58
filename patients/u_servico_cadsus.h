#pragma once
// The national patient register's services, as the two query screens reach them: the
// query posted with the credentials way's envelope, the token of the token service got
// with the institution's client certificate, and the query posted with that token. The
// messages and the reply are u_mensagem_cadsus.h and u_resposta_cadsus.h.
//
// Settings, section [CADSUS] of the settings file (see app/bancosangue.exemplo.ini), one
// set per process made at start (DefineConfigCadsus) and read by every session:
//   EnderecoBase          the register's base address ("/cadsus/PDQSupplier" and
//                         "/cadsus/v2/PDQSupplierJWT" follow); empty: no query
//   EnderecoToken         the token service's base address ("/api/osb/token" follows)
//   ArquivoCA             PEM file of the authorities trusted for both services
//                         (relative: from the settings file's folder); empty: the system's
//   TempoLimiteMs         how long one request may take (30 seconds)
//   TamanhoMaximoResposta bytes of a reply at most (2 MiB); a longer one is refused
// The user name, password and certificate are the municipality's settings row's
// (u_segredos_cadsus.h), never the file's.
//
// Every request BLOCKS the calling session's event until it ends (u_troca_http.h); the
// server's certificate is always verified, and the client certificate goes only to the
// token service. Compressed replies are decoded by the HTTP library, which asks for them.

#include "core/users/u_certificado_pfx.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

class TArquivoIni;

class EConfigCadsus : public std::runtime_error {
public:
    explicit EConfigCadsus(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The post failed: not configured, unreachable, a TLS failure, the time limit, an error
// status (whatever its body), a reply too long. what(): the failure, in Portuguese.
class EServicoCadsus : public std::runtime_error {
public:
    explicit EServicoCadsus(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

struct TConfigCadsus {
    QString EnderecoBase;
    QString EnderecoToken;
    QString ArquivoCA;
    int TempoLimiteMs = 30000;
    qint64 TamanhoMaximoResposta = 2 * 1024 * 1024;

    // Throws EConfigCadsus for a value that cannot be used.
    static TConfigCadsus LeIni(const TArquivoIni &ini, const QString &pastaBase);
};

void DefineConfigCadsus(const TConfigCadsus &config);
TConfigCadsus ConfigCadsus();

// The credentials way: the envelope posted with "Accept" and "Content-Type" "utf-8"; the
// reply's body.
QByteArray PostaCadsusCredenciais(const QByteArray &Envelope);
// The token service's token for the certificate; empty when none came (no answer, an
// error status, a reply without one).
QString GeraTokenCadsus(const TCertificadoCliente &Certificado);
// The certificate way: the envelope posted with the token; the reply's body.
QByteArray PostaCadsusCertificado(const QByteArray &Envelope, const QString &Token);
