#pragma once
// TBs_tipo_exclusao: kinds of bag discard (BS_TIPO_EXCLUSAO).
#include "tables/u_classe_base.h"

class TBs_tipo_exclusao final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_tipo_exclusao)
};
