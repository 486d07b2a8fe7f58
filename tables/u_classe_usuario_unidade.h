#pragma once
// TUsuario_Unidade: the health units each user may enter (USUARIO_UNIDADE). Its rules
// write only the label, constraint, message, required flag and, on CODIGO, the default.
#include "tables/u_classe_base.h"

class TUsuario_Unidade final : public TClasse_Base {
    TCLASSE_PADRAO(TUsuario_Unidade)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int UnidadesAtivas = 3; // every active unit, unmarked, for the unit grid
};
