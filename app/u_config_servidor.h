#pragma once
// The server's settings, read once at start from the installation's settings file
// (see bancosangue.exemplo.ini). Relative folders are taken from the file's folder;
// a database location that is a relative file path lies under PastaDados. The
// passwords and cipher keys are secrets: nothing here writes them anywhere.

#include "core/shell/u_config_cripto.h"
#include "core/shell/u_config_modulo.h"
#include "platform/firebird/connection_params.h"
#include "reports/u_config_layout.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A setting that cannot be used; the message is for the person who runs the server.
class EConfigServidor : public std::runtime_error {
public:
    explicit EConfigServidor(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

struct TConfigServidor {
    QString Arquivo; // the settings file read
    QHostAddress Endereco;
    quint16 Porta = 8077; // 0: any free port
    bool PermiteDesign = false;
    QString PastaDados;
    QString PastaArquivos;
    QString PastaScripts;
    // Limits of the server (see bancosangue.exemplo.ini).
    int ConexaoOciosaSegundos = 5;
    int ConexoesPorEndereco = 0; // 0: a third of the connections
    int PaginasPendentesPorEndereco = 300;
    int FilaSaidaKB = 8192;
    QStringList NomesAceitos; // empty: any host name
    // Location texts (local ones already absolute).
    QString BancoSaude;
    QString BancoLog;
    QString BancoFotos;
    QString BancoRelatorios;
    // Further database sets the portal may name (DataBase2, Log2, Fotos2 ...).
    QList<TBancosSessao> OutrosBancos;
    QString Usuario;
    QString Senha;
    QString SenhaSYSDBA;
    // The login of each database (the system's for health and photos, the administrator's
    // for log and reports, unless the file names others).
    TLoginBanco LoginLog;
    TLoginBanco LoginFotos;
    TLoginBanco LoginRelatorios;
    TConfigCripto Cripto;
    TConfigLayout Layout;
    // [Portal]: the key of the portal's link signature (empty: unsigned links) and its age.
    QString ChaveAssinatura;
    int IdadeMaximaAssinatura = 300;
    // [Modulo]: the report-program switch and the document service.
    QString QVX_REPORTS;
    bool IntegradoVerqalis = false;
    QString UrlVerqalis;
    // Web address of the end pages' pictures; empty: pages without pictures.
    QString EnderecoImagens;
    QStringList ColunasSecretasLog = TConfigModulo::ColunasSecretasPadrao();

    // Reads the file; throws EConfigServidor when it is missing or a value is unusable.
    static TConfigServidor Le(const QString &arquivo);

    // The passwords and keys that are set, for the error translation to mask.
    QStringList Segredos() const;

    // What the sessions read (DefineConfigModulo); `design`: the development run.
    TConfigModulo ConfigModulo(bool design) const;

    // Connection to the health and photo databases with the system's login.
    fb::ConnectionParams ConexaoSistema(const QString &local) const;
    // Connection with the administrator's login (log and report databases, creation).
    fb::ConnectionParams ConexaoAdministrador(const QString &local) const;
};
