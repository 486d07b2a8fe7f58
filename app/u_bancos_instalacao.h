#pragma once
// The four databases of an installation as its settings name them: the scripts that make
// each one (health: health/ and reference/, plus demo/ for the development run; log: log/;
// photos: photos/, plus demo-photos/; reports: reports/) and the login its sessions use,
// which gets what their work needs (fb::grantWorkingRights).

#include "platform/firebird/connection_params.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TConfigServidor;

struct TBancoInstalacao {
    QString local;
    QStringList scripts;
    fb::ConnectionParams login; // the sessions' login on it
};

// Whether the databases get the development run's demo rows or only what the system needs.
enum class TConteudoBancos { Vazio, Demonstracao };

QList<TBancoInstalacao> BancosDaInstalacao(const TConfigServidor &config, TConteudoBancos conteudo);

// Gives the sessions' login its rights on the database at `local` (nothing for SYSDBA, who
// owns everything). An invalid login name in the settings is a usage error that says so.
void ConcedeAcesso(const TConfigServidor &config, const QString &local, const QString &usuario);
