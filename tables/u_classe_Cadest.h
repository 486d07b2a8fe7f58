#pragma once
// TCadest: the stock catalogue CADEST of products and medicines (key CADPRO), read
// with the stock of one health unit (ESTOQUE) and the price guide.
#include "tables/u_classe_base.h"

class TCadest final : public TClasse_Base {
    TCLASSE_PADRAO(TCadest)

public:
    // Query kinds of its own (Get_SQL).
    static constexpr int ProdutoPorCodigo = 11; // a product with its group and subgroup names, by CADPRO
};
