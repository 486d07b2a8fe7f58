#pragma once
// TfrmPaciente_Historico_Fichas (".: Histórico de Fichas por Paciente"): every attendance,
// exam request, production entry and hospital stay the health system recorded for one
// patient, newest first; the attendances the patient missed show in teal. Printed as
// "Histórico de Atendimentos" (origin "LISFAPAC") from a copy in the session's list dataset,
// with the patient's name in the label pplbPaciente of whatever layout prints.

#include "patients/u_tela_historico_paciente.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"

class TfrmPaciente_Historico_Fichas : public TTelaHistoricoPaciente {
public:
    TfrmPaciente_Historico_Fichas();

    data::ClientDataSet *cdsHistorico;
    web::DataSource *dsHistorico;
    web::DBGrid *dbgLista;

protected:
    void CarregaListas(qint64 Matricula) override;
    void FechaListas() override;
    data::DataSet *ListaImpressa() override { return cdsHistorico; }
    void PreparaImpressao() override;

private:
    void dbgListaDrawCell(const web::CellDraw &Celula, web::CellStyle &Estilo);
};
