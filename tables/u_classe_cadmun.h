#pragma once
// TCadmun: municipalities (CADMUN), keyed by their seven-character code.
#include "tables/u_classe_base.h"

class TCadmun final : public TClasse_Base {
    TCLASSE_PADRAO(TCadmun)
};
