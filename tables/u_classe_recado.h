#pragma once
// TRecado: messages between users, RECADO (key ID_RECADO), with the sender's and
// the recipient's full names.
#include "tables/u_classe_base.h"

class TRecado final : public TClasse_Base {
    TCLASSE_PADRAO(TRecado)
};
