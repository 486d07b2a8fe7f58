#pragma once
// TBs_requisicao: the transfusion requisitions (BS_REQUISICAO), numbered per
// health unit, with the patient, physician, hospital, staff and type descriptions.
#include "tables/u_classe_base.h"

class TBs_requisicao final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_requisicao)
};
