#pragma once
// TBs_tipo_componente: blood component types ("TRANSFUSIONAL" or "POR AFERESE") (BS_TIPO_COMPONENTE).
#include "tables/u_classe_base.h"

class TBs_tipo_componente final : public TClasse_Base {
    TCLASSE_PADRAO(TBs_tipo_componente)
};
