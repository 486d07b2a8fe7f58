#pragma once
// TCadsocial_continuo: the medicines a patient uses continuously
// (CADSOCIAL_CONTINUO), described from the stock catalogue or the other medicines.
#include "tables/u_classe_base.h"

class TCadsocial_continuo final : public TClasse_Base {
    TCLASSE_PADRAO(TCadsocial_continuo)
};
