#pragma once
// TFichaatendimento: the attendance records FICHAATENDIMENTO, one row per attendance
// of a patient at a health unit (key CD_UNIDADE + NFICHA), with the patient's
// attendance history across attendances, other services, production entries and
// hospital stays (kind 27).
#include "tables/u_classe_base.h"

class TFichaatendimento final : public TClasse_Base {
    TCLASSE_PADRAO(TFichaatendimento)

public:
    QList<int> TiposCompletadosPeloChamador() const override { return {6}; }
};
