/*
 * Declares a table class whose overrides come from the macro TCLASSE_PADRAO.
 */
#pragma once
// TNacionalidade: nationalities (NACIONALIDADE).
#include "tables/u_classe_base.h"

class TNacionalidade final : public TClasse_Base {
    TCLASSE_PADRAO(TNacionalidade)
};
