#pragma once
// TTipologr: street types (TIPOLOGR).
#include "tables/u_classe_base.h"

class TTipologr final : public TClasse_Base {
    TCLASSE_PADRAO(TTipologr)
};
