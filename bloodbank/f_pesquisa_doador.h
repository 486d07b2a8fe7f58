#pragma once
// TfrmPesq_Doador: the donor search ("Localizando Doadores de Sangue"). It finds donors by
// the beginning or any part of the name and hands the chosen one to its caller: the caller
// shows it modally and, on Ok, reads CD_DOADOR of cdsPesquisa's current row (the donation
// screen and the donations report, which opens it by class name). Inapt donors are listed
// like the others: the caller decides what an inapt donor may do.
//
// It opens with an empty list and "Ok" disabled; "Ok" is enabled only while the list has
// rows. The typed name reaches the query only as a parameter. Enter or a double click in
// the list presses "Ok", Escape "Cancelar".

#include "core/shell/UniVelantriPanel.h"
#include "core/search/u_dialogo_pesquisa.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

class TfrmPesq_Doador : public TDialogoPesquisa {
public:
    TfrmPesq_Doador();

    data::ClientDataSet *cdsPesquisa;
    web::DataSource *dsPesquisa;
    web::GroupBox *gbConteudo;
    web::Edit *edConteudo;
    web::ComboBox *cmbCAMPO;
    web::Button *btnPesquisa;
    web::GroupBox *gbOpcao;
    web::ComboBox *cbOpcao;
    web::DBGrid *dbgLista;
    TUniVelantriPanel *pnBotoes;
    web::Label *pnRecNo;
    web::Button *btnok;
    web::Button *btncancel;

    void UniFormShow();
    void btnPesquisaClick();

protected:
    void Pesquisa() override { btnPesquisaClick(); }
    void Mostrado() override { UniFormShow(); }
    QString TelaPreferencias() const override { return QStringLiteral("PESQ_DOADOR"); }
};

// The session's instance.
TfrmPesq_Doador *frmPesq_Doador();
