#pragma once
// TCadsocial_caduni: the physical chart number of a patient at each health unit
// (CADSOCIAL_CADUNI).
#include "tables/u_classe_base.h"

class TCadsocial_caduni final : public TClasse_Base {
    TCLASSE_PADRAO(TCadsocial_caduni)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int DoPacienteNaUnidade = 3; // a patient's chart at one unit (NMATRICULA, CD_UNIDADE)
};
