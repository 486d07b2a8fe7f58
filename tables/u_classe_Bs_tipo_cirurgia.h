#pragma once
// TBs_tipo_cirurgia: kinds of surgery of a requisition (BS_TIPO_CIRURGIA).
#include "tables/u_classe_base.h"

class TBs_tipo_cirurgia final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_tipo_cirurgia)
};
