#pragma once
// TfrmPesq_Produto_Receita: the search of everything a patient's list of continuous-use
// medicines may name ("Localizando Produtos"): the prescribable products of the stock
// catalogue (CADEST with FLG_RECEITA "S", their names indented by two blanks so that they
// sort first) and the other medicines (CADEST_OUTROS, drawn in teal). Names are searched
// by their beginning or any part ("Começando", "Contendo"; the catalogue's APDOS too),
// optionally only the active ones, and the catalogue's products show their stock by the
// reference the municipality's settings give (FLG_ESTOQUE_RECEITA: "G" every unit, "A" the
// current unit, "P" the unit CD_UNIDADE_ESTOQUE, "E" the unit chosen here); "Somente com
// Estoque" keeps the products with stock. The caller reads the chosen row (CADPRO, else
// CD_MEDICAMENTO) from cdsLista after "Ok".
//
// "&Novo" (shown to users who may insert other medicines) opens their register for a quick
// insert, then searches again and reloads the session's list of prescribable products.
// The type, the option and the two check boxes are remembered per user
// ("PESQ_PRODUTO_RECEITA"); the type the caller asks for (vTipo) always wins.
//
// The session's instance is made on first use and freed when it closes; showing it BLOCKS
// the caller until it closes.

#include "core/shell/UniVelantriPanel.h"
#include "core/search/u_dialogo_pesquisa.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

class TfrmPesq_Produto_Receita : public TDialogoPesquisa {
public:
    TfrmPesq_Produto_Receita();

    // Set by the caller: "F" catalogue products only, "O" other medicines only, else both.
    QString vTipo;
    // The stock reference of the settings, read when the dialog shows.
    QString vMostrar_Estoque;
    QString vUnidade_Estoque;

    data::ClientDataSet *cdsLista;
    web::DataSource *dsLista;
    web::GroupBox *gbConteudo;
    web::Edit *edConteudo;
    web::Button *btnPesquisa;
    web::GroupBox *gbTipo;
    web::ComboBox *cmbTipo;
    web::GroupBox *gbOpcao;
    web::ComboBox *cmbOpcao;
    web::GroupBox *gbFiltro;
    web::CheckBox *chAtivos;
    web::CheckBox *chEstoque;
    web::Panel *pnEstoque;
    web::GroupBox *gbEstoque;
    web::ComboBox *cmbUnidades;
    web::DBGrid *dbgLista;
    TUniVelantriPanel *pnBotoes;
    web::Label *pnRecNo;
    web::Button *btnCadastro;
    web::Button *btnok;
    web::Button *btncancel;

    void btnPesquisaClick();
    void btnCadastroClick();
    void cmbOpcaoChange();
    void cmbTipoChange();

protected:
    void Pesquisa() override { btnPesquisaClick(); }
    void Mostrado() override;
    QString TelaPreferencias() const override { return QStringLiteral("PESQ_PRODUTO_RECEITA"); }

private:
    // The stock column's query for the chosen reference, with its parameter.
    QString ColunaEstoque(QVariantMap &Parametros) const;
};

TfrmPesq_Produto_Receita *frmPesq_Produto_Receita();
