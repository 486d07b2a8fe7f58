#pragma once
// TCaduni_serv_class: the specialised services of a health unit and their
// classifications (CADUNI_SERV_CLASS).
#include "tables/u_classe_base.h"

class TCaduni_serv_class final : public TClasse_Base {
    TCLASSE_PADRAO(TCaduni_serv_class)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int DaUnidade = 3; // a unit's services (CD_UNIDADE)
};
