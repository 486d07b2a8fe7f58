#pragma once
// TfrmRel_Etiquetas: the labels of the bags handed out on a requisition of the current
// unit (".: Impressão de Etiquetas para Bolsa de Sangue"). Each reserved or installed bag
// line gets two identical labels side by side naming the patient, the requisition and the
// bag. Discarded lines and bags returned to stock get none: a returned bag may be reserved
// for another patient, and a label with this patient's name must not exist for it.
//
// The number is typed into edRequisicao (leaving it loads the labels), or handed over by
// the requisition screen: AbreRequisicao loads the labels of a number before the caller
// shows the screen modally; a number put into edRequisicao before the screen is shown is
// loaded when it shows. "Imprimir" prints through the session's print routine with the
// user's stored default layout of "BS_ETQ", or the built-in template, and then empties the
// list: to print again the number is entered again. "Layout" opens the layout manager of
// "BS_ETQ"; "Cancelar" closes the screen.
//
// One instance per session (created on first use, freed when it closes); everything runs
// on the session's thread, and "Imprimir" BLOCKS while the viewer shows.

#include "core/shell/UniVelantriPanel.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "reports/u_relatorio_tela.h"

class TfrmRel_Etiquetas : public web::Form {
public:
    TfrmRel_Etiquetas();

    web::GroupBox *gbRequisicao;
    web::Label *lblRequisicao;
    web::Edit *edRequisicao;
    data::ClientDataSet *cdsRel;
    web::DataSource *dsRel;
    web::GroupBox *gbBolsas;
    web::DBGrid *UniDBGrid1;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnImprimir;
    web::Button *btnLayout;
    web::Button *btnSair;
    TRelatorioTela *repRel;

    // The requisition screen's hand-over: the number into edRequisicao and its labels
    // loaded. The caller then shows the screen modally.
    void AbreRequisicao(qint64 Numero);
    // Loads the labels of the number in edRequisicao into cdsRel; an empty number is told
    // to the user and loads nothing.
    void AbrirEtiquetas();

    void UniFormShow();
    void UniFormClose();
    void edRequisicaoExit();
    void edRequisicaoKeyDown(web::KeyEvent &Key);
    void btnImprimirClick();
    void btnLayoutClick();

    // The label statement (parameters CD_UNIDADE, CD_REQUISICAO).
    static QString SqlEtiquetas();
    // The word a label prints for the patient's sex: "M" "MASCULINO", "F" "FEMININO",
    // anything else blank, so no patient is labelled with a sex nobody recorded.
    static QString PalavraSexo(const QString &Sexo);
};

// The session's instance.
TfrmRel_Etiquetas *frmRel_Etiquetas();
