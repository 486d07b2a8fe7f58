#pragma once
// TfrmRel_Entrada_Bolsas: the bags that entered the stock in a period (".: Relação de
// Entradas de Bolsas por Período"), of every status, by entry date; a member of the blood
// bank's report dialog (u_dialogo_relatorio_bs.h). The period is required; one empty
// date stands for 30/12/1899 at that end.

#include "bloodbank/u_dialogo_relatorio_bs.h"

class TfrmRel_Entrada_Bolsas : public TfrmRelatorioBS {
public:
    TfrmRel_Entrada_Bolsas();

protected:
    bool MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta) override;
};
