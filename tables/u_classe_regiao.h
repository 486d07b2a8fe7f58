#pragma once
// TRegiao: neighbourhoods (REGIAO), with their municipality.
#include "tables/u_classe_base.h"

class TRegiao final : public TClasse_Base {
    TCLASSE_PADRAO(TRegiao)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int DoMunicipio = 3;             // the neighbourhoods of a municipality (CD_MUNICIPIO)
    static constexpr int PorDescricaoNoMunicipio = 4; // neighbourhoods LIKE DESCRICAO of a municipality (CD_MUNICIPIO)
};
