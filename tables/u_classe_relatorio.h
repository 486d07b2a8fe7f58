#pragma once
// TRelatorio: the stored report layouts (RELATORIO), by report origin; one
// layout of an origin may be its default.
#include "tables/u_classe_base.h"

class TRelatorio final : public TClasse_Base {
    TCLASSE_PADRAO(TRelatorio)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int DaOrigem = 3;       // the layouts of a report origin (ORIGEM)
    static constexpr int PadraoDaOrigem = 5; // the default layout of a report origin (ORIGEM)
};
