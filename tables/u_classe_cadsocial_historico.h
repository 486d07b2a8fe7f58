#pragma once
// TCadsocial_historico: the chart numbers of patients merged into another
// (CADSOCIAL_HISTORICO).
#include "tables/u_classe_base.h"

class TCadsocial_historico final : public TClasse_Base {
    TCLASSE_PADRAO(TCadsocial_historico)
};
