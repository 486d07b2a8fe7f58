#pragma once
// TfrmMostra_Pacientes_Encontrados: the possible duplicates a check found while a patient, a
// floating patient or a donor is registered, one at a time and read-only, on four pages. The
// caller copies the rows into cdsMostra, sets the caption to the reason of the check and
// shows the viewer modally; its modal result means nothing.
//
// "Importar" takes a floating patient's data over into the patient being registered: the
// main data module's cdsPaciente, which the patient screen holds in insert or edit. It shows
// only while that dataset is being inserted or edited, the first row listed was a floating
// patient and the row shown is one, so no resident is ever copied. The record being
// registered keeps its own number, its FLG_FLUTUANTE and its bookkeeping columns; every other
// column of the floating patient is copied, all or nothing: a column the record lacks or a
// value it cannot hold leaves the record as it was. A donor screen only informs with it.
// A caller whose record is not cdsPaciente (the floating-patient screen, whose record is
// cdsFlutuante, while cdsPaciente may hold a requisition's patient in edit) switches
// "Importar" off (PermiteImportar) before showing.

#include "core/shell/UniVelantriPanel.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"

class TfrmMostra_Pacientes_Encontrados : public web::Form {
public:
    TfrmMostra_Pacientes_Encontrados();

    data::ClientDataSet *cdsMostra; // the rows shown, put in by the caller
    web::DataSource *dsMostra;
    data::ClientDataSet *cdsPaciente; // the patient being imported, read again in full
    web::PageControl *pgcMostrar;
    web::TabSheet *tsDadosPessoais;
    web::TabSheet *tsDomicilio;
    web::TabSheet *tsDocumentacao;
    web::TabSheet *tsProgramas;
    web::GroupBox *gbDeficiencias;
    web::GroupBox *gbFatoresRisco;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnPrimeiro;
    web::Button *btnAnterior;
    web::Button *btnProximo;
    web::Button *btnUltimo;
    web::Label *lblRegistro;
    web::Button *btnImportar;
    web::Button *btncancel;
    // Set by the caller before showing; the screen is made afresh for every showing.
    bool PermiteImportar = true;

    void UniFormShow();
    void cdsMostraAfterOpen();
    void btnImportarClick();

private:
    void MostraRegistro();
    bool m_primeiroFlutuante = false; // the first row listed when the rows came
};

// The session's instance.
TfrmMostra_Pacientes_Encontrados *frmMostra_Pacientes_Encontrados();
