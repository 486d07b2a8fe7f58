#pragma once
// TEncaminhamento: the referral and request guides ENCAMINHAMENTO (key ID_GUIA_ENCA),
// with the patient's guides that have no appointment (kinds 3 and 4).
#include "tables/u_classe_base.h"

class TEncaminhamento final : public TClasse_Base {
    TCLASSE_PADRAO(TEncaminhamento)
};
