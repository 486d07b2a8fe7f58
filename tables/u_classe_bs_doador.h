#pragma once
// TBs_doador: the blood donors (BS_DOADOR), with the names of their
// municipality and neighbourhood.
#include "tables/u_classe_base.h"

class TBs_doador final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_doador)
};
