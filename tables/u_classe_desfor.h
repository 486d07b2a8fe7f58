#pragma once
// TDesfor: the suppliers DESFOR (key CODIF).
#include "tables/u_classe_base.h"

class TDesfor final : public TClasse_Base {
    TCLASSE_PADRAO(TDesfor)
};
