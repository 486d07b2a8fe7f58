#pragma once
// The installation's settings that every session of the module reads: cipher keys, the
// database sets the portal may name, the login of each database, the portal signature,
// the development switch and the report and document-service switches. The server sets
// them once before it serves (DefineConfigModulo); a session takes the settings current
// when it starts and keeps them, so nothing of a running session changes under it.
// Passwords and keys live here in memory only: nothing writes them to a page, a log line
// or a message.

#include "core/shell/u_config_cripto.h"
#include "platform/firebird/connection_params.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The three databases of one health system: main, log and photo locations as the
// settings write them (a server location "server/port:path" or a local file path).
struct TBancosSessao {
    QString Banco;
    QString Log;
    QString Fotos;
    bool operator==(const TBancosSessao &) const = default;
    bool Vazio() const { return Banco.isEmpty() && Log.isEmpty() && Fotos.isEmpty(); }
};

struct TLoginBanco {
    QString Usuario;
    QString Senha;
};

struct TConfigModulo {
    TConfigCripto Cripto;
    // The set a session uses when the portal names none, and every set it may name
    // (the default one first).
    TBancosSessao BancosPadrao;
    QList<TBancosSessao> BancosPermitidos;
    QString BancoRelatorios;
    // The login of each database: the system's login for the main and photo databases,
    // the administrator's for the log and report databases, unless the settings say otherwise.
    TLoginBanco LoginBanco;
    TLoginBanco LoginLog;
    TLoginBanco LoginFotos;
    TLoginBanco LoginRelatorios;

    // When set, the portal signs its link: "ts" (UTC seconds) and "sig", the HMAC-SHA256
    // of user + "|" + ts under this key; links older than IdadeMaximaAssinatura seconds
    // are refused. Empty: unsigned links are taken, as the portal has always sent them.
    QString ChaveAssinatura;
    int IdadeMaximaAssinatura = 300;

    // The development run (first argument "design", allowed by the settings, on a loopback
    // address): a session without the portal's parameter starts as user 1.
    bool ModoDesign = false;

    // The report-program switch ("N": the registration form prints locally) and the
    // document service's flag and address, as the installation gives them.
    QString QVX_REPORTS;
    bool IntegradoVerqalis = false;
    QString UrlVerqalis;

    // Web address of the pictures of the end pages (exception, invalid session, end).
    QString EnderecoImagens;

    // Columns whose values the audit rows write as "***" (passwords of users and of the
    // services they sign in to), compared without regard to case.
    QStringList ColunasSecretasLog = ColunasSecretasPadrao();
    static QStringList ColunasSecretasPadrao()
    {
        return {QStringLiteral("SENHA"), QStringLiteral("CR_SENHA"), QStringLiteral("CNS_SENHA")};
    }

    // The login and location of a database as a connection takes them.
    static fb::ConnectionParams Parametros(const QString &local, const TLoginBanco &login);
    // Every password and key that is set, for the error translation to mask.
    QStringList Segredos() const;
};

// Replaces the settings new sessions take (sessions already running keep theirs).
void DefineConfigModulo(const TConfigModulo &config);
// The settings new sessions take; the defaults until DefineConfigModulo ran.
std::shared_ptr<const TConfigModulo> ConfigModulo();
