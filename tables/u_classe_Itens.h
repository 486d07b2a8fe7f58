#pragma once
// TItens: the product lines ITENS of the stock movements, one product of a
// requisition (key CD_UNIDADE + ANO + NUMERO + ITEM), with the medicines dispensed to
// a patient (kind 3).
#include "tables/u_classe_base.h"

class TItens final : public TClasse_Base {
    TCLASSE_PADRAO(TItens)
};
