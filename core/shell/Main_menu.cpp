// The main form's menu: its actions (each a rights option), the top menu, the rights
// applied to them and the side menu built from what stays visible.
#include "core/shell/Main.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/shell/u_registro_telas.h"
#include "core/users/u_tela_direitos.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_usuarios.h"

namespace {

struct TAcaoMenu {
    const char *nome;
    // The top menu entry; for a rights option without an entry (no screen), its row in the
    // rights grid of users and profiles, or empty when no screen sets it.
    const char *legenda;
    const char *tela; // the screen class it opens
    int tag;
};

// The actions in the order of the menu. The users and profiles registers get the menu
// itself and the rights options without an entry that have a caption
// (AbreTelaDeDireitos); the last three are such options.
const TAcaoMenu acoes[] = {
    {"Bs_Cad_Pacientes", "01.01. Pacientes", "TfrmPaciente", 0},
    {"Bs_Cad_Doador", "01.02. Doadores", "TfrmDoadores", 0},
    {"Bs_Cad_Funcionarios", "01.03. Funcionários", "TfrmFuncionarios", 0},
    {"Bs_Cad_Aborh", "01.04.01. Tipos Sanguíneos", "TfrmABORH", 0},
    {"Bs_Cad_Origem", "01.04.02. Locais de Origem das Bolsas", "TfrmOrigem_Bolsa", 0},
    {"Bs_Cad_Tp_Componente", "01.04.03. Tipos de Componentes", "TfrmTipo_Componente", 0},
    {"Bs_Cad_Tp_Requisicao", "01.04.04. Tipos de Requisição", "TfrmTipo_Requisicao", 0},
    {"Bs_Cad_Tp_Atendimento", "01.04.05. Tipos de Atendimento", "TfrmTipo_Atendimento", 0},
    {"Bs_Cad_Tp_Cirurgia", "01.04.06. Tipos de Cirurgia", "TfrmTipo_Cirurgia", 0},
    {"Bs_Cad_Tp_Exclusao", "01.04.07. Tipos de Exclusão de Bolsas", "TfrmTipo_Exclusao", 0},
    {"Bs_Cad_Motivo_Exclusao", "01.04.08. Motivos para Exclusão de Bolsas", "TfrmMotivo_Exclusao", 0},
    {"Bs_Doacao", "02.01. Controle de Doações", "TfrmDoacoes", 0},
    {"Bs_Entrada_Bolsa", "03.01. Cadastro/Estoque", "TfrmBolsas", 0},
    {"Bs_Requisicao", "03.02. Requisições", "TfrmRequisicoes", 0},
    {"Bs_Rel_Etq_Bolsa", "04.01. Etiquetas para Bolsa de Sangue", "TfrmRel_Etiquetas", 1},
    {"Bs_Rel_Bolsas_Estoque", "04.02. Relação de Estoque de Bolsas", "TfrmRel_Bolsas_Estoque", 1},
    {"Bs_Rel_Entrada_Bolsas", "04.03. Relação de Entradas de Bolsas por Período", "TfrmRel_Entrada_Bolsas", 1},
    {"Bs_Rel_Bolsas_Instaladas", "04.04. Relação de Bolsas Instaladas por Período", "TfrmRel_Bolsas_Instaladas", 1},
    {"Bs_Rel_Bolsas_Excluidas", "04.05. Relação de Bolsas Excluídas/Desprezadas por Período",
     "TfrmRel_Bolsas_Excluidas", 1},
    {"Bs_Rel_Doacoes", "04.06. Relação de Doações", "TfrmRel_Doacoes_Periodo", 1},
    {"Bs_Usuario", "05.01. Usuários", "TfrmUsuarios", 0},
    {"Bs_Perfil", "05.02. Perfis de Usuários", "TfrmPerfis", 0},
    {"Bs_Cad_Pacientes_Flutuante", "", "", 0},
    {"Bs_Troca_Unidade", "", "", 1},
    // A marked row blocks reopening: a finalised requisition stays closed for its holder.
    {"Bs_Bloq_Reabertura", "Bloquear reabertura de requisições finalizadas", "", 1},
};

// Actions the rights never hide.
bool SempreVisivel(const QString &nome)
{
    return nome == u"acSobre" || nome == u"acLogout";
}

} // namespace

void TMainForm::CriaAcoes()
{
    for (const TAcaoMenu &a : acoes) {
        web::Action *acao = ActionList1->addAction(QString::fromLatin1(a.nome), QString::fromUtf8(a.legenda), a.tag);
        const QString tela = QString::fromLatin1(a.tela);
        if (tela.isEmpty())
            continue;
        const bool direitos = tela == u"TfrmUsuarios" || tela == u"TfrmPerfis";
        acao->executed().connect([this, tela, direitos] { direitos ? AbreTelaDeDireitos(tela) : AbreTela(tela); });
    }
}

void TMainForm::CriaMenuTopo()
{
    auto entradas = [this](web::MenuItem *grupo, std::initializer_list<const char *> nomes) {
        for (const char *nome : nomes)
            grupo->addItem(QString::fromLatin1(nome), QString(), Acao(QString::fromLatin1(nome)));
    };
    web::MenuItem *cadastros = pmnTopo->addItem(QStringLiteral("mnuCadastros"), QStringLiteral("01. Cadastros"));
    entradas(cadastros, {"Bs_Cad_Pacientes", "Bs_Cad_Doador", "Bs_Cad_Funcionarios"});
    web::MenuItem *auxiliares =
        cadastros->addItem(QStringLiteral("mnuTabelas_Auxiliares"), QStringLiteral("01.04. Tabelas Auxiliares"));
    entradas(auxiliares,
             {"Bs_Cad_Aborh", "Bs_Cad_Origem", "Bs_Cad_Tp_Componente", "Bs_Cad_Tp_Requisicao", "Bs_Cad_Tp_Atendimento",
              "Bs_Cad_Tp_Cirurgia", "Bs_Cad_Tp_Exclusao", "Bs_Cad_Motivo_Exclusao"});
    entradas(pmnTopo->addItem(QStringLiteral("mnuDoacao"), QStringLiteral("02. Doação de Sangue")), {"Bs_Doacao"});
    entradas(pmnTopo->addItem(QStringLiteral("mnuBolsas"), QStringLiteral("03. Gestão de Bolsas")),
             {"Bs_Entrada_Bolsa", "Bs_Requisicao"});
    entradas(pmnTopo->addItem(QStringLiteral("mnuRelatorios"), QStringLiteral("04. Relatórios")),
             {"Bs_Rel_Etq_Bolsa", "Bs_Rel_Bolsas_Estoque", "Bs_Rel_Entrada_Bolsas", "Bs_Rel_Bolsas_Instaladas",
              "Bs_Rel_Bolsas_Excluidas", "Bs_Rel_Doacoes"});
    entradas(pmnTopo->addItem(QStringLiteral("mnuUtilitarios"), QStringLiteral("05. Utilitários")),
             {"Bs_Usuario", "Bs_Perfil"});
}

void TMainForm::MostraMenus(web::MainMenu &Menu)
{
    Menu.showAll();
}

void TMainForm::PermissaoMenu(web::MainMenu &, web::ActionList &Lista, int Usuario, const QString &Modulo)
{
    for (web::Action *a : Lista.actions())
        a->setVisible(true);
    Tdm *d = dm();
    const QVariantMap cep = d->LeValores(QStringLiteral("SELECT COUNT(*) FROM CEP "));
    d->ImportouCEP = !cep.isEmpty() && cep.first().toLongLong() > 0;
    // A user without a code keeps every entry (the rights were never meant to lock it out).
    if (Usuario <= 0)
        return;
    // A user with a profile gets the profile's rights.
    const QVariantMap usuario = d->LeValores(TUsuarios::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CODIGO"), Usuario}});
    if (const QString perfil = usuario.value(QStringLiteral("CD_PERFIL")).toString().trimmed(); !perfil.isEmpty())
        Usuario = perfil.toInt();
    d->Carrega(*d->cdsPermissoes, TPermissao::Class().Get_SQL(TPermissao::DoUsuarioNoModulo),
               {{QStringLiteral("CODIGO"), Usuario}, {QStringLiteral("MODULO"), Modulo}});
    // No rows: the user (or profile) was never given rights in this module, and sees everything.
    if (!d->cdsPermissoes->isEmpty()) {
        QSet<QString> opcoes;
        const data::Field *opcao = d->cdsPermissoes->fieldByName(QStringLiteral("OPCAO_UPPER"));
        // Trailing blanks are no part of an option, as the database's own comparison has it.
        for (d->cdsPermissoes->first(); !d->cdsPermissoes->eof(); d->cdsPermissoes->next())
            opcoes.insert(opcao->asString().trimmed());
        for (web::Action *a : Lista.actions())
            if (!SempreVisivel(a->name()))
                a->setVisible(opcoes.contains(a->name().toUpper()) && a->tag() < 2);
    }
    d->cdsPermissoes->close();
    // The menu shows a group only while one of its entries shows.
}

void TMainForm::MontaMenuLateral()
{
    if (menuActions.isEmpty()) {
        menuActions.insert(QStringLiteral("Pacientes"), Acao(QStringLiteral("Bs_Cad_Pacientes")));
        menuActions.insert(QStringLiteral("Doadores"), Acao(QStringLiteral("Bs_Cad_Doador")));
        menuActions.insert(QStringLiteral("Controle de Doações"), Acao(QStringLiteral("Bs_Doacao")));
        menuActions.insert(QStringLiteral("Cadastro / Estoque"), Acao(QStringLiteral("Bs_Entrada_Bolsa")));
        menuActions.insert(QStringLiteral("Requisições"), Acao(QStringLiteral("Bs_Requisicao")));
        menuActions.insert(QStringLiteral("Usuários"), Acao(QStringLiteral("Bs_Usuario")));
        menuActions.insert(QStringLiteral("Perfis de Usuários"), Acao(QStringLiteral("Bs_Perfil")));
    }
    struct Entrada {
        const char *legenda;
        int imagem;
    };
    struct Grupo {
        const char *legenda;
        std::initializer_list<Entrada> entradas;
    };
    const Grupo grupos[] = {
        {"Cadastros", {{"Pacientes", 1}, {"Doadores", 3}}},
        {"Doação de Sangue", {{"Controle de Doações", 5}}},
        {"Gestão de Bolsas", {{"Cadastro / Estoque", 7}, {"Requisições", 9}}},
        {"Utilitários", {{"Usuários", 11}, {"Perfis de Usuários", 13}}},
    };
    menuLateral->clear();
    for (const Grupo &g : grupos) {
        web::TreeNode *grupo = nullptr;
        for (const Entrada &e : g.entradas) {
            const QString legenda = QString::fromUtf8(e.legenda);
            const web::Action *a = menuActions.value(legenda);
            if (!a || !a->isVisible())
                continue;
            if (!grupo)
                grupo = menuLateral->addNode(nullptr, QString::fromUtf8(g.legenda), 0);
            menuLateral->addNode(grupo, legenda, e.imagem);
        }
    }
}

void TMainForm::menuLateralClick()
{
    web::TreeNode *no = menuLateral->selected();
    if (!no)
        return;
    const bool primeiro = !menuLateral->nodes().empty() && menuLateral->nodes().front().get() == no;
    if (primeiro || no->imageIndex == 0) {
        menuLateral->fullCollapse();
        menuLateral->expand(no, true);
    }
    if (primeiro)
        return;
    // Only an action that shows runs: the tree holds no other, and a forged node would not either.
    if (web::Action *a = menuActions.value(no->caption.trimmed()); a && a->isVisible())
        a->execute();
}

void TMainForm::imgUsuarioDblClick()
{
    menuLateral->fullExpand();
}

void TMainForm::AbreTela(const QString &classe)
{
    if (web::Form *tela = Tela(classe))
        tela->showModal();
}

void TMainForm::AbreTelaDeDireitos(const QString &classe)
{
    web::Form *tela = Tela(classe);
    if (!tela)
        return;
    if (auto *direitos = dynamic_cast<TTelaDireitos *>(tela)) {
        direitos->vMenuPrincipal = pmnTopo;
        direitos->vDireitosAvulsos.clear();
        for (const TAcaoMenu &a : acoes)
            if (!*a.tela && *a.legenda)
                direitos->vDireitosAvulsos.append(Acao(QString::fromLatin1(a.nome)));
        direitos->vModulo = QStringLiteral("BS");
    }
    tela->showModal();
}
