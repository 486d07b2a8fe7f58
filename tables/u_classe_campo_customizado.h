#pragma once
// TCampo_customizado: custom fields CAMPO_CUSTOMIZADO (key ID_CAMPO): the questions of a
// questionnaire or the extra fields of a screen (ORIGEM).
#include "tables/u_classe_base.h"

class TCampo_customizado final : public TClasse_Base {
    TCLASSE_PADRAO(TCampo_customizado)
};
