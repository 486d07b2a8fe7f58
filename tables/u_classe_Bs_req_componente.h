#pragma once
// TBs_req_componente: the component lines of a requisition (BS_REQ_COMPONENTE),
// one per component type, with its description.
#include "tables/u_classe_base.h"

class TBs_req_componente final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_req_componente)
};
