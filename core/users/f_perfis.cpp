/*
 * Runs the register of user profiles: their description, their grid colour and the rights each one
 * holds in the current module. The definition at the top configures the base register, which
 * supplies the list and the edit record, while m_direitos manages the rights grid. Profiles are
 * edited in the data module's cdsUsuario, and their rights pass through cdsUsuPerm, which is
 * loaded afresh for each save or deletion. The prepare methods change those datasets and return
 * them to the caller. The main form must hand over the menu and the module code before the screen
 * is prepared, because both the rights grid and the option names depend on them.
 */
#include "core/users/f_perfis.h"
#include "core/registers/u_estados_tela.h"

#include "core/routines/u_cores.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "platform/web/session.h"
#include "tables/u_classe_permissao.h"
#include "tables/u_classe_usuarios.h"

namespace {

// Evaluated before the base class is constructed, so it may not touch the form. It reads dm() at
// once, which means the data module must exist before the form is made.
TDefinicaoCadastro DefinicaoPerfis()
{
    TDefinicaoCadastro d;
    d.Nome = QStringLiteral("frmPerfis");
    d.Legenda = QStringLiteral(".: Cadastro Perfis de Usuários");
    d.TituloEdicao = QStringLiteral("Detalhes do Perfil");
    d.Classe = &TUsuarios::Class();
    d.Edicao = dm()->cdsUsuario;
    d.Chave = QStringLiteral("CODIGO");
    d.ColunaPesquisa = QStringLiteral("NOME");
    d.NomePesquisa = QStringLiteral("edLogin");
    d.RotuloPesquisa = QStringLiteral("Descrição");
    d.LinhasPorPagina = 15;
    d.DescricaoObrigatoria = QStringLiteral("A descrição do perfil é obrigatória!");
    d.PerguntaExclusao = QStringLiteral("Deseja excluir o perfil ");
    d.ErroAlteracao = QStringLiteral("Impossível alterar registro!");
    return d;
}

QString Texto(const data::DataSet &ds, const char *campo)
{
    return ds.fieldByName(QLatin1String(campo))->asString();
}

} // namespace

// MontaCadastro runs while m_direitos is being initialised, because the rights object needs the
// grid it returns. The controls therefore already exist when the body connects their events.
TfrmPerfis::TfrmPerfis() : TfrmCadastroBase(DefinicaoPerfis()), m_direitos(MontaCadastro())
{
    dbgLista->setDrawCell([this](const web::CellDraw &, web::CellStyle &estilo) {
        estilo.fontColor = Qt::black;
        // A row whose colour is empty or unreadable falls back to the button face colour, and the
        // black font is set for every cell whatever the background.
        estilo.background = CorDoTexto(Texto(*cdsLista, "COR_PERFIL")).value_or(CorFaceBotao);
    });
    btnTodasAcoes->clicked().connect([this] { btnTodasAcoesClick(); });
    btnNenhumaAcao->clicked().connect([this] { btnNenhumaAcaoClick(); });
    btnBusca_Cor->clicked().connect([this] { btnBusca_CorClick(); });
    for (const TCorPadrao &c : CoresPadrao()) {
        // The first two letters of the colour's name give way to "mi", so a name like "clRed"
        // would make the item "miRed".
        web::MenuItem *item = pmCores->addItem(QStringLiteral("mi") + c.Nome.mid(2), c.Legenda);
        // The colour is captured by value because c lasts only for one turn of the loop, while the
        // handler runs much later.
        item->clicked().connect([this, cor = c.Cor] { btnBusca_CorSelect(cor); });
    }
}

web::DBGrid &TfrmPerfis::MontaCadastro()
{
    dbeNOME = Pagina().Campo(*pnCadastro, QStringLiteral("NOME"), QStringLiteral("Descrição*"));
    // Both members point to the same edit, so a change made through one is seen through the other.
    dbeDescricao = dbeNOME;
    pgcPermissoes = pnCadastro->add<web::PageControl>(QStringLiteral("pgcPermissoes"));
    tsPermissoes = pgcPermissoes->addSheet(QStringLiteral("tsPermissoes"), QStringLiteral(" Permissões "));
    dbgPermissoes = tsPermissoes->add<web::DBGrid>(QStringLiteral("dbgPermissoes"));
    dbgPermissoes->setTag(TagControle::GradeDaEdicao);
    pnAcoes = tsPermissoes->add<web::Panel>(QStringLiteral("pnAcoes"));
    pnAcoes->setLayout(web::Layout::Row);
    btnTodasAcoes = pnAcoes->add<web::BitButton>(QStringLiteral("btnTodasAcoes"), QStringLiteral("Todas"));
    btnTodasAcoes->setTag(TagControle::BotaoDaEdicao);
    btnTodasAcoes->setHint(QStringLiteral("Concede todas as permissões"));
    btnNenhumaAcao = pnAcoes->add<web::BitButton>(QStringLiteral("btnNenhumaAcao"), QStringLiteral("Nenhuma"));
    btnNenhumaAcao->setTag(TagControle::BotaoDaEdicao);
    btnNenhumaAcao->setHint(QStringLiteral("Retira todas as permissões"));
    pnCor = pnCadastro->add<web::Panel>(QStringLiteral("pnCor"));
    pnCor->setLayout(web::Layout::Row);
    dbeCOR_GRID = pnCor->add<web::DBEdit>(QStringLiteral("dbeCOR_GRID"), dsCadastro, QStringLiteral("COR_GRID"));
    dbeCOR_GRID->setLabel(QStringLiteral("Cor no Grid"));
    dbeCOR_GRID->setCharCase(web::CharCase::Upper);
    btnBusca_Cor = pnCor->add<web::BitButton>(QStringLiteral("btnBusca_Cor"));
    btnBusca_Cor->setIcon(QStringLiteral("bs-cor"));
    btnBusca_Cor->setHint(QStringLiteral("Escolher a cor do perfil"));
    pmCores = pnCor->add<web::PopupMenu>(QStringLiteral("pmCores"));
    return *dbgPermissoes;
}

// Builds the option name from the module code: "FIN " gives "acPerfil_FIN". The code is trimmed
// here as in the other uses, so padding cannot produce a different name.
QString TfrmPerfis::OpcaoDireitos() const
{
    return QStringLiteral("acPerfil_") + vModulo.trimmed();
}

void TfrmPerfis::PreparaTela()
{
    // The module only takes away: a button the rights hid stays hidden under "MENU" too.
    if (!ModuloCompleto()) {
        btnIncluir->setVisible(false);
        btnExcluir->setVisible(false);
    }
    pgcPermissoes->setActivePage(tsPermissoes);
    // The menu pointer stays null until the main form supplies it, and without it there are no
    // entries to build the grid from.
    if (vMenuPrincipal)
        m_direitos.Monta(*vMenuPrincipal, vDireitosAvulsos);
}

void TfrmPerfis::CarregaLista(const QString &Texto)
{
    // The typed text may appear anywhere in the name: "adm" is sent as "%adm%", and an empty
    // search as "%%".
    dm()->Carrega(*cdsLista, TUsuarios::Class().Get_SQL(TUsuarios::PerfisComOpcao),
                  {{QStringLiteral("NOME"), QStringLiteral("%") + Texto + QStringLiteral("%")},
                   {QStringLiteral("OPCAO"), OpcaoModulo()}});
}

// Only paints the edit as a preview; the record's COR_GRID is left alone.
void TfrmPerfis::MostraCor(const QColor &Cor)
{
    dbeCOR_GRID->setColor(Cor);
}

void TfrmPerfis::MostraRegistro()
{
    // The colour comes from the record being edited, with white when there is none, while the
    // rights are marked for the holder on the current row of the list.
    MostraCor(CorDoTexto(Texto(Edicao(), "COR_GRID")).value_or(QColor(Qt::white)));
    m_direitos.MarcaTitular(*cdsLista, vModulo.trimmed());
}

void TfrmPerfis::NovoRegistro()
{
    // Profiles are kept through the same class as the users, TUsuarios, and a new record made here
    // carries "S" in this flag.
    Edicao().fieldByName(QStringLiteral("FLG_PERFIL"))->setValue(QStringLiteral("S"));
    MostraCor(Qt::white);
    // A new profile starts without rights, not with those of the row looked at before.
    m_direitos.Nenhuma();
}

// The colour can be changed only with the complete module; elsewhere only its edit and button are
// disabled, and the focus goes to the rights.
void TfrmPerfis::PreparaAlteracao()
{
    const bool cor = ModuloCompleto();
    dbeCOR_GRID->setEnabled(cor);
    btnBusca_Cor->setEnabled(cor);
    dbgPermissoes->setFocus();
}

TListaDataSets TfrmPerfis::PreparaGravacao()
{
    Tdm *d = dm();
    const QVariant codigo = Edicao().fieldByName(QStringLiteral("CODIGO"))->value();
    const QString modulo = vModulo.trimmed();
    // The existing rights rows must be loaded before Grava, which works on this dataset, and
    // before the locate below, which would otherwise search the rows of an earlier load.
    d->Carrega(*d->cdsUsuPerm, TPermissao::Class().Get_SQL(TPermissao::DoUsuarioNoModuloOuGerais),
               {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("MODULO"), modulo}});
    m_direitos.Grava(*d->cdsUsuPerm, codigo, modulo);
    // A profile made here enters the module it was made in; otherwise the list, which
    // shows only the profiles holding the module option, would never show it again.
    if (codigo.toInt() == 0 &&
        !d->cdsUsuPerm->locate(QStringLiteral("OPCAO"), OpcaoModulo(), data::LocateOption::CaseInsensitive)) {
        d->cdsUsuPerm->append();
        d->cdsUsuPerm->fieldByName(QStringLiteral("CODIGO"))->setValue(codigo);
        d->cdsUsuPerm->fieldByName(QStringLiteral("OPCAO"))->setValue(OpcaoModulo());
        d->cdsUsuPerm->fieldByName(QStringLiteral("MODULO"))->setValue(modulo);
        for (const char *direito : {"INC", "ALT", "EXC"})
            d->cdsUsuPerm->fieldByName(QLatin1String(direito))->setValue(QStringLiteral("S"));
        d->cdsUsuPerm->post();
    }
    // The profile comes first in the list and its rights second; nothing is saved in this method.
    return {&Edicao(), d->cdsUsuPerm};
}

bool TfrmPerfis::PodeExcluir()
{
    // The users of a deleted profile would keep pointing at it and, finding no rights rows,
    // would be let into everything.
    const QVariantMap usuarios =
        dm()->LeValores(QStringLiteral("SELECT COUNT(*) AS QTD FROM USUARIOS WHERE CD_PERFIL = :CODIGO"),
                        {{QStringLiteral("CODIGO"), Edicao().fieldByName(QStringLiteral("CODIGO"))->value()}});
    if (usuarios.value(QStringLiteral("QTD")).toInt() == 0)
        return true;
    MostraMensagem(QStringLiteral("Este perfil está ligado a usuários e não pode ser excluído!"), TipoMensagem::Alerta);
    return false;
}

TListaDataSets TfrmPerfis::PreparaExclusao()
{
    Tdm *d = dm();
    // Its rights rows of every module go with it.
    d->Carrega(*d->cdsUsuPerm, TPermissao::Class().Get_SQL(TipoSQL::PorChave),
               {{QStringLiteral("CODIGO"), Edicao().fieldByName(QStringLiteral("CODIGO"))->value()}});
    // There is no next() here: each deletion shrinks the dataset and leaves another row current,
    // so the loop ends when none is left. Stepping forward as well would skip rows.
    for (d->cdsUsuPerm->first(); !d->cdsUsuPerm->isEmpty();)
        d->cdsUsuPerm->deleteRecord();
    Edicao().deleteRecord();
    return {&Edicao(), d->cdsUsuPerm};
}

void TfrmPerfis::btnTodasAcoesClick()
{
    m_direitos.Todas();
}

void TfrmPerfis::btnNenhumaAcaoClick()
{
    m_direitos.Nenhuma();
}

void TfrmPerfis::btnBusca_CorClick()
{
    pmCores->popup(btnBusca_Cor);
}

void TfrmPerfis::btnBusca_CorSelect(const QColor &Cor)
{
    // A colour picked while the record is not being edited is ignored entirely, so the preview
    // never shows a colour that the record did not receive.
    if (!Edicao().isEditing())
        return;
    MostraCor(Cor);
    // The text written here is read back by CorDoTexto in MostraRegistro, so the two conversions
    // must continue to match.
    Edicao().fieldByName(QStringLiteral("COR_GRID"))->setValue(TextoDaCor(Cor));
}

// Gives nullptr outside a session, so callers that may run there must test the result.
TfrmPerfis *frmPerfis()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPerfis>() : nullptr;
}
