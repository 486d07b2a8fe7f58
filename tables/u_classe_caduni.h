#pragma once
// TCaduni: the health units (CADUNI), with the descriptions of their
// municipality, flow, provider type, unit type, shift, auditor and bed situations.
#include "tables/u_classe_base.h"

class TCaduni final : public TClasse_Base {
    TCLASSE_PADRAO(TCaduni)
};
