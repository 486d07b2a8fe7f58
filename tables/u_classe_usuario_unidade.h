#pragma once
// TUsuario_Unidade: the health units each user may enter (USUARIO_UNIDADE). Its rules
// write only the label, constraint, message, required flag and, on CODIGO, the default.
#include "tables/u_classe_base.h"

class TUsuario_Unidade final : public TClasse_Base {
    TCLASSE_PADRAO(TUsuario_Unidade)
};
