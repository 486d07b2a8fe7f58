#pragma once
// What the tests of this folder share beyond their fakes.

#include "tests/support/qstring_printer.h"

namespace testsupport {

// The Qt application QProcess, the file watcher and the event loops of the exchange
// threads need; made once per test binary.
void GaranteAplicacao();

} // namespace testsupport
