#pragma once
// TTipoescolaridade: schooling levels (TIPOESCOLARIDADE).
#include "tables/u_classe_base.h"

class TTipoescolaridade final : public TClasse_Base {
    TCLASSE_PADRAO(TTipoescolaridade)
};
