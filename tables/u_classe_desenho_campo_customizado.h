#pragma once
// TDesenho_campo_customizado: where and how a custom field is drawn on a screen,
// DESENHO_CAMPO_CUSTOMIZADO (key ORIGEM + CAMPO).
#include "tables/u_classe_base.h"

class TDesenho_campo_customizado final : public TClasse_Base {
    TCLASSE_PADRAO(TDesenho_campo_customizado)
};
