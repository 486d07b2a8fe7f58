#pragma once
// TPsf_historico: PSF_HISTORICO, the sectors and addresses a patient had before a
// change (key ID_PSF_HISTORICO), read per patient (kind 3) or per household (kind 4).
#include "tables/u_classe_base.h"

class TPsf_historico final : public TClasse_Base {
    TCLASSE_PADRAO(TPsf_historico)
};
