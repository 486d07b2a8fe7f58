#pragma once
// TRuas: streets (RUAS), with their type, neighbourhood and municipality.
#include "tables/u_classe_base.h"

class TRuas final : public TClasse_Base {
    TCLASSE_PADRAO(TRuas)
};
