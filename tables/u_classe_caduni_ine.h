#pragma once
// TCaduni_ine: the health teams of a health unit (CADUNI_INE).
#include "tables/u_classe_base.h"

class TCaduni_ine final : public TClasse_Base {
    TCLASSE_PADRAO(TCaduni_ine)
};
