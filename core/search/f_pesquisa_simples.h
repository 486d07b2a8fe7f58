#pragma once
// TfrmPesquisa_Simples: the one generic picker. It lists the rows of a lookup table by code
// and description, narrows them by the beginning or any part of the description, and hands
// the chosen row's code back (PesquisaCampo and its variants, u_pesquisa_campo.h, fill it,
// show it modally and copy the code). "Novo" opens the table's register for a new entry.
// Whether the user last searched by "Começando com" or "Contendo" is remembered per user
// and per table (screen "PESQ_" + table).
//
// The caller sets the parameters before showing it. vTabela, vCampo_Codigo, vCampo_Nome and
// vFiltro come from the program, never from the user: the table and the columns are written
// into the statement as identifiers (a name that is not one is refused before anything
// runs), the filter as given. What the user types only ever travels as a parameter.

#include "core/shell/UniVelantriPanel.h"
#include "core/search/u_dialogo_pesquisa.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

class TfrmPesquisa_Simples : public TDialogoPesquisa {
public:
    TfrmPesquisa_Simples();

    QString vDescricao;      // "Municípios": the caption says what is searched
    QString vTabela;         // "CADMUN"
    QString vCampo_Codigo;   // the column whose value is handed back; "M.CD_MUNICIPIO" is read as CD_MUNICIPIO
    QString vCampo_Nome;     // "MUNICIPIO, UF": the columns shown; the first is searched and sorted
    QString vFiltro;         // "(FLG_ATIVO = 'S')": a fixed condition; empty for none
    QString vClasse_Novo;    // the register "Novo" opens (a class of the screen registry); empty hides it
    QString vCampos_Mostrar; // vCampo_Nome as the caller gave it, while vCampo_Nome keeps the first column

    data::ClientDataSet *cdsPesquisa;
    web::DataSource *dsPesquisa;
    web::GroupBox *gbPesquisa;
    web::ComboBox *cmbOpcao;
    web::Label *lblDescricao;
    web::Edit *edConteudo;
    web::Button *btnPesquisa;
    web::DBGrid *dbgLista;
    TUniVelantriPanel *pnBotoes;
    web::Label *pnRecNo;
    web::Button *btnnovo;
    web::Button *btnok;
    web::Button *btncancel;

    void btnPesquisaClick();
    void btnnovoClick();

protected:
    void Pesquisa() override { btnPesquisaClick(); }
    void Mostrado() override;
    QString TelaPreferencias() const override;
};

// The session's instance.
TfrmPesquisa_Simples *frmPesquisa_Simples();
