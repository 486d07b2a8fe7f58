#pragma once
// TTu_cbo: occupations of the national occupation classification (TU_CBO).
#include "tables/u_classe_base.h"

class TTu_cbo final : public TClasse_Base {
    TCLASSE_PADRAO(TTu_cbo)
};
