#pragma once
// TBs_motivo_exclusao: reasons for discarding a bag (BS_MOTIVO_EXCLUSAO).
#include "tables/u_classe_base.h"

class TBs_motivo_exclusao final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_motivo_exclusao)
};
