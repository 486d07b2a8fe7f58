#pragma once
// TUsuario_preferencia: per-user option values of the screens (USUARIO_PREFERENCIA).
#include "tables/u_classe_base.h"

class TUsuario_preferencia final : public TClasse_Base {
    TCLASSE_PADRAO(TUsuario_preferencia)
};
