#pragma once
// TMedico_convenio: the insurers a professional serves, MEDICO_CONVENIO (key
// CD_MEDICO + CD_CONVENIO).
#include "tables/u_classe_base.h"

class TMedico_convenio final : public TClasse_Base {
    TCLASSE_PADRAO(TMedico_convenio)
};
