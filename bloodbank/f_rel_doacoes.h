#pragma once
// TfrmRel_Doacoes_Periodo: the donations of the current unit (".: Relação de Doações por
// Período"), grouped by situation and then by date; a member of the blood bank's report
// dialog (u_dialogo_relatorio_bs.h). Every situation other than scheduled ("A") and
// confirmed ("C") prints as "IMPEDIDAS"; the no-shows ("N") appear only under "Todas".
// Each date of the period filters on its own. "Última Conf." is the donor's latest
// confirmed donation in any unit. The filters used print in the memo "mmFiltro".
// Within a date, "Data" orders the rows by time and then donor name, "Nome do Doador" by
// name.

#include "bloodbank/u_dialogo_relatorio_bs.h"

class TfrmRel_Doacoes_Periodo : public TfrmRelatorioBS {
public:
    TfrmRel_Doacoes_Periodo();

    web::ComboBox *cbStatus;
    web::ComboBox *cbOrdem;

protected:
    bool MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta) override;

private:
    QString m_filtro; // the text of the memo
};
