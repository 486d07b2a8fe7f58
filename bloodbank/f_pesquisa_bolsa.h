#pragma once
// TfrmPesq_Bolsa: the bag search ("Localizando Bolsas"). It finds bags of the common stock
// (bags belong to no health unit, so every bag of the database can be found) by number,
// blood type, component type and status, and hands the chosen one to its caller: the
// caller shows it modally and, on Ok, reads CD_BOLSA of cdsPesquisa's current row.
//
// It opens with an empty list and "Ok" disabled; "Situação" starts at "Em Estoque", so the
// first search with nothing typed lists the bags in stock, by number. The number may be a
// comma list or a "%" pattern; every typed or chosen value reaches the query as a
// parameter. Enter or a double click in the list presses "Ok", Escape "Cancelar".

#include "core/shell/UniVelantriPanel.h"
#include "core/search/u_dialogo_pesquisa.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

class TfrmPesq_Bolsa : public TDialogoPesquisa {
public:
    TfrmPesq_Bolsa();

    data::ClientDataSet *cdsPesquisa;
    web::DataSource *dsPesquisa;
    web::GroupBox *gbPesquisa;
    web::Edit *edCodigoBolsa;
    web::ComboBox *cbAborh;
    web::ComboBox *cbComponente;
    web::ComboBox *cbStatus;
    web::Button *btnPesquisa;
    web::DBGrid *dbgLista;
    TUniVelantriPanel *pnBotoes;
    web::Label *pnRecNo;
    web::Button *btnok;
    web::Button *btncancel;

    void UniFormShow();
    void btnPesquisaClick();

protected:
    void Pesquisa() override { btnPesquisaClick(); }
    QString RotuloPesquisa() const override { return QStringLiteral("Código da Bolsa"); }
    void Mostrado() override { UniFormShow(); }
    QString TelaPreferencias() const override;
};

// The session's instance.
TfrmPesq_Bolsa *frmPesq_Bolsa();
