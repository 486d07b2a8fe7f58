#pragma once
// TBs_aborh: blood types with their typing reactions ('4' positive, '0' negative) (BS_ABORH).
#include "tables/u_classe_base.h"

class TBs_aborh final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_aborh)
};
