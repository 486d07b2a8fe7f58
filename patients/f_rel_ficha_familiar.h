#pragma once
// TfrmRel_Ficha_Familiar (".: Emissão de Ficha Familiar"): the family record of the chosen
// patient's family, the same built-in template as the household register's print (origin
// "PRONT_FAMILIA", shared): the household of DOMICILIO with the four sector codes, its
// members one per line, its housing and sanitation and its risk classification.
//
// The patient screen's print menu fills the patient (edPaciente_De/_Ate and the names, the
// two groups disabled) and the family's codes (the hidden edSegmento ... edFamilia). The
// household is read into the screen's own dataset, never the session's Tdm.cdsFamilia
// (which the household register may be editing): a family whose household was never
// registered prints a household made up for the print only, with the family's codes and
// the address of its first member by name; nothing of it is ever written.
//
// Per-session screen, shown modally and freed when it closes; "Imprimir" BLOCKS while the
// viewer shows. Session thread only.

#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "reports/u_relatorio_tela.h"

class TfrmRel_Ficha_Familiar : public web::Form {
public:
    TfrmRel_Ficha_Familiar();

    web::GroupBox *gbPacienteDe;
    web::Edit *edPaciente_De;
    web::Edit *edNomePaciente_De;
    web::BitButton *btnBusca_Paciente_De;
    web::GroupBox *gbPacienteAte;
    web::Edit *edPaciente_Ate;
    web::Edit *edNomePaciente_Ate;
    web::BitButton *btnBusca_Paciente_Ate;
    web::Edit *edSegmento, *edArea, *edMicroArea, *edFamilia; // hidden: the family printed
    web::Panel *pnBotoes;
    web::BitButton *btnImprimir;
    web::BitButton *btnLayout;
    web::Button *btnCancelar;

    data::ClientDataSet *cdsFamilia; // the household printed (the screen's own)
    data::ClientDataSet *cdsMembros;
    TRelatorioTela *repProntuario;

    void UniFormShow();
    void btnImprimirClick();
    void btnLayoutClick();
    void btnBusca_PacienteClick(web::Edit &Numero, web::Edit &Nome, bool ComFamilia);

private:
    // The household of the four codes and its members; a household made up when none was
    // registered. Database errors reach the caller.
    void CarregaFamilia();
};
