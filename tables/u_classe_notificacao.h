#pragma once
// TNotificacao: notices sent out and their answers, NOTIFICACAO (key CD_NOTIFICACAO).
#include "tables/u_classe_base.h"

class TNotificacao final : public TClasse_Base {
    TCLASSE_PADRAO(TNotificacao)
};
