#pragma once
// TCadmun: municipalities (CADMUN), keyed by their seven-character code.
#include "tables/u_classe_base.h"

class TCadmun final : public TClasse_Base {
    TCLASSE_PADRAO(TCadmun)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int PorNomeEUf = 4; // MUNICIPIO LIKE :MUNICIPIO AND UF LIKE :UF
};
