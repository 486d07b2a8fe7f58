#pragma once
// TCaduni_habilitacao: the accreditations of a health unit (CADUNI_HABILITACAO).
#include "tables/u_classe_base.h"

class TCaduni_habilitacao final : public TClasse_Base {
    TCLASSE_PADRAO(TCaduni_habilitacao)
};
