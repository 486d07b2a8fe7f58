#pragma once
// TQuestionario: the user-defined questionnaires QUESTIONARIO (key CD_QUESTIONARIO),
// offered by specialties (module "A") or by clinics (module "H").
#include "tables/u_classe_base.h"

class TQuestionario final : public TClasse_Base {
    TCLASSE_PADRAO(TQuestionario)
};
