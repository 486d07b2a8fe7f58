#pragma once
// TTipo_anexo: types of attached document (TIPO_ANEXO).
#include "tables/u_classe_base.h"

class TTipo_anexo final : public TClasse_Base {
    TCLASSE_PADRAO(TTipo_anexo)
};
