#pragma once
// TfrmRastreabilidade: a bag's traceability (".: Rastreamento de Bolsas"). It shows one bag,
// read-only, and every requisition of the current health unit that held it, with the state
// the bag had in each, by request date. Requisitions of other units are not listed: each
// unit sees its own patients' requisitions only.
//
// The caller sets vBolsa, shows the screen modally (it BLOCKS until closed) and lets it go;
// "OK", Enter or Escape close it. A failure while loading is told to the user, and the
// screen stays open with what was loaded.

#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"

class TfrmRastreabilidade : public web::Form {
public:
    TfrmRastreabilidade();

    QString vBolsa; // the bag to trace

    data::ClientDataSet *cdsBolsa;
    web::DataSource *dsBolsa;
    data::ClientDataSet *cdsReq;
    web::DataSource *dsReq;
    web::GroupBox *gbBolsa;
    web::DBEdit *dbeCD_BOLSA;
    web::DBEdit *dbeDE_ABORH;
    web::DBEdit *dbeDT_ENTRADA;
    web::DBEdit *dbeDE_TIPO_COMPONENTE;
    web::Label *lblRequisicoes;
    web::DBGrid *dbgReq;
    web::Panel *pnBotoes;
    web::Button *btnOK;

    void UniFormShow();
    void UniFormKeyDown(web::KeyEvent &Key);

    // The current unit's requisitions holding the bag (parameters CD_UNIDADE, CD_BOLSA).
    static QString SqlRequisicoes();
};

// The session's instance.
TfrmRastreabilidade *frmRastreabilidade();
