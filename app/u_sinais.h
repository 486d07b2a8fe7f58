#pragma once
// Ctrl+C and "kill" (SIGINT, SIGTERM) end the server in order: the event loop quits and
// the sessions close their connections; main then shuts the database engine down. The
// Firebird library's own handler is told to keep its engine: left alone it shuts the
// engine down on a thread of its own while the sessions still end (a crash at exit), and
// without our handler it leaves the process running.
// Call once, right after the application object exists.

class QCoreApplication;

void EncerraComSinais(QCoreApplication &app);
