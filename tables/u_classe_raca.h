#pragma once
// TRaca: race or colour (RACA).
#include "tables/u_classe_base.h"

class TRaca final : public TClasse_Base {
    TCLASSE_PADRAO(TRaca)
};
