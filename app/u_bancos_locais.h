#pragma once
// The development run's databases: each local database file that is missing is built
// from the scripts folder with the demo rows (see u_bancos_instalacao.h), and the login
// the sessions use on it gets what their work needs (fb::grantWorkingRights;
// db/concede_acesso.sql grants the same on databases an administrator makes).
// Server locations and existing files are left alone. A build that fails leaves no file
// behind and throws fb::Error naming the script.

#include <QStringList>

#include <functional>

struct TConfigServidor;

// Tells which database is being built (a file and its number of scripts) before its build
// starts: the first run takes a while and shows its progress.
using TAvisoCriacao = std::function<void(const QString &banco, qsizetype scripts)>;

void CriaBancosLocais(const TConfigServidor &config, const TAvisoCriacao &aoCriar = {});

// Removes what builds of the local databases left behind when their process was killed
// mid-way (temporary files of processes that no longer run); returns the files removed.
QStringList RemoveConstrucoesAbandonadas(const TConfigServidor &config);
