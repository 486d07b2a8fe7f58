#pragma once
// TfrmRel_Bolsas_Excluidas: the discarded bags (".: Relação de Desprezo de Bolsas"); a
// member of the blood bank's report dialog (u_dialogo_relatorio_bs.h). A bag discarded
// inside a requisition carries the discard's date, type and motive like one discarded
// from stock, and prints once per requisition line that discarded it, with its number.
// The exclusion period filters only when both dates are given.

#include "bloodbank/u_dialogo_relatorio_bs.h"

class TfrmRel_Bolsas_Excluidas : public TfrmRelatorioBS {
public:
    TfrmRel_Bolsas_Excluidas();

    web::ComboBox *cbOrdem;

protected:
    bool MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta) override;
};
