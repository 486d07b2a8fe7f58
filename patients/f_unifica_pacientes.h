#pragma once
// TfrmUnifica_Pacientes (".: Unificando Pacientes Duplicados ::.."): one person registered
// twice becomes one patient. The origin (edDe, the record that disappears) is read into the
// screen's cdsDe and shown read-only; the destination (edPara, the record that stays) is
// the session's patient record, Tdm.cdsPaciente, held in edit so its data may be mended
// before confirming. "Confirmar" asks, then merges (u_unificacao_pacientes.h) with the
// wait label and the progress bar advancing in the browser after each step.
//
// The patient search dialog opens it with two patients chosen (Tag 9, edDe and edPara
// set); with Tag 9 the screen closes once the question is answered, unless the merge
// failed. The merge right ("VIS" on "Cad_Troca_Prontuario") is read again at "Confirmar":
// the dialog's button is not the only door. Confirmar merges only the two rows shown, and
// only when they carry the numbers typed: a number changed and not read again merges
// nothing.
//
// Tdm.cdsPaciente may hold a requisition's patient when the screen opens: it is given back
// as found when the screen closes (TDataSetGuardado). Session thread only; the screen is
// the session's single instance, freed when it closes.

#include "core/data/u_dataset_guardado.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"

#include <optional>

class TfrmUnifica_Pacientes : public web::Form {
public:
    TfrmUnifica_Pacientes();

    data::ClientDataSet *cdsDe;
    web::DataSource *dsDe;
    web::DataSource *dsPaciente; // over Tdm.cdsPaciente

    // ---- origin ----
    web::GroupBox *pnOrigem;
    web::Edit *edDe;
    web::BitButton *btnBusca_Paciente_Origem;
    // ---- destination ----
    web::GroupBox *pnDestino;
    web::Edit *edPara;
    web::BitButton *btnBusca_Paciente_Destino;
    web::BitButton *btnAlternar;
    web::DBEdit *dbeCPFD;
    web::DBEdit *dbeSEGMENTOD;
    web::DBEdit *dbeAREAD;
    web::DBEdit *dbeMICROAREAD;
    web::DBEdit *dbeFAMILIAD;
    web::DBEdit *dbeCD_LOGRADOUROD;
    web::BitButton *btnBusca_Logradouro;
    web::DBEdit *dbeCD_BAIRROD;
    web::BitButton *btnBusca_Bairro;
    web::DBEdit *dbeCEPD;
    web::DBEdit *dbeFONED;
    web::DBEdit *dbeFONE2D;
    web::DBEdit *dbeCD_MUNICIPIOD;
    web::BitButton *btnBusca_Municipio;
    // ---- bottom bar ----
    web::Panel *pnRodape;
    web::Button *btnConfirmar;
    web::Button *btnCancelar;
    web::Label *lbAguarde;
    web::ProgressBar *Gauge1;

    void UniFormShow();
    void edDeExit();
    void edParaExit();
    void btnBusca_Paciente_OrigemClick();
    void btnBusca_Paciente_DestinoClick();
    void btnAlternarClick();
    void btnConfirmarClick();
    void btnBusca_LogradouroClick();
    void btnBusca_BairroClick();
    void btnBusca_MunicipioClick();

private:
    void CriaOrigem();
    void CriaDestino();
    void CriaRodape();
    // A typed number read into Destino (the origin's dataset or the patient record); false
    // (told, focused, Destino closed) when the text is no whole number or no patient has it.
    bool LePaciente(web::Edit &Numero, data::ClientDataSet &Destino, const QString &NaoExiste);
    // The number of the patient the search dialog chose, or nothing when cancelled.
    std::optional<qint64> EscolhePaciente();
    // The checks of "Confirmar" before its question; false when one refused (told, focused).
    bool PodeUnificar();
    void Unifica();
    void PreencheSetor(web::DBEdit &Edit, int Digitos);
    // Whether the patient record is open on a row (the destination's lookups need one).
    bool DestinoAberto() const;

    std::optional<TDataSetGuardado> m_pacienteGuardado;
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmUnifica_Pacientes *frmUnifica_Pacientes();
