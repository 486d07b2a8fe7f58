#pragma once
// TAgenda: the appointments AGENDA (key CD_AGENDA) of a patient with a professional
// and specialty at a unit, day and time. Kind 5 is complete but ends in a blank
// without an ORDER BY, so that the caller may append " AND ..." and its order.
#include "tables/u_classe_base.h"

class TAgenda final : public TClasse_Base {
    TCLASSE_PADRAO(TAgenda)
};
