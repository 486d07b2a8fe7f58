#pragma once
// TfrmRel_Pacientes (".: Listagem de Pacientes"): lists of the patients of the register in
// five models: simple, with addresses and phones, grouped by neighbourhood, and the
// possible and probable duplicates. The three plain models are narrowed by range filters,
// condition boxes and the advanced filter (TfrmFiltro_Avancado); the statement is built by
// u_consulta_rel_pacientes.h with every user value a parameter.
//
// "Imprimir" asks the questions of its model (the whole register; no important filter),
// loads the rows into cdsRel and prints the model's report with the user's stored default
// layout of its origin, or the built-in template; no row gives "Nada a imprimir".
// "Layout" loads the rows without asking and opens the layout manager of the model's
// origin. Created for one use by the patient and floating-patient screens' print menus,
// shown modally and freed on return; "Imprimir" BLOCKS while the viewer shows.

#include "patients/u_consulta_rel_pacientes.h"

#include "core/shell/UniVelantriPanel.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/displays.h"
#include "platform/web/form.h"
#include "platform/web/inputs.h"
#include "reports/u_relatorio_tela.h"

class TfrmRel_Pacientes : public web::Form {
public:
    TfrmRel_Pacientes();

    web::GroupBox *gbFiltros;
    web::CheckBox *cbNMATRICULA;
    web::Edit *edNMATRICULA_DE, *edNMATRICULA_ATE;
    web::CheckBox *cbIDADE;
    web::ComboBox *cmbIDADE_DE, *cmbIDADE_ATE;
    web::CheckBox *cbMES;
    web::ComboBox *cmbMES_DE, *cmbMES_ATE;
    web::CheckBox *cbLETRA;
    web::ComboBox *cmbLETRA_DE, *cmbLETRA_ATE;
    web::CheckBox *cbSETOR;
    web::Edit *edSEGMENTO_DE, *edSEGMENTO_ATE, *edAREA_DE, *edAREA_ATE, *edMICRO_DE, *edMICRO_ATE;
    web::ComboBox *cmbSEXO, *cmbSITUACAO, *cmbOBITO, *cmbTIPO;
    web::CheckBox *cbDIABETICO, *cbINSULINA, *cbHIPERTENSO, *cbMENTAL, *cbGESTANTE;
    web::CheckBox *cbTODOS;
    web::CheckBox *cbFILTRO_AVANCADO;
    web::Label *lbFiltro_Avancado;
    web::ComboBox *cmbORDEM;
    web::ComboBox *cmbMODELO;
    TUniVelantriPanel *pnBotoes;
    web::Button *btnImprimir, *btnLayout, *btnCancelar;

    data::ClientDataSet *cdsRel;
    // ppReport1, ppReport2, ppReport5, ppReport4: the reports of the models (table below).
    TRelatorioTela *ppReport1, *ppReport2, *ppReport5, *ppReport4;

    void UniFormShow();
    void cmbMODELOChange();
    void cbTODOSClick();
    void cbFILTRO_AVANCADOClick();
    void btnImprimirClick();
    void btnLayoutClick();

    // What the controls hold, as the statement builder reads it.
    TEscolhasRelPacientes Escolhas() const;
    // The advanced filter's conditions kept behind lbFiltro_Avancado.
    const QList<TCondicaoFiltro> &CondicoesAvancadas() const { return m_avancado; }

private:
    struct TModelo {
        TRelatorioTela *Relatorio;
        QString Origem, Titulo, NomeImpressao;
    };
    TModelo Modelo() const;
    // Runs the statement of the choices into cdsRel; false when a typed number was refused.
    bool CarregaDados(QStringList &Descricoes);
    // A range box with its two controls: ticking enables them, unticking greys and empties them.
    void LigaFaixa(web::CheckBox *Caixa, const QList<web::Control *> &Controles);
    void MostraFaixa(web::CheckBox *Caixa);
    void CalculaIdade(data::DataSet &Dados);

    QList<std::pair<web::CheckBox *, QList<web::Control *>>> m_faixas;
    QList<TCondicaoFiltro> m_avancado;
};
