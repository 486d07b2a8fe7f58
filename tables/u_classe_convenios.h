#pragma once
// TConvenios: the insurers (CONVENIOS), with the TISS codes of their tables and
// the descriptions and values of their coefficients.
#include "tables/u_classe_base.h"

class TConvenios final : public TClasse_Base {
    TCLASSE_PADRAO(TConvenios)
};
