/*
 * Builds the main form's fixed layout and ties the start of the session to the moment the form is
 * shown. The constructor lays out the header, the top menu bar and a body with the side menu
 * beside the page control, and binds the unit name and the coat of arms to datasets of the data
 * module. It leaves the header and the top menu hidden and fills in nothing about the user. That
 * is left to the shown handler, which masks the form and runs the three start steps one after the
 * other.
 */
#include "core/shell/Main.h"

#include "core/data/u_dm_principal.h"
#include "platform/web/button.h"
#include "platform/web/displays.h"
#include "platform/web/session.h"

#include <QScopeGuard>

TMainForm::TMainForm()
{
    setName(QStringLiteral("MainForm"));
    setText(QStringLiteral("QVX - Módulo Banco de Sangue"));
    setColor(Qt::white);
    // The session makes its data modules before the main form, so the datasets that dsUA and
    // dsLogo bind to already exist here.
    Tdm *d = dm();

    pnCabecalho_Modulo = add<web::Panel>(QStringLiteral("pnCabecalho_Modulo"));
    pnCabecalho_Modulo->setColor(QColor(0x00, 0x60, 0x60));
    pnCabecalho_Modulo->setLayout(web::Layout::Row);
    pnCabecalho_Modulo->addStyleClass(QStringLiteral("bs-cabecalho"));
    // The development run's only: the start shows it there (UniFormCreate).
    pnCabecalho_Modulo->setVisible(false);
    // The header's controls are created even though it starts hidden, so code that sets lblUsuario
    // or lblCargo has valid pointers whether or not the header is ever shown.
    pnUsuario = pnCabecalho_Modulo->add<web::Panel>(QStringLiteral("pnUsuario"));
    pnUsuario->setLayout(web::Layout::Row);
    imgUsuario = pnUsuario->add<web::Image>(QStringLiteral("imgUsuario"));
    imgUsuario->setIcon(QStringLiteral("bs-usuario"));
    imgUsuario->addStyleClass(QStringLiteral("img-small-user-10"));
    imgUsuario->setHint(QStringLiteral("Expandir todo o menu"));
    lblUsuario = pnUsuario->add<web::Label>(QStringLiteral("lblUsuario"), QStringLiteral("Usuário:"));
    lblCargo = pnUsuario->add<web::Label>(QStringLiteral("lblCargo"), QStringLiteral("Cargo:"));
    imgModulo = pnCabecalho_Modulo->add<web::Image>(QStringLiteral("imgModulo"));
    imgModulo->setIcon(QStringLiteral("bs-modulo"));

    pnBase_Menu_Topo = add<web::Panel>(QStringLiteral("pnBase_Menu_Topo"));
    pnBase_Menu_Topo->setLayout(web::Layout::Row);
    pnmFarmacia = pnBase_Menu_Topo->add<web::Panel>(QStringLiteral("pnmFarmacia"));
    // Acao looks actions up in this list, so it has to exist before anything asks for an action by
    // name.
    ActionList1 = create<web::ActionList>(QStringLiteral("ActionList1"));
    CriaAcoes();
    pmnTopo = pnmFarmacia->add<web::MainMenu>(QStringLiteral("pmnTopo"));
    pmnTopo->setWaitMask(QStringLiteral("Aguarde carregando ..."));
    CriaMenuTopo();
    // Hidden until the start applied the user's rights: the page never gets an entry the
    // rights would hide, not even while the start runs (UniFormCreate shows it).
    pmnTopo->setVisible(false);
    pnUnidade_Atual_Aparente = pnBase_Menu_Topo->add<web::Panel>(QStringLiteral("pnUnidade_Atual_Aparente"));
    // The unit's name is data-bound: the text follows the current row of cdsUA, so a change of
    // unit reaches it through the dataset and not by an assignment to the control.
    dsUA = create<web::DataSource>(QStringLiteral("dsUA"), d->cdsUA);
    dbtNOMEFANTASIA = pnUnidade_Atual_Aparente->add<web::DBText>(QStringLiteral("dbtNOMEFANTASIA"), dsUA,
                                                                 QStringLiteral("NOMEFANTASIA"));
    dbtNOMEFANTASIA->addStyleClass(QStringLiteral("bs-unidade-aparente"));

    // A pure layout container, hence no member for it: its row places the side menu and the page
    // control side by side, in the order they are added.
    auto *corpo = add<web::Panel>(QStringLiteral("pnCorpo"));
    corpo->setLayout(web::Layout::Row);
    pnMenu_Fundo = corpo->add<web::Panel>(QStringLiteral("pnMenu_Fundo"));
    pnMenu_Fundo->setColor(QColor(0xDB, 0xDB, 0xDB));
    pnMenu_Fundo->setCollapsible(QStringLiteral("Menu de Acesso"), QStringLiteral("Ocultar menu"),
                                 QStringLiteral("Mostrar menu"));
    pnMenu_Fundo->addStyleClass(QStringLiteral("bs-menu-lateral"));
    dsLogo = create<web::DataSource>(QStringLiteral("dsLogo"), d->cdsLogo);
    imgBrasao = pnMenu_Fundo->add<web::DBImage>(QStringLiteral("imgBrasao"), dsLogo, QStringLiteral("BRASAO"));
    imgBrasao->setStretch(true);
    imgBrasao->addStyleClass(QStringLiteral("img-radius-5"));
    auto *unidade = pnMenu_Fundo->add<web::Panel>(QStringLiteral("pnUnidade"));
    btnMudanca_Unidade = unidade->add<web::Button>(QStringLiteral("btnMudanca_Unidade"));
    btnMudanca_Unidade->setIcon(QStringLiteral("bs-trocar"));
    btnMudanca_Unidade->setHint(QStringLiteral("Trocar a unidade de saúde"));
    btnMudanca_Unidade->addStyleClass(QStringLiteral("btn-clear-radius-50"));
    btnMudanca_Unidade->clicked().connect([this] { actSelecionarEntidadeExecute(); });
    auto *cnes = unidade->add<web::Panel>(QStringLiteral("pnCNES"));
    cnes->setLayout(web::Layout::Row);
    UniLabel1 = cnes->add<web::Label>(QStringLiteral("UniLabel1"), QStringLiteral("CNES:"));
    lblCNES = cnes->add<web::Label>(QStringLiteral("lblCNES"));
    lblUnidade_Atual = unidade->add<web::Label>(QStringLiteral("lblUnidade_Atual"), QStringLiteral("Unidade Atual:"));
    menuLateral = pnMenu_Fundo->add<web::TreeMenu>(QStringLiteral("menuLateral"));
    menuLateral->setWaitMask(QStringLiteral("Aguarde Carregando ..."));
    // The list goes by position: icons stand at 0 and 1 and then at the odd positions up to 13,
    // with empty strings holding the even ones from 2 to 12. Dropping an empty string would shift
    // every icon after it; without the first one, bs-doadores would move from 3 to 2.
    menuLateral->setImages({QStringLiteral("bs-grupo"), QStringLiteral("bs-pacientes"), QString(),
                            QStringLiteral("bs-doadores"), QString(), QStringLiteral("bs-doacoes"), QString(),
                            QStringLiteral("bs-bolsas"), QString(), QStringLiteral("bs-requisicoes"), QString(),
                            QStringLiteral("bs-usuarios"), QString(), QStringLiteral("bs-perfis")});
    menuLateral->clicked().connect([this] { menuLateralClick(); });
    lblVersion = pnMenu_Fundo->add<web::Label>(QStringLiteral("lblVersion"));
    lblVersion->addStyleClass(QStringLiteral("bs-versao"));

    pgcFrame = corpo->add<web::PageControl>(QStringLiteral("pgcFrame"));
    tsFrame = pgcFrame->addSheet(QStringLiteral("tsFrame"), QString());
    fmPrincipal = tsFrame->add<web::Panel>(QStringLiteral("fmPrincipal"));
    fmPrincipal->setColor(Qt::white);

    // A single click runs this handler, whatever its name says.
    imgUsuario->clicked().connect([this] { imgUsuarioDblClick(); });
    // Create, show and after show, in this order, when the session first shows the form.
    // The start reads the user, the rights and the settings before anything may be used:
    // the form reaches the page masked first (the header and the top menu still hidden),
    // and the mask goes whatever the start does.
    shown().connect([this] {
        showMask(sAguardar);
        // The start steps run inside this same handler, so without the flush the mask would be set
        // and removed again before the page had seen it.
        session()->flush();
        // The guard runs on every way out of the handler, including an exception such as the
        // web::Abort thrown by TuMM::Encerra. A step that throws also keeps the later steps from
        // running. The guard needs its name: an unnamed temporary would remove the mask at once.
        const auto desmascara = qScopeGuard([this] { hideMask(); });
        UniFormCreate();
        UniFormShow();
        UniFormAfterShow();
    });
}

TMainForm *MainForm()
{
    // A thread without a session gets nullptr, so callers that may run outside one have to check
    // the result.
    web::Session *s = web::Session::current();
    return s ? s->form<TMainForm>() : nullptr;
}
