#pragma once
// TMainForm: the one page of a session: the header, the top menu, the side menu with the
// municipality's coat of arms and the current health unit, and the empty work area.
// Every function of the module is an action of its menu; the action's name is also the
// rights option, so the menu shows only what the user may use, and the session refuses
// a click on anything it does not show.
//
// When it first shows it starts the session (the portal's hand-off, the user's rights,
// the side menu), loads the municipality's settings and settles the current health unit,
// which may show the unit chooser modally. A session that cannot start properly ends:
// nothing of it stays usable with the menu unrestricted.

#include "platform/web/containers.h"
#include "platform/web/dbcontrols/actions.h"
#include "platform/web/dbcontrols/choice_controls.h"
#include "platform/web/dbcontrols/datasource.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/dbcontrols/menus.h"
#include "platform/web/form.h"

#include <QHash>

class TMainForm : public web::Form {
public:
    TMainForm();

    // ---- header (development run only) ----
    web::Panel *pnCabecalho_Modulo;
    web::Panel *pnUsuario;
    web::Image *imgUsuario;
    web::Label *lblUsuario;
    web::Label *lblCargo;
    web::Image *imgModulo;
    // ---- top menu ----
    web::Panel *pnBase_Menu_Topo;
    web::Panel *pnmFarmacia;
    web::Panel *pnUnidade_Atual_Aparente;
    web::DataSource *dsUA;
    web::DBText *dbtNOMEFANTASIA;
    web::MainMenu *pmnTopo;
    web::ActionList *ActionList1;
    // ---- side menu ----
    web::Panel *pnMenu_Fundo;
    web::DataSource *dsLogo;
    web::DBImage *imgBrasao;
    web::Button *btnMudanca_Unidade;
    web::Label *UniLabel1;
    web::Label *lblCNES;
    web::Label *lblUnidade_Atual;
    web::TreeMenu *menuLateral;
    web::Label *lblVersion;
    // ---- work area ----
    web::PageControl *pgcFrame;
    web::TabSheet *tsFrame;
    web::Panel *fmPrincipal;
    // Side-menu caption -> action, filled on first use.
    QHash<QString, web::Action *> menuActions;
    // The mask over the form while the session's start runs its checks.
    const QString sAguardar = QStringLiteral("Efetuando verificações...");

    // Makes every entry of the first three levels of `Menu` visible.
    static void MostraMenus(web::MainMenu &Menu);
    // Shows the actions of `Lista` the user's rights allow in module `Modulo`, and the
    // menu groups that keep a visible entry (see Main_menu.cpp).
    void PermissaoMenu(web::MainMenu &Menu, web::ActionList &Lista, int Usuario, const QString &Modulo);
    void MontaMenuLateral();

    // Handlers.
    void UniFormCreate();
    void UniFormShow();
    void UniFormAfterShow();
    void actSelecionarEntidadeExecute();
    void menuLateralClick();
    void imgUsuarioDblClick();

private:
    void CriaAcoes();
    void CriaMenuTopo();
    web::Action *Acao(const QString &nome) const { return ActionList1->action(nome); }
    // Settles the current unit (after show, and on the unit button).
    void DefineUnidade(bool depoisDeMostrar);
    void AbreTela(const QString &classe);
    void AbreTelaDeDireitos(const QString &classe);
};

// The session's main form.
TMainForm *MainForm();
