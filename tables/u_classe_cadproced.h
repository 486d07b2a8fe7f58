#pragma once
// TCadproced: the procedure table of the health system, CADPROCED (key CD_PROCED), with
// the companion lists of its CID codes, modalities, registration kinds, CBOs and provider types.
#include "tables/u_classe_base.h"

class TCadproced final : public TClasse_Base {
    TCLASSE_PADRAO(TCadproced)
};
