#pragma once
// TSenhas_totem: the buttons of a unit's ticket dispenser, SENHAS_TOTEM (key
// CD_GERADOR + CD_ORDEM).
#include "tables/u_classe_base.h"

class TSenhas_totem final : public TClasse_Base {
    TCLASSE_PADRAO(TSenhas_totem)
};
