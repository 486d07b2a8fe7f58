#pragma once
// TPk: the key table PK, one row per key name with the last key handed out.
#include "tables/u_classe_base.h"

class TPk final : public TClasse_Base {
    TCLASSE_PADRAO(TPk)
};
