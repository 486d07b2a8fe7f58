#pragma once
// TUsuarios: the users and the profiles (USUARIOS, a profile has FLG_PERFIL
// "S"), with the names of their professional records and profile.
#include "tables/u_classe_base.h"

class TUsuarios final : public TClasse_Base {
    TCLASSE_PADRAO(TUsuarios)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int Perfis = 6;                   // the profiles
    static constexpr int UsuarioDoDesenvolvimento = 9; // the development run's user, code 1
    static constexpr int PerfisComOpcao = 17;          // profiles holding an option (OPCAO), by NOME LIKE
    static constexpr int PermissoesNoModulo = 22; // a user's profile (or own code) and its count of rights in a module
};
