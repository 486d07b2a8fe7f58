#pragma once
// TfrmRel_Bolsas_Instaladas: the bags installed in patients of the current unit in a
// period (".: Relação de Bolsas Instaladas por Período"), by installation date; a member
// of the blood bank's report dialog (u_dialogo_relatorio_bs.h). Only lines that are
// installed now count: an installation undone leaves the line, not the bag, in the patient.
// The period is required; one empty date stands for 30/12/1899 at that end.

#include "bloodbank/u_dialogo_relatorio_bs.h"

class TfrmRel_Bolsas_Instaladas : public TfrmRelatorioBS {
public:
    TfrmRel_Bolsas_Instaladas();

protected:
    bool MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta) override;
};
