#pragma once
// Texts and refusals of a package named readably in test failures.
#include "reports/u_lista_pacote.h"
#include "tests/support/qstring_printer.h"

#include <ostream>

inline void PrintTo(TRecusaPacote r, std::ostream *os)
{
    *os << "TRecusaPacote(" << int(r) << ": " << TextoRecusa(r).toStdString() << ")";
}
