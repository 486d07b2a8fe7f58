#pragma once
// TCadsocial_caduni: the physical chart number of a patient at each health unit
// (CADSOCIAL_CADUNI).
#include "tables/u_classe_base.h"

class TCadsocial_caduni final : public TClasse_Base {
    TCLASSE_PADRAO(TCadsocial_caduni)
};
