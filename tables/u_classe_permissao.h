#pragma once
// TPermissao: the rights of a user or a profile per option of a module
// (PERMISSAO). Its rules write only the label, constraint, message, required flag and,
// on CODIGO, the default.
#include "tables/u_classe_base.h"

class TPermissao final : public TClasse_Base {
    TCLASSE_PADRAO(TPermissao)
};
