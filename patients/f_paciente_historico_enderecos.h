#pragma once
// TfrmPaciente_Historico_Endereco: where a patient, or a household, lived before: every
// change of family sector and address recorded in PSF_HISTORICO, newest first, with the
// current sector, address and neighbourhood above. A patient without any change still
// shows one row: the current address, there since the registration.
//
// The opener sets the patient's number (vNmatricula, or the text of edPaciente as the
// patient screen's history menu hands it over): a number above 0 shows that patient
// (" .: Histórico de Endereços do Paciente"); otherwise the household of the four codes
// vSegmento, vArea, vMicroArea, vFamilia (or edSegmento ... edFamilia, as the household
// register hands them over) shows with every member's changes (" .: Histórico de Endereços
// da Família"). A patient number handed over as text must be a whole number; any other text
// is told and nothing is read. "OK", Enter or Escape close it.
//
// Per-session screen, shown modally and freed when it closes. Session thread only.

#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"

class TfrmPaciente_Historico_Endereco : public web::Form {
public:
    TfrmPaciente_Historico_Endereco();

    qint64 vNmatricula = 0;
    QString vSegmento, vArea, vMicroArea, vFamilia;

    // What the openers fill by name (hidden).
    web::Edit *edPaciente;
    web::Edit *edSegmento, *edArea, *edMicroArea, *edFamilia;

    data::ClientDataSet *cdsHistorico;
    web::DataSource *dsHistorico;
    web::Panel *pnPaciente;
    web::DBEdit *dbeNOME;
    web::DBEdit *dbePacSETOR_ATUAL;
    web::DBEdit *dbeDESDE_ATUAL;
    web::DBEdit *dbePacENDERECO_ATUAL;
    web::DBEdit *dbePacBAIRRO_ATUAL;
    web::Label *lblHistorico;
    web::Panel *pnFamilia;
    web::DBEdit *dbeFamSETOR_ATUAL;
    web::DBEdit *dbeFamENDERECO_ATUAL;
    web::DBEdit *dbeFamBAIRRO_ATUAL;
    web::DBGrid *dbgLista;
    web::Panel *pnBotoes;
    web::Button *btnOK;

    void UniFormShow();
    void UniFormKeyDown(web::KeyEvent &Key);

private:
    // The mode and its key from the fields and the handed-over texts; false (told) when the
    // patient number handed over is no number.
    bool LeChave();
    void dbgListaDrawCell(const web::CellDraw &Celula, web::CellStyle &Estilo);
};
