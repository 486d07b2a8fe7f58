#pragma once
// TfrmPaciente_Historico_Produtos (".: Histórico dos Medicamentos Retirados por Paciente"):
// every medicine dispensed to one patient, newest first, with the day of the next allowed
// pickup (PROXIMA, "Liberação": u_proxima_retirada.h). Printed as "Histórico de
// Medicamentos Retirados" (origin "LISPRODPAC") from the screen's own list (ppHistorico).

#include "patients/u_tela_historico_paciente.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"

class TfrmPaciente_Historico_Produtos : public TTelaHistoricoPaciente {
public:
    TfrmPaciente_Historico_Produtos();

    data::ClientDataSet *cdsHistorico;
    web::DataSource *dsHistorico;
    web::DBGrid *dbgLista;

protected:
    void CarregaListas(qint64 Matricula) override;
    void FechaListas() override;
    data::DataSet *ListaImpressa() override { return cdsHistorico; }
};
