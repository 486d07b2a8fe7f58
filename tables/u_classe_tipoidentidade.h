#pragma once
// TTipoidentidade: types of identity document (TIPOIDENTIDADE).
#include "tables/u_classe_base.h"

class TTipoidentidade final : public TClasse_Base {
    TCLASSE_PADRAO(TTipoidentidade)
};
