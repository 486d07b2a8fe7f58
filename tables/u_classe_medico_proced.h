#pragma once
// TMedico_proced: the procedures a professional may perform per unit and
// specialty, MEDICO_PROCED (key CD_UNIDADE + CD_MEDICO + CD_ESPEC + CD_PROCED).
#include "tables/u_classe_base.h"

class TMedico_proced final : public TClasse_Base {
    TCLASSE_PADRAO(TMedico_proced)
};
