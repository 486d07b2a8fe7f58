#pragma once
// TPk: the key table PK, one row per key name with the last key handed out.
#include "tables/u_classe_base.h"

class TPk final : public TClasse_Base {
    TCLASSE_PADRAO(TPk)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int IdDaTabela = 3; // the last key of a key name (TABELA)
};
