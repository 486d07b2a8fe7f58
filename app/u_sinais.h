#pragma once
// Ctrl+C and "kill" (SIGINT, SIGTERM) end the server in order: the event loop quits and
// the sessions close their connections. Without this the Firebird library's own handler
// takes the signals, shuts its engine down and leaves the process running.
// Call once, right after the application object exists.

class QCoreApplication;

void EncerraComSinais(QCoreApplication &app);
