#pragma once
// TUsuarios: the users and the profiles (USUARIOS, a profile has FLG_PERFIL
// "S"), with the names of their professional records and profile.
#include "tables/u_classe_base.h"

class TUsuarios final : public TClasse_Base {
    TCLASSE_PADRAO(TUsuarios)
};
