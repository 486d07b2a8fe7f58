#pragma once
// TChamadas: the history of patient calls at a unit, CHAMADAS (key CD_CHAMADA).
#include "tables/u_classe_base.h"

class TChamadas final : public TClasse_Base {
    TCLASSE_PADRAO(TChamadas)
};
