#pragma once
// TBs_bolsa: the blood bags of the common stock (BS_BOLSA), with the
// descriptions of their blood type, component, origin and discard.
#include "tables/u_classe_base.h"

class TBs_bolsa final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_bolsa)
};
