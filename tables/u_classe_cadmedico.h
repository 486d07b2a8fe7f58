#pragma once
// TCadmedico: the health professionals CADMEDICO (key CD_MEDICO, a text of up to 7
// characters), with their contract specialty, bond and act types.
#include "tables/u_classe_base.h"

class TCadmedico final : public TClasse_Base {
    TCLASSE_PADRAO(TCadmedico)
};
