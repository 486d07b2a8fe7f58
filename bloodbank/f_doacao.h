#pragma once
// TfrmDoacoes: the donations of the current health unit (BS_DOACAO): a donation is
// scheduled ("A"), then confirmed ("C"), prevented ("I") or marked as a no-show ("N"); a
// confirmed one gets the date from which the donor may give blood again (+60 days for a
// man, +90 otherwise, worked out when the situation is chosen). It is the register pattern
// of TfrmCadastroBase over TdmBS.cdsDoacao; the list always searches the current unit,
// by donation numbers (a comma list, which sets the other criteria aside) or by the
// donor's name, a period and the situation.
//
// A third page, "Confirmar", takes a scheduled donation to its end: it shows alone while in
// use, and its save writes only while the donation is still scheduled in the database, so
// of two sessions confirming one donation the later is told and sees the row again.
//
// Opened three ways: from the menu (Bs_Doacao, Tag 0); by the donor register's "Nova
// Doação" (Tag 20, DoadorNovo set), straight into a new donation of that donor; by a double
// click on a scheduled donation of the donor's history (Tag 10, its number in edCodigoReq
// and its unit in UnidadeConfirmacao), straight into its confirm page, or refused when it
// belongs to another unit. With a Tag above 0 a successful save or a cancel closes it.

#include "core/registers/f_cadastro_base.h"

#include <memory>

class TUniVelantriDBComboBox;

class TfrmDoacoes : public TfrmCadastroBase {
public:
    TfrmDoacoes();
    ~TfrmDoacoes() override;

    // What the donor register hands over: the donor of a new donation (Tag 20) and the unit
    // of the donation to confirm (Tag 10).
    QVariant DoadorNovo;
    QVariant UnidadeConfirmacao;

    // ---- record page ----
    web::DBDateTimePicker *dbeDT_DOACAO;
    web::DBEdit *dbeCD_DOADOR;
    web::BitButton *btnBusca_Componente;
    web::DBEdit *dbeNOME;
    web::DBEdit *dbeDATANASCIMENTO;
    web::DBEdit *dbeSEXO;
    web::DBEdit *dbeSTATUS;
    TUniVelantriDBComboBox *dbcFLG_SITUACAO;
    web::Label *lblProxima;
    web::DBDateTimePicker *dbeDT_PROXIMA;
    web::DBEdit *dbeOBSERVACAO;
    // ---- confirm page ----
    web::TabSheet *tsConfirma;
    web::DBEdit *dbeNOME_C;
    web::DBEdit *dbeDATANASCIMENTO_C;
    web::DBEdit *dbeSEXO_C;
    web::DBEdit *dbeSTATUS_C;
    web::DBDateTimePicker *dbeDT_DOACAO_C;
    web::Label *lblPrevisao;
    TUniVelantriDBComboBox *dbcFLG_SITUACAO_C;
    web::DBEdit *dbeOBSERVACAO_C;
    web::DBDateTimePicker *dbeDT_PROXIMA_C;
    // ---- list page ----
    web::Edit *edPaciente;
    web::Edit *edCodigoReq; // the pattern's search edit
    web::DateTimePicker *edData1;
    web::DateTimePicker *edData2;
    web::ComboBox *cbStatus;
    web::BitButton *btnConfirmar; // "Confirmar/Impedir Doação"

    // ---- handlers ----
    void dbcFLG_SITUACAOChange();
    void dbcFLG_SITUACAO_CChange();
    void btnConfirmarClick();
    void btnBusca_ComponenteClick();
    void edPacienteKeyDown(web::KeyEvent &Tecla);
    // Closes the donation dataset behind the record pages (after a failed confirm).
    void FecharDataSets();

protected:
    void AposMostrar() override;
    void CarregaLista(const QString &Texto) override;
    TCampoDigitado CampoDaPesquisa(const QString &Parametro) const override;
    void CarregaRegistro() override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    void PreparaAlteracao() override;
    bool ConfereRegistro() override;
    void AposGravar() override;
    int Grava(const TListaDataSets &Datasets) override;

private:
    bool Confirmando() const { return tsConfirma->isVisible(); }
    // Back from the confirm page to the record and list pages.
    void SaiDaConfirmacao();
    // After the pattern's "Salvar" and "Cancelar" have done their part.
    void AposSalvarClick();
    void AposCancelarClick();
    void MostraProxima(const QString &Situacao);
    QVariant UnidadeAtual() const;

    bool m_gravou = false; // the last "Salvar" saved
};

// The session's instance of the screen (made on first use, freed when it closes).
TfrmDoacoes *frmDoacoes();
