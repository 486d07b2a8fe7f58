#pragma once
// What the tests of this folder share beyond their fakes.

#include <QString>

#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace testsupport {

// The Qt application QProcess, the file watcher and the event loops of the exchange
// threads need; made once per test binary.
void GaranteAplicacao();

} // namespace testsupport
