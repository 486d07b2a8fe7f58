#pragma once
// TPermissao: the rights of a user or a profile per option of a module
// (PERMISSAO). Its rules write only the label, constraint, message, required flag and,
// on CODIGO, the default.
#include "tables/u_classe_base.h"

class TPermissao final : public TClasse_Base {
    TCLASSE_PADRAO(TPermissao)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int DoUsuarioNoModulo = 3;         // a user's or profile's rights (CODIGO) in a module (MODULO)
    static constexpr int DoUsuarioNoModuloOuGerais = 4; // the same with the rights of no module
    static constexpr int DaOpcaoDoUsuarioOuPerfil =
        5;                               // an option's rights (OPCAO) of a user or of the user's profile (CODIGO)
    static constexpr int GradeVazia = 8; // the empty shape of the rights grid
    static constexpr int ApagaDosUsuariosComPerfil = 9; // a DELETE of the own rights of users who have a profile
};
