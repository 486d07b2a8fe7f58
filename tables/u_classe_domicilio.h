#pragma once
// TDomicilio: households (DOMICILIO), identified by their family-health sector,
// with the neighbourhood, municipality and the responsible patient.
#include "tables/u_classe_base.h"

class TDomicilio final : public TClasse_Base {
    TCLASSE_PADRAO(TDomicilio)
};
