#pragma once
// The public postal-code service: one HTTPS GET per lookup to "/ws/" + the eight digits of
// the CEP + "/piped/" under the service's base address, answered by one line of
// "name:value" fields separated by "|" (or "erro:true" for a CEP the service does not
// know); ValorRespostaCEP (core/u_texto.h) reads the fields.
//
// Settings, section [CEP] of the settings file (see app/bancosangue.exemplo.ini), one set
// per process made at start (DefineConfigCep) and read by every session:
//   EnderecoBase          the service's base address; empty: no lookup (the street is typed)
//                         https only: a plain http address is accepted for a loopback host
//   ArquivoCA             PEM file of the authorities trusted for the service's certificate
//                         (relative: from the settings file's folder); empty: the system's
//   TempoLimiteMs         how long one lookup may take (10 seconds)
//   TamanhoMaximoResposta bytes of an answer at most (16 KiB); a longer one is refused
// The certificate is always verified (u_troca_http.h).
//
// A lookup BLOCKS the calling session's event until the service answers or fails; other
// sessions go on.

#include <QString>

#include <stdexcept>

class TArquivoIni;

class EConfigCep : public std::runtime_error {
public:
    explicit EConfigCep(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The service could not give an answer: not configured, unreachable, a TLS failure, the time
// limit, an HTTP status other than 200, an answer too long.
class EServicoCep : public std::runtime_error {
public:
    explicit EServicoCep(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

struct TConfigCep {
    QString EnderecoBase;
    QString ArquivoCA;
    int TempoLimiteMs = 10000;
    qint64 TamanhoMaximoResposta = 16 * 1024;

    // Throws EConfigCep for a value that cannot be used.
    static TConfigCep LeIni(const TArquivoIni &ini, const QString &pastaBase);
};

void DefineConfigCep(const TConfigCep &config);
TConfigCep ConfigCep();

// The service's answer line for the CEP (its eight digits, nothing else: any other text
// raises EServicoCep without a request), read as UTF-8 and trimmed.
QString ConsultaServicoCep(const QString &Digitos);
