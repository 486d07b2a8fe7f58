#pragma once
// TPlanos: the plans of the insurers (PLANOS), with their procedure.
#include "tables/u_classe_base.h"

class TPlanos final : public TClasse_Base {
    TCLASSE_PADRAO(TPlanos)
};
