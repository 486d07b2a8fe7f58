#pragma once
// TTelaHistoricoPaciente: what the attendance, medicine and appointment histories share:
// one patient chosen by number (typed, found through the patient search, or handed over
// by the screen that opens the history) and the lists of that patient, read-only.
//
// Leaving edPaciente with a number looks the patient up: found, the name (and birth date)
// show and the lists load; unknown, "Paciente não encontrado!" and the patient search
// opens. The number must be a whole number above zero before any list is read: anything
// else is told ("Número de paciente inválido: " + the text) and nothing is read, so a
// typed text never reaches a query. The opener may fill the number (the patient screen's
// history menu does): the screen then shows that patient at once and the number can no
// longer be changed.
//
// A screen with a print (attendances, medicines) calls CriaImpressao: "Imprimir" prints
// the list with the user's stored default layout of its origin, or with the built-in
// template, and "Layout" opens the layout manager of the origin.
//
// Per-session screens, shown modally and freed when they close; the patient search and the
// print viewer BLOCK the handler that opens them. Session thread only.

#include "patients/u_numero_paciente.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "reports/u_relatorio_tela.h"

class TTelaHistoricoPaciente : public web::Form {
public:
    web::Panel *pnPaciente;
    web::Edit *edPaciente;
    web::BitButton *btnBusca_Paciente;
    web::Edit *edNome;
    web::Edit *edNascimento; // nullptr on the appointment screen
    web::Button *btnPesquisa;
    web::Panel *pnBotoes;
    web::BitButton *btnImprimir = nullptr;
    web::BitButton *btnLayout = nullptr;
    web::Button *btnCancelar;
    TRelatorioTela *repLista = nullptr;

    void UniFormShow();
    void edPacienteExit();
    void btnBusca_PacienteClick();
    void btnPesquisaClick();
    void btnImprimirClick();
    void btnLayoutClick();

protected:
    TTelaHistoricoPaciente(const QString &Nome, const QString &Legenda, bool ComNascimento);

    // The print of the list: its origin, the layout manager's title and the built-in template.
    struct TImpressao {
        QString Origem;
        QString TituloLayout;
        QString Modelo;
    };
    // Adds "Imprimir" and "Layout" before "Cancelar"; the screen adds its pipelines to
    // repLista after this call.
    void CriaImpressao(const TImpressao &Impressao);
    // The end of the screen's constructor: the button bar goes below what it built.
    void TerminaTela();

    // The patient's lists read (the number already checked), or closed.
    virtual void CarregaListas(qint64 Matricula) = 0;
    virtual void FechaListas() = 0;
    // The list the print reads; whether it holds rows decides "Não há dados para impressão!".
    virtual data::DataSet *ListaImpressa() { return nullptr; }
    // Runs before a print and before the layout manager opens, the list loaded.
    virtual void PreparaImpressao() {}
    // Runs after the screen is shown and before the handed-over patient loads.
    virtual void AposMostrar() {}

    // The number typed, checked; nullopt (the user told) when it is not a patient number.
    std::optional<qint64> MatriculaDigitada();
    bool ListaCarregada() { return ListaImpressa() && ListaImpressa()->isActive(); }

private:
    TImpressao m_impressao;
};
