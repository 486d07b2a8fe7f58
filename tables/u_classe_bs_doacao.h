#pragma once
// TBs_doacao: the donations (BS_DOACAO), numbered per health unit, with
// the donor's name, sex, birth date and aptitude.
#include "tables/u_classe_base.h"

class TBs_doacao final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_doacao)
};
