#pragma once
// TFatura_bpa_tu: the outpatient production lines of a unit per billing month,
// FATURA_BPA_TU (key ID_FATURA_BPA_TU), consolidated ("C") or individualised ("I").
#include "tables/u_classe_base.h"

class TFatura_bpa_tu final : public TClasse_Base {
    TCLASSE_PADRAO(TFatura_bpa_tu)
};
