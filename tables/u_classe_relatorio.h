#pragma once
// TRelatorio: the stored report layouts (RELATORIO), by report origin; one
// layout of an origin may be its default.
#include "tables/u_classe_base.h"

class TRelatorio final : public TClasse_Base {
    TCLASSE_PADRAO(TRelatorio)
};
