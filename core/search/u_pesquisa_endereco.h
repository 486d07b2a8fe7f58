#pragma once
// TPesquisaEndereco: the two pickers of the address registers, the neighbourhood search
// (TfrmPesq_Bairro) and the street search (TfrmPesq_Logradouro). Both list their rows with
// the names of the neighbourhood and the municipality, search one column chosen in cmbCampo
// by its beginning or any part, remember both choices per user ("OPCAO" and "CAMPO" of their
// preference screen), and open their register for a new entry. The caller reads the chosen
// row from cdsPesquisa after "Ok" (CD_BAIRRO and CD_MUNICIPIO, or CD_LOGRADOURO); it may hide
// btnNovo before showing.
//
// The typed text is searched in upper case, as a parameter; the column is compared as stored.

#include "core/shell/UniVelantriPanel.h"
#include "core/search/u_dialogo_pesquisa.h"
#include "platform/data/clientdataset.h"
#include "platform/web/button.h"
#include "platform/web/containers.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/dbgrid.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

class TPesquisaEndereco : public TDialogoPesquisa {
public:
    data::ClientDataSet *cdsPesquisa;
    web::DataSource *dsPesquisa;
    web::GroupBox *gbCampo;
    web::ComboBox *cmbCampo;
    web::GroupBox *gbOpcao;
    web::ComboBox *cmbOpcao;
    web::GroupBox *gbConteudo;
    web::Edit *edConteudo;
    web::Button *btnPesquisa;
    web::DBGrid *dbgLista;
    TUniVelantriPanel *pnBotoes;
    web::Label *pnRecNo;
    web::Button *btnNovo;
    web::Button *btnOk;
    web::Button *btnCancelar;

    void btnPesquisaClick();
    void btnNovoClick();

protected:
    struct TColuna {
        const char *campo;
        const char *titulo;
        int largura;
    };
    // What tells the two dialogs apart.
    struct TConfiguracao {
        QString Nome, Titulo;
        QStringList Campos;          // the items of cmbCampo
        QStringList ColunasPesquisa; // the column searched for each item
        QString Sql;                 // the statement without its condition
        QString Tela;                // the preference screen
        QString Cadastro, JaAberto;  // the register of "Novo" and its refusal while open
        std::vector<TColuna> Colunas;
    };
    explicit TPesquisaEndereco(const TConfiguracao &configuracao);

    // The sort of the rows about to be loaded.
    virtual void Ordena() = 0;

    void Pesquisa() override { btnPesquisaClick(); }
    void Mostrado() override;
    QString TelaPreferencias() const override { return m_configuracao.Tela; }

private:
    TConfiguracao m_configuracao;
};
