#pragma once
// The document-service client's configuration: one object per process (GetInstance),
// made at start from the settings and shared by every session.
//
// Section [Verqalis] of the settings file (see app/bancosangue.exemplo.ini):
//   EnderecoBase   the service's base address; empty switches the integration off.
//                  https only: a plain http address is accepted for a loopback host
//                  alone (development fakes, tests).
//   Sistema        the system code documents are registered under (letters only)
//   TempoLimiteMs  how long one request may take
// Whether a session offers the integration at all is the session's own switch
// (_IntegradoVerqalis); this object only says whether an address is set.
//
// Tokens: the access and refresh tokens ("Bearer " + value, as they go into the
// "Authorization" header) live only in memory. They are process-wide by design: a
// sign-in or refresh made for one session is what every session's next request uses.
// Every read and write goes through one mutex, so no session ever sees a pair torn by
// another; the values are registered as secrets to mask (OcultaSegredos).

#include <QMutex>
#include <QString>

#include <stdexcept>

class TArquivoIni;

class EConfigVerqalis : public std::runtime_error {
public:
    explicit EConfigVerqalis(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

struct TConfigVerqalis {
    QString EnderecoBase;
    QString Sistema = QStringLiteral("YJW");
    int TempoLimiteMs = 900000;

    // Throws EConfigVerqalis for an address, system code or time limit that cannot be used.
    static TConfigVerqalis LeIni(const TArquivoIni &ini);
};

// Empty when the address may be used as a base address; otherwise why not (Portuguese).
QString ProblemaEnderecoVerqalis(const QString &endereco);

class TVerqalisConfig {
public:
    static TVerqalisConfig &GetInstance();

    // Sets the settings (at start; tests between cases) and forgets the tokens.
    void Define(const TConfigVerqalis &config);

    QString BaseURL() const;
    QString Sistema() const;
    int TempoLimiteMs() const;
    bool Integrado() const { return !BaseURL().isEmpty(); }

    QString AccessToken() const;
    QString RefreshToken() const;
    void SetAccessToken(const QString &bearer);
    void SetTokens(const QString &acesso, const QString &renovacao);

private:
    TVerqalisConfig() = default;
    mutable QMutex m_trava;
    TConfigVerqalis m_config;
    QString m_acesso;
    QString m_renovacao;
};
