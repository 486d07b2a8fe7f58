#pragma once
// TfrmEscolhe_Unidade: the health-unit chooser. Lists the units linked to the user (all
// active units when none is), finds one by code or by the beginning of its name, and
// closes with "Ok" (writing the module entry row of the chosen unit) or "Cancelar" (no
// row; the caller still takes the highlighted unit). Shown modally by the main form; when
// the session already has a unit, showing it writes that unit's exit row first.

#include "core/shell/UniVelantriPanel.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"

class TfrmEscolhe_Unidade : public web::Form {
public:
    TfrmEscolhe_Unidade();
    ~TfrmEscolhe_Unidade() override;

    int vUsuario_Codigo = 0; // whose units are listed; set before showing
    data::ClientDataSet *cdsUnidades;
    web::DataSource *dsUnidades;
    TUniVelantriPanel *UniPanel12;
    web::Panel *pnLocalizar;
    web::GroupBox *gbLocalizar;
    web::Edit *edCodigo;
    web::Edit *edNome;
    web::DBGrid *dbgUnidades;
    TUniVelantriPanel *UniPanel2;
    web::Button *btnok;
    web::Button *btncancel;

    // CD_UNIDADE of the highlighted row; 0 when the list is empty.
    QVariant UnidadeEscolhida() const;

    void UniFormShow();
    void btnokClick();
    void dbgUnidadesKeyDown(web::KeyEvent &tecla);
    void dbgUnidadesTitleClick(const QString &campo);
    void edCodigoChange();
    void edNomeChange();
};

TfrmEscolhe_Unidade *frmEscolhe_Unidade();
