#pragma once
// TfrmPaciente_Historico_Agendamento (".: Histórico de Agendamentos do Paciente"): one
// patient's appointments (with the weekday, DIA_SEMANA) and, in the panel "Encaminhamentos e
// Solicitações", the referrals no appointment took up yet. "Mostrar apenas agendamentos
// futuros" keeps the appointments from today on (today passed as a query parameter);
// the order is by date, ascending or descending, for both lists. The two choices are the
// user's preferences of the screen "PACIENTE_AGENDA": read when it shows, written when it
// closes; a change of either reads the lists again.

#include "patients/u_tela_historico_paciente.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"

class TfrmPaciente_Historico_Agendamento : public TTelaHistoricoPaciente {
public:
    TfrmPaciente_Historico_Agendamento();

    web::Panel *pnOpcoes;
    web::CheckBox *cbFuturos;
    web::ComboBox *cbOrdem; // 0 "Ordenado por Data crescente", 1 "... decrescente"
    data::ClientDataSet *cdsHistConsulta;
    web::DataSource *dsHistConsulta;
    web::DBGrid *dbgConsultas;
    web::GroupBox *gbEncaminhamentos;
    data::ClientDataSet *cdsHistEncam;
    web::DataSource *dsHistEncam;
    web::DBGrid *dbgEncaminhamentos;

    // The weekday of a date as the list shows it: "DOM", "SEG" ... "SAB".
    static QString DiaSemana(const QDate &Data);

protected:
    void CarregaListas(qint64 Matricula) override;
    void FechaListas() override;
    void AposMostrar() override;

private:
    void GravaPreferencias();
    void OpcaoMudou();
};
