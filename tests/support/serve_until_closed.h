#pragma once
// testsupport::ServeUntilInputCloses: the end of every test server the browser tests
// start. It prints "port N" (what the runner waits for), then runs the application until
// the runner closes our standard input: the database engine keeps its own signal
// handlers, so a closed input followed by a plain quit is the clean way out.
#include <QtGlobal>

class QCoreApplication;

namespace testsupport {

// Returns the application's exit code.
int ServeUntilInputCloses(QCoreApplication &app, quint16 port);

} // namespace testsupport
