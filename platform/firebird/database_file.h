#pragma once
// Building a database file on the embedded engine from script files (see script.h), for
// the test fixture and for a development run that creates its databases when missing.
#include "platform/firebird/connection_params.h"
#include <QString>
#include <QStringList>

namespace fb {

// The *.sql files of a folder, in file-name order (the order they are applied).
// A missing folder gives an empty list.
QStringList scriptFilesIn(const QString &folder);

// Creates the database file `file` (a local path) with the login and charset of `login`
// and runs the scripts in order. The file is built under a temporary name beside it and
// renamed into place when complete, so a failure (or a crash) never leaves a half-made
// database under `file`. An existing `file` is replaced. Throws fb::Error; a script error
// names the script file.
void buildDatabaseFile(const QString &file, const ConnectionParams &login, const QStringList &scripts,
                       bool forcedWrites = true, int pageSize = 8192);

// The temporary files of builds of `file` whose process no longer runs ("<file>.<pid>.building",
// left by a builder killed mid-way), removed; a live process's file is never touched. Process
// ids are this machine's: a data folder shared with another machine is not ours to clean.
// Returns the files removed. buildDatabaseFile does it first.
QStringList removeAbandonedBuilds(const QString &file);

} // namespace fb
