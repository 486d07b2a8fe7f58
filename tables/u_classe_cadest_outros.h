#pragma once
// TCadest_outros: medicines outside the stock catalogue, CADEST_OUTROS (key
// CD_MEDICAMENTO), that may still be prescribed or kept as continuous-use medicines.
#include "tables/u_classe_base.h"

class TCadest_outros final : public TClasse_Base {
    TCLASSE_PADRAO(TCadest_outros)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int Prescreviveis = 5; // active other medicines and prescribable catalogue products
};
