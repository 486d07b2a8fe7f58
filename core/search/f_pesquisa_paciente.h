#pragma once
// TfrmPesq_Paciente ("Localizando Pacientes"): the one place where a user finds a patient of
// the shared register (CADSOCIAL) and hands the chosen row back to the screen that asked. It
// searches by sixteen fields (u_filtro_paciente.h), active patients only, with the chart
// numbers of the session's registration unit (vUnidade); it colours the hits (deceased,
// pregnant, moved out, floating) and lets the user pick one row, or several for a merge.
//
// Its four action buttons open the patient screens of the register by class name (the
// screen registry): a new patient (Tag 1), a new floating patient (Tag 1), the chosen one's
// registration (Tag 2, "edPaciente") and the merge of two chosen patients (Tag 9, "edDe"
// and "edPara"), each refused while that screen is open. A caller may hide them; the dialog
// also hides each one the user has no right to (options "Cad_Pacientes",
// "Cad_Pacientes_Flutuante" and "Cad_Troca_Prontuario"), whatever the caller set. The
// fingerprint button shows only where a reader is configured (u_biometria.h).
//
// After "Ok" the caller reads the current row of cdsLista (NMATRICULA, NOME, ...). The
// search field and option are remembered per user (screen "PACIENTE_PESQUISA").

#include "core/shell/UniVelantriPanel.h"
#include "core/search/u_dialogo_pesquisa.h"
#include "core/search/u_filtro_paciente.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

class TfrmPesq_Paciente : public TDialogoPesquisa {
public:
    TfrmPesq_Paciente();

    int vUnidade = 0; // the unit whose chart numbers are shown and searched

    data::ClientDataSet *cdsLista; // Tag 1 while a screen opened from here is shown
    web::DataSource *dsLista;
    web::Panel *pnPesquisa;
    web::GroupBox *gbCampo;
    web::ComboBox *cmbCampo;
    web::GroupBox *gbOpcao;
    web::ComboBox *cmbOpcao;
    web::GroupBox *gbConteudo;
    web::Edit *edConteudo;
    web::Button *btnPesquisa;
    web::SpeedButton *sbDigital;
    web::DBGrid *dbgFixo;
    web::Image *imgObito;
    web::Image *imgGestante;
    TUniVelantriPanel *pnBotoes;
    web::Label *pnRecNo;
    web::Button *btnNovo;
    web::Button *btnNovoFlutuante;
    web::Button *btnFichaCadastral;
    web::Button *btnTrocarProntuario;
    web::Button *btnOk;
    web::Button *btnCancelar;

    void cmbCampoCloseUp();
    void btnPesquisaClick();
    void btnNovoClick();
    void btnNovoFlutuanteClick();
    void btnFichaCadastralClick();
    void btnTrocarProntuarioClick();
    void sbDigitalClick();

protected:
    void Pesquisa() override { btnPesquisaClick(); }
    void Mostrado() override;
    QString TelaPreferencias() const override { return QStringLiteral("PACIENTE_PESQUISA"); }

private:
    TCampoPaciente CampoEscolhido() const;
    void dbgFixoDrawCell(const web::CellDraw &celula, web::CellStyle &estilo);
    void OcultaBotoesSemDireito();
    // Shows a patient screen with the list's painting paused; true when it was shown.
    bool AbreTelaPaciente(const QString &Classe, int Tag, const QString &JaAberta,
                          const std::function<void(web::Form &)> &Prepara = {});
    // Searches the patient by number, as if the user had typed it, and makes it current.
    void PesquisaMatricula(qint64 Matricula);
    void PesquisaSeHouverTexto();

    struct TCorDaLinha {
        qint64 linha = -1; // the row's bookmark; -1 when none was painted since the list opened
        web::CellStyle estilo;
        QString icone;
    } m_corDaLinha;
};

// The session's instance.
TfrmPesq_Paciente *frmPesq_Paciente();
