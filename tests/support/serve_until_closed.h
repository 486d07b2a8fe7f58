#pragma once
// testsupport::ServeUntilInputCloses: the end of every test server the browser tests
// start. It prints "port N" (what the runner waits for), then runs the application until
// the runner closes our standard input: the database engine keeps its own signal
// handlers, so a closed input followed by a plain quit is the clean way out.
//
// A server may also answer lines of its input: each complete line goes to `answer`, and
// what it returns is printed as one line. The browser walks use it to read the database
// the server holds open (an embedded database is open to one process only).
#include <QByteArray>
#include <QtGlobal>

#include <functional>

class QCoreApplication;

namespace testsupport {

using AnswerLine = std::function<QByteArray(const QByteArray &line)>;

// Returns the application's exit code.
int ServeUntilInputCloses(QCoreApplication &app, quint16 port, const AnswerLine &answer = {});

} // namespace testsupport
