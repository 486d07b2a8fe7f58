#pragma once
// TPrescricao_modelo: prescription models PRESCRICAO_MODELO (key CD_PRESCRICAO_MODELO).
#include "tables/u_classe_base.h"

class TPrescricao_modelo final : public TClasse_Base {
    TCLASSE_PADRAO(TPrescricao_modelo)
};
