#pragma once
// The development run's databases: each local database file that is missing is built
// from the scripts folder (health: health/ then demo/; log: log/; photos: photos/;
// reports: reports/), and the login the sessions use on it gets the rights on its tables.
// Server locations and existing files are left alone. A build that fails leaves no file
// behind and throws fb::Error naming the script.

#include <QStringList>

struct TConfigServidor;

// Returns the files it created.
QStringList CriaBancosLocais(const TConfigServidor &config);
