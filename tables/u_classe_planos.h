#pragma once
// TPlanos: the plans of the insurers (PLANOS), with their procedure.
#include "tables/u_classe_base.h"

class TPlanos final : public TClasse_Base {
    TCLASSE_PADRAO(TPlanos)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int PorConvenioEPlano = 3; // the plan of an insurer (CD_CONVENIO, CD_PLANO)
};
