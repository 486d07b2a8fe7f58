#pragma once
// Copies of an installation's four databases with Firebird's gbak ("bancosangue
// copia-bancos PASTA"): online and consistent, since gbak reads each database in one
// snapshot transaction while the sessions keep working. Each copy is written as
// "<banco>-<AAAAMMDD-HHMMSS>.fbk" (saude, log, fotos, relatorios) in the folder, readable
// by its owner only (the copies hold the patients' data), under a temporary name renamed
// when gbak ended well: a file with the final name is always a whole copy. gbak gets the
// administrator's password through its environment, never on its command line.
// A restore is gbak's own (README, "Cópias de segurança").

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

struct TConfigServidor;

// Told before each copy: the database's location and the file it goes to.
using TAvisoCopia = std::function<void(const QString &banco, const QString &arquivo)>;

// The files written, in the order saude, log, fotos, relatorios. Throws fb::Error, with
// gbak's own message, at the first copy that fails (the ones made before stay).
QStringList CopiaBancos(const TConfigServidor &config, const QString &pasta, const QDateTime &momento,
                        const TAvisoCopia &aoCopiar = {});
