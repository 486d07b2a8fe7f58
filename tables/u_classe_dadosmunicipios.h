#pragma once
// TDadosMunicipios: the municipality's one settings row (DADOSMUNICIPIOS, CONT = 1), with
// the names of the units, referral statuses and professional it points to. Its rules
// write only the properties they name, so a field keeps whatever else it had.
#include "tables/u_classe_base.h"

class TDadosMunicipios final : public TClasse_Base {
    TCLASSE_PADRAO(TDadosMunicipios)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int Configuracao = 1; // the municipality's settings row (kind 1 is no empty dataset here)
};
