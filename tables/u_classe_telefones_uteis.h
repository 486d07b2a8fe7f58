#pragma once
// TTelefones_uteis: useful contacts and partner entities, TELEFONES_UTEIS (key CONT).
#include "tables/u_classe_base.h"

class TTelefones_uteis final : public TClasse_Base {
    TCLASSE_PADRAO(TTelefones_uteis)
};
