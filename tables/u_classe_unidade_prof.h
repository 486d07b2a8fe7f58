#pragma once
// TUnidade_prof: the units a professional works in, UNIDADE_PROF (key CD_UNIDADE +
// CD_MEDICO). Its NOMEFANTASIA field takes the health-unit class's rule.
#include "tables/u_classe_base.h"

class TUnidade_prof final : public TClasse_Base {
    TCLASSE_PADRAO(TUnidade_prof)
};
