#pragma once
// TBs_req_bolsa: the bags of a requisition (BS_REQ_BOLSA), with the staff
// names, the discard descriptions and the bag's own columns, which are never written
// from here (the database keeps the bag's status in step with its lines).
#include "tables/u_classe_base.h"

class TBs_req_bolsa final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_req_bolsa)
};
