#pragma once
// TRegiao: neighbourhoods (REGIAO), with their municipality.
#include "tables/u_classe_base.h"

class TRegiao final : public TClasse_Base {
    TCLASSE_PADRAO(TRegiao)
};
