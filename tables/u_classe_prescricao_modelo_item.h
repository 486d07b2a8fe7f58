#pragma once
// TPrescricao_modelo_item: the items of a prescription model, PRESCRICAO_MODELO_ITEM (key
// CD_PRESCRICAO_MODELO + CD_PRESCRICAO_ITEM): a catalogue product or a service.
#include "tables/u_classe_base.h"

class TPrescricao_modelo_item final : public TClasse_Base {
    TCLASSE_PADRAO(TPrescricao_modelo_item)
};
