#pragma once
// What the tests of this folder share beyond their fakes.

#include <QString>

#include <functional>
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

// Waits for the condition, letting queued events run; false when the time ran out.
bool Aguarda(const std::function<bool()> &condicao, int ms = 20000);

} // namespace testsupport
