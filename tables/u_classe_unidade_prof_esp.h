#pragma once
// TUnidade_prof_espec: the staffing UNIDADE_PROF_ESPEC, a professional's specialties
// per unit (key CD_UNIDADE + CD_MEDICO + CD_ESPEC).
#include "tables/u_classe_base.h"

class TUnidade_prof_espec final : public TClasse_Base {
    TCLASSE_PADRAO(TUnidade_prof_espec)
};
