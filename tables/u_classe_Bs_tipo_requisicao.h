#pragma once
// TBs_tipo_requisicao: kinds of transfusion requisition (BS_TIPO_REQUISICAO).
#include "tables/u_classe_base.h"

class TBs_tipo_requisicao final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_tipo_requisicao)
};
