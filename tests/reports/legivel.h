#pragma once
// Texts and refusals of a package named readably in test failures.
#include "reports/u_lista_pacote.h"

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(TRecusaPacote r, std::ostream *os)
{
    *os << "TRecusaPacote(" << int(r) << ": " << TextoRecusa(r).toStdString() << ")";
}
