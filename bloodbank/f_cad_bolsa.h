#pragma once
// TfrmBolsas: the bag stock (".: Gestão de Bolsas", rights option Bs_Entrada_Bolsa). Bags
// enter the stock here, are corrected while in stock, are discarded from it ("Desprezar":
// the row stays, with status "D" and the exclusion data) and come back when such a discard
// is cancelled; a requisition's reservations, installations and discards only show here.
// It is the register pattern of TfrmCadastroBase over TdmBS.cdsBolsa, with a search by
// code, blood type, component and status, the list print "Relação de Bolsas" and the
// bag's traceability.
//
// In this screen a bag's status moves only from "E" (or blank) to "D" and back. Every
// write of a bag counts on the status it loaded: the status joins the key of the UPDATE,
// so a bag that another session reserved, installed or discarded meanwhile is never
// written; the user is told the bag changed and sees it as it is now. The database
// refuses such a move too (the bag's triggers).
//
// The bag code is typed and may be corrected while the bag is in stock: the row is found
// by its old code. A bag that a requisition line names keeps its code (the foreign key
// refuses it, and the edit stays on screen).
//
// No quick-insert mode: the screen never closes itself after a save. Everything runs on
// the session's thread; the questions and the traceability BLOCK the handler that shows
// them.

#include "core/shell/UniVelantriDBComboBox.h"
#include "core/shell/UniVelantriPanel.h"
#include "core/registers/f_cadastro_base.h"

class TfrmBolsas : public TfrmCadastroBase {
public:
    TfrmBolsas();

    // ---- list page ----
    web::ComboBox *cbAborh;
    web::ComboBox *cbComponente;
    web::ComboBox *cbStatus;
    web::BitButton *btnCancelarDesprezo;
    web::BitButton *btnRastreabilidade;
    // ---- record page ----
    TUniVelantriPanel *pnStatus; // the status banner
    web::Label *lblStatusBolsa;
    web::DBEdit *dbeCD_BOLSA;
    TUniVelantriDBComboBox *dbrFLG_STATUS;
    web::DBEdit *dbeCD_ORIGEM;
    web::BitButton *btnBusca_Origem;
    web::DBEdit *dbeDE_ORIGEM;
    web::DBEdit *dbeCD_ABORH;
    web::BitButton *btnBusca_ABO;
    web::DBEdit *dbeDE_ABORH;
    web::DBEdit *dbeCD_TIPO_COMPONENTE;
    web::BitButton *btnBusca_Componente;
    web::DBEdit *dbeDE_TIPO_COMPONENTE;
    web::DBEdit *dbeVOLUME;
    web::DBEdit *dbeINICIAIS_DOADOR;
    web::DBEdit *dbeFENOTIPO;
    web::DBDateTimePicker *dbeDT_ENTRADA;
    web::DBDateTimePicker *dbeDT_COLETA;
    web::DBDateTimePicker *dbeHR_COLETA;
    web::DBDateTimePicker *dbeDT_VALIDADE;
    web::GroupBox *gbInstalacao;
    web::DBDateTimePicker *dbeDT_INSTALACAO;
    web::DBDateTimePicker *dbeHR_INSTALACAO;
    web::GroupBox *gbExclusao;
    web::DBDateTimePicker *dbeDT_EXCLUSAO;
    web::DBEdit *dbeCD_TIPO_EXCLUSAO;
    web::BitButton *btnBusca_Tipo_Exclusao;
    web::DBEdit *dbeDE_TIPO_EXCLUSAO;
    web::DBEdit *dbeCD_MOTIVO_EXCLUSAO;
    web::BitButton *btnBusca_Motivo_Exclusao;
    web::DBEdit *dbeDE_MOTIVO_EXCLUSAO;

    // Adapts the record page to the loaded bag: mode "N" (normal) or "E" (a discard being
    // entered: the bag's own inputs read-only, the exclusion inputs open).
    void MostraSituacaoBolsa(const QString &Modo);

    void btnExcluirClick() override; // "Desprezar"
    void btnSalvarClick() override;
    void btnCancelarDesprezoClick();
    void btnRastreabilidadeClick();
    void btnBusca_OrigemClick();
    void btnBusca_ABOClick();
    void btnBusca_ComponenteClick();
    void btnBusca_Tipo_ExclusaoClick();
    void btnBusca_Motivo_ExclusaoClick();

protected:
    void PreparaTela() override;
    void CarregaLista(const QString &Texto) override;
    void CarregaRegistro() override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    bool PodeAlterar() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;
    void AposGravar() override;
    // Writes only while each bag keeps the status it was loaded with: a bag changed
    // meanwhile by another session is told by its code and comes back as it is now.
    int Grava(const TListaDataSets &Datasets) override;

private:
    // The read-only switches of the bag's own inputs and of the exclusion inputs, by Tag
    // (the screen states keep them), and the exclusion searches shown for a discard.
    void AjustaEntradas(bool Exclusao);
    // The code required at the post, as the bag's column rule says.
    void ExigeCodigo();
    // The bag's status as loaded, trimmed ("" for a blank one).
    QString SituacaoCarregada() const;
    // After a refused write of a bag changed meanwhile: the message and the bag reloaded.
    void BolsaAlteradaPorOutro(const QString &Bolsa);

    bool m_desprezo = false; // a discard is being entered (mode "E")
    bool m_gravou = false;   // the last "Salvar" saved
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmBolsas *frmBolsas();
