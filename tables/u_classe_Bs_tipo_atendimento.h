#pragma once
// TBs_tipo_atendimento: kinds of attendance of a requisition (BS_TIPO_ATENDIMENTO).
#include "tables/u_classe_base.h"

class TBs_tipo_atendimento final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_tipo_atendimento)
};
