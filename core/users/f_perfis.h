#pragma once
// TfrmPerfis: the profiles register. A profile is a row of USUARIOS with FLG_PERFIL "S":
// its description, its list colour and its rights on the options of the module's menu;
// every user of a profile has the profile's rights, so a change here changes what they
// may do from their next session or screen.
//
// The main form hands it the top menu and the module code (TTelaDireitos) and shows it
// modally. The list holds the profiles that may enter the module (they hold its module
// option) whose description contains the typed text, each row painted in the profile's
// colour. The record page shows the description, the rights grid (TGradeDireitos) and
// the colour. Only the module code "MENU" may insert and delete profiles and change their
// colour; this module changes descriptions and rights.
//
// Everything else is the register pattern of TfrmCadastroBase.

#include "core/registers/f_cadastro_base.h"
#include "core/users/u_grade_direitos.h"
#include "core/users/u_tela_direitos.h"
#include "platform/web/dbcontrols/menus.h"

class TfrmPerfis : public TfrmCadastroBase, public TTelaDireitos {
public:
    TfrmPerfis();

    web::DBEdit *dbeNOME;
    web::PageControl *pgcPermissoes;
    web::TabSheet *tsPermissoes;
    web::DBGrid *dbgPermissoes;
    web::Panel *pnAcoes;
    web::BitButton *btnTodasAcoes;
    web::BitButton *btnNenhumaAcao;
    web::Panel *pnCor;
    web::DBEdit *dbeCOR_GRID;
    web::BitButton *btnBusca_Cor;
    web::PopupMenu *pmCores; // the colours btnBusca_Cor offers

    void btnTodasAcoesClick();
    void btnNenhumaAcaoClick();
    void btnBusca_CorClick();
    void btnBusca_CorSelect(const QColor &Cor);

protected:
    QString OpcaoDireitos() const override;
    void PreparaTela() override;
    void CarregaLista(const QString &Texto) override;
    void MostraRegistro() override;
    void NovoRegistro() override;
    void PreparaAlteracao() override;
    TListaDataSets PreparaGravacao() override;
    bool PodeExcluir() override;
    TListaDataSets PreparaExclusao() override;

private:
    // Builds the record page; gives the rights grid to the helper that fills it.
    web::DBGrid &MontaCadastro();
    void MostraCor(const QColor &Cor);

    TGradeDireitos m_direitos;
};

// The session's instance of the screen.
TfrmPerfis *frmPerfis();
