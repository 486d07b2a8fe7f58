#pragma once
// TCadfunc: the blood bank's staff (CADFUNC), with the name and state of their
// municipality, whose rules it borrows from the municipality class.
#include "tables/u_classe_base.h"

class TCadfunc final : public TClasse_Base {
    TCLASSE_PADRAO(TCadfunc)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int PorNome = 3; // staff members whose NOME is LIKE the parameter
};
