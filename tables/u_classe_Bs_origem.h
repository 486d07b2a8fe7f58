#pragma once
// TBs_origem: places the bags come from (BS_ORIGEM).
#include "tables/u_classe_base.h"

class TBs_origem final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_origem)
};
