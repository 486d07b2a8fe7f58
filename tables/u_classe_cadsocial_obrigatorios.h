#pragma once
// TCadsocial_obrigatorios: which patient fields the registration screens require
// ("S") or warn about ("X") (CADSOCIAL_OBRIGATORIOS).
#include "tables/u_classe_base.h"

class TCadsocial_obrigatorios final : public TClasse_Base {
    TCLASSE_PADRAO(TCadsocial_obrigatorios)
};
