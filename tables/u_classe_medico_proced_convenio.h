#pragma once
// TMedico_proced_convenio: the procedures a professional may perform per
// insurer, MEDICO_PROCED_CONVENIO (key CD_UNIDADE + CD_MEDICO + CD_ESPEC + CD_CONVENIO + ID_PROCED).
#include "tables/u_classe_base.h"

class TMedico_proced_convenio final : public TClasse_Base {
    TCLASSE_PADRAO(TMedico_proced_convenio)
};
