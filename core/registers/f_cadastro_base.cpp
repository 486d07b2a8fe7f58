/*
 * Runs a register screen as a cycle of searching, browsing, editing and saving over two datasets.
 * A search fills cdsLista; its scroll event then loads the full row into the edit dataset, which
 * the record page shows. Insert and change put that dataset into the edit state, and saving,
 * cancelling or deleting brings the screen back through a new search or a reload of the list's
 * row. Derived screens alter single steps through virtual hooks, so the order in which the
 * handlers call them matters. UniFormShow has to run before the buttons are used, since it applies
 * the rights and copies the print template.
 */
#include "core/registers/f_cadastro_base.h"

#include "core/shell/MainModule.h"
#include "core/data/u_codigo_preenchido.h"
#include "core/registers/u_configura_formulario.h"
#include "core/shell/u_dm_imagens.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "core/registers/u_lista_grid.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"
#include "platform/data/error.h"
#include "platform/report/template_xml.h"
#include "platform/web/session.h"
#include "tables/u_classe_base.h"

namespace {

const QString Selecionado = QStringLiteral("Nenhum registro foi selecionado!");

// The navigation buttons show only a picture; screen readers read the hint.
web::BitButton *Navegacao(web::Container &Onde, const QString &Nome, const QString &Icone, const QString &Dica)
{
    auto *b = Onde.add<web::BitButton>(Nome);
    b->setIcon(Icone);
    b->setHint(Dica);
    return b;
}

} // namespace

// The definition is moved into the screen's own copy, and the rest of the constructor reads only
// that copy. Its Edicao must point to a dataset, because Edicao() dereferences it without a test.
// The handlers are connected last, once the controls they use exist; btnImprimir and btnUnificar
// stay null when the definition does not ask for them, so code that touches them tests first.
TfrmCadastroBase::TfrmCadastroBase(TDefinicaoCadastro Definicao) : m_def(std::move(Definicao))
{
    setName(m_def.Nome);
    setText(m_def.Legenda);
    setCloseButton(false);

    cdsLista = create<data::ClientDataSet>(QStringLiteral("cdsLista"));
    dsLista = create<web::DataSource>(QStringLiteral("dsLista"), cdsLista);
    // The edit dataset belongs to whoever filled the definition; only the list dataset is created
    // by this screen.
    dsCadastro = create<web::DataSource>(QStringLiteral("dsCadastro"), m_def.Edicao);

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    // The last two arguments are the picture's index and the tab order. Print keeps place 3 and
    // merge place 4 whether or not the other exists, so a missing button leaves a gap in the
    // numbers but not a change of order.
    btnIncluir = Botao(*pnBotoes, QStringLiteral("btnIncluir"), QStringLiteral("Inserir"), 0, 0);
    btnAlterar = Botao(*pnBotoes, QStringLiteral("btnAlterar"), QStringLiteral("Alterar"), 1, 1);
    btnExcluir = Botao(*pnBotoes, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"), 2, 2);
    if (!m_def.NomeImpressao.isEmpty())
        btnImprimir = Botao(*pnBotoes, QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), 5, 3);
    if (!m_def.InstrucoesUnificacao.isEmpty())
        btnUnificar = Botao(*pnBotoes, QStringLiteral("btnUnificar"), QStringLiteral("Unificar"), 7, 4);

    pgcPrincipal = add<web::PageControl>(QStringLiteral("pgcPrincipal"));
    tsCadastro = pgcPrincipal->addSheet(QStringLiteral("tsCadastro"), QStringLiteral("   Cadastro   "));
    tsVisualizar = pgcPrincipal->addSheet(QStringLiteral("tsVisualizar"), QStringLiteral("   Visualizar   "));

    pnTitulo = tsCadastro->add<TUniVelantriPanel>(QStringLiteral("pnTitulo"));
    lblTitulo = pnTitulo->add<web::Label>(QStringLiteral("lblTitulo"), m_def.TituloEdicao);
    pnCadastro = tsCadastro->add<web::Panel>(QStringLiteral("pnCadastro"));

    pnPesquisa = tsVisualizar->add<web::Panel>(QStringLiteral("pnPesquisa"));
    pnPesquisa->setLayout(web::Layout::Row);
    web::Panel *pesquisa = TPaginaRegistro::Linha(*pnPesquisa, QStringLiteral("pnFiltroPesquisa"));
    lblPesquisa = pesquisa->add<web::Label>(QStringLiteral("lblPesquisa"), m_def.RotuloPesquisa);
    edPesquisa = pesquisa->add<web::Edit>(m_def.NomePesquisa);
    edPesquisa->setCharCase(web::CharCase::Upper);
    edPesquisa->setTag(TagControle::Pesquisa);
    lblPesquisa->setFocusControl(edPesquisa);
    btnPesquisa = Botao(*pnPesquisa, QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"), 4, -1);
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));
    dbgLista = tsVisualizar->add<web::DBGrid>(QStringLiteral("dbgLista"), dsLista);
    dbgLista->setTag(TagControle::DaLista);
    dbgLista->setReadOnly(true);
    dbgLista->setRowSelect(true);
    dbgLista->setPaged(true);
    dbgLista->setPageSize(m_def.LinhasPorPagina);
    // As many rows as the window has room for: a tall screen shows more of the list.
    dbgLista->setFillsWindow(true);
    dbgLista->setLoadMask(QStringLiteral("Carregando dados ..."));
    // A merge's two rows: one clicked, the other Ctrl-clicked.
    dbgLista->setMultiSelect(btnUnificar != nullptr);
    // The default columns are written into the screen's copy of the definition, so Definicao()
    // shows them from here on and the loop below needs no second case.
    if (m_def.Colunas.isEmpty())
        m_def.Colunas = {{m_def.Chave, QStringLiteral("Código"), 80},
                         {m_def.ColunaPesquisa, QStringLiteral("Descrição"), 440}};
    for (const TColunaLista &c : m_def.Colunas)
        dbgLista->addColumn(c.Campo, c.Titulo, c.Largura);
    dbgLista->columnsChanged();

    pnRodape = add<TUniVelantriPanel>(QStringLiteral("pnRodape"));
    pnRodape->setLayout(web::Layout::Row);
    pnNavegar = pnRodape->add<web::Panel>(QStringLiteral("pnNavegar"));
    pnNavegar->setLayout(web::Layout::Row);
    btnPrimeiro = Navegacao(*pnNavegar, QStringLiteral("btnPrimeiro"), QStringLiteral("bs-primeiro"),
                            QStringLiteral("Primeiro registro"));
    btnAnterior = Navegacao(*pnNavegar, QStringLiteral("btnAnterior"), QStringLiteral("bs-anterior"),
                            QStringLiteral("Registro anterior"));
    lblRegistro = pnNavegar->add<web::Label>(QStringLiteral("lblRegistro"), QStringLiteral("0/0"));
    btnProximo = Navegacao(*pnNavegar, QStringLiteral("btnProximo"), QStringLiteral("bs-proximo"),
                           QStringLiteral("Próximo registro"));
    btnUltimo = Navegacao(*pnNavegar, QStringLiteral("btnUltimo"), QStringLiteral("bs-ultimo"),
                          QStringLiteral("Último registro"));
    btnSalvar = Botao(*pnRodape, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"), 3, -1);
    btnSalvar->setWaitMask(QStringLiteral("Aguarde ..."));
    btnCancelar = Botao(*pnRodape, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), 6, -1);
    btnSair = Botao(*pnRodape, QStringLiteral("btnSair"), QStringLiteral("Sair"), -1, -1);
    // Escape leaves the screen while browsing (the search edit and the list, which take
    // their keys themselves, press it too); editing, "Sair" is disabled and Escape leaves
    // the typed row alone.
    btnSair->setCancel(true);

    shown().connect([this] { UniFormShow(); });
    btnIncluir->clicked().connect([this] { btnIncluirClick(); });
    btnAlterar->clicked().connect([this] { btnAlterarClick(); });
    btnExcluir->clicked().connect([this] { btnExcluirClick(); });
    if (btnImprimir)
        btnImprimir->clicked().connect([this] { btnImprimirClick(); });
    if (btnUnificar)
        btnUnificar->clicked().connect([this] { btnUnificarClick(); });
    btnSalvar->clicked().connect([this] { btnSalvarClick(); });
    btnCancelar->clicked().connect([this] { btnCancelarClick(); });
    btnSair->clicked().connect([this] { btnSairClick(); });
    btnPesquisa->clicked().connect([this] { btnPesquisaClick(); });
    edPesquisa->keyDown().connect([this](web::KeyEvent &t) { edNomeKeyDown(t); });
    btnPrimeiro->clicked().connect([this] { btnPrimeiroClick(); });
    btnAnterior->clicked().connect([this] { btnAnteriorClick(); });
    btnProximo->clicked().connect([this] { btnProximoClick(); });
    btnUltimo->clicked().connect([this] { btnUltimoClick(); });
    // These two events tie the list to the record page: opening the list prepares its indexes, and
    // each move of its cursor loads the row it stands on. Code that moves the cursor therefore
    // also reloads the edit dataset.
    cdsLista->events().afterOpen.connect([this](data::DataSet &) { cdsListaAfterOpen(); });
    cdsLista->events().afterScroll.connect([this](data::DataSet &) { cdsListaAfterScroll(); });
    dbgLista->columnSort().connect([this](const QString &campo, bool asc) { dbgListaColumnSort(campo, asc); });
    dbgLista->dblClicked().connect([this] { dbgListaDblClick(); });
    dbgLista->keyDown().connect([this](web::KeyEvent &t) { dbgListaKeyDown(t); });
}

web::BitButton *TfrmCadastroBase::Botao(web::Container &Onde, const QString &Nome, const QString &Legenda, int Imagem,
                                        int Ordem)
{
    auto *b = Onde.add<web::BitButton>(Nome, Legenda);
    // Without the session's image module the button is still made, with its caption alone.
    if (TdmImg *img = dmImg())
        b->setImages(img->UniImageIcon16->Icones());
    b->setImageIndex(Imagem);
    b->setTabOrder(Ordem);
    return b;
}

void TfrmCadastroBase::Mensagem(const QString &Texto, TipoMensagem Tipo)
{
    MostraMensagem(Texto, Tipo);
}

// An Abort is caught first and thrown on, so it never turns into an alert. For other failures the
// user sees only Alerta, not the exception's text. What Passo did before it threw stays done, so
// the order of its steps matters.
void TfrmCadastroBase::ComAlerta(const QString &Alerta, const std::function<void()> &Passo)
{
    try {
        Passo();
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &) {
        Mensagem(Alerta, TipoMensagem::Alerta);
    }
}

bool TfrmCadastroBase::ConfereObrigatorios(const QList<TCampoObrigatorio> &Campos)
{
    for (const TCampoObrigatorio &c : Campos) {
        // The value is read from the edit dataset, not from the control, and a text of blanks
        // counts as missing. The column has to exist there, since the field is used without a
        // test.
        if (!Edicao().fieldByName(c.Coluna)->asString().trimmed().isEmpty())
            continue;
        Mensagem(c.Aviso, TipoMensagem::Alerta);
        // A requirement may come without a control, as when a member has no key edit; the alert is
        // then shown and nothing is focused.
        if (c.Campo)
            c.Campo->setFocus();
        return false;
    }
    return true;
}

void TfrmCadastroBase::PreencheCodigo(web::DBEdit &Campo, const QString &Coluna, int Digitos, const QString &Aviso)
{
    if (!Edicao().isEditing())
        return;
    data::Field &codigo = *Edicao().fieldByName(Coluna);
    if (codigo.asString().trimmed().isEmpty())
        return;
    try {
        // Only a data error is treated as a bad code; any other exception leaves the method. The
        // alert comes before the clearing and the focus, so the user ends up in an empty field
        // ready for typing.
        codigo.setValue(CodigoPreenchido(codigo, Digitos));
    } catch (const data::Error &) {
        Mensagem(Aviso, TipoMensagem::Alerta);
        codigo.clear();
        Campo.setFocus();
    }
}

bool TfrmCadastroBase::EmInclusaoRapida() const
{
    return tag() == 10 && m_def.InclusaoRapida;
}

// ---- showing ----

void TfrmCadastroBase::UniFormShow()
{
    GanchoFormulario(this);
    PermissaoBotoes(this, OpcaoDireitos());
    // Has to follow PermissaoBotoes: PodeReescrever looks at whether btnExcluir is visible, and
    // the rights decide that one call earlier.
    if (btnUnificar)
        btnUnificar->setVisible(PodeReescrever());
    // Copied once the member's constructor has filled repLista and before a print can replace its
    // layout with a stored one. btnImprimirClick restores the built-in template from this copy.
    m_modeloEmbutido = report::cloneTemplate(repLista.layout());
    PreparaTela();
    // Laid out after every hiding, so hidden buttons leave no gap.
    ConfiguraFormulario(this);
    pnNavegar->setVisible(false);
    pgcPrincipal->setActivePage(tsVisualizar);
    ModoVisualizacao(this);
    AposMostrar();
    // When "Inserir" is hidden there is nothing to go straight into, so even a screen opened with
    // Tag 10 stays in normal browsing.
    if (EmInclusaoRapida() && btnIncluir->isVisible()) {
        if (m_def.InclusaoRapidaSoCadastro) {
            tsVisualizar->setVisible(false);
            pgcPrincipal->setActivePage(tsCadastro);
        }
        // The insert gives the focus itself, which is why the method returns before the search box
        // could take it.
        btnIncluirClick();
        return;
    }
    // A member that went straight into a row at show keeps the focus it gave.
    if (!Edicao().isEditing())
        (PrimeiraPesquisa ? PrimeiraPesquisa : edPesquisa)->setFocus();
}

// ---- search and list ----

void TfrmCadastroBase::CarregaLista(const QString &Texto)
{
    // An empty text lists every row through the base query. Otherwise the text is matched anywhere
    // in the description and in capitals: "ana" is sent as "%ANA%", under the parameter named
    // after the search column.
    if (Texto.isEmpty())
        dm()->Carrega(*cdsLista, m_def.Classe->Get_SQL(TipoSQL::Base));
    else
        dm()->Carrega(*cdsLista, m_def.Classe->Get_SQL(TipoSQL::Descricao),
                      {{m_def.ColunaPesquisa, QStringLiteral("%") + Texto.toUpper() + QStringLiteral("%")}});
}

TCampoDigitado TfrmCadastroBase::CampoDaPesquisa(const QString &) const
{
    return {edPesquisa, lblPesquisa->text()};
}

void TfrmCadastroBase::btnPesquisaClick()
{
    // The hook runs before anything is read or loaded, so a refusal leaves the list, the record
    // page and the navigation untouched.
    if (!ConferePesquisa())
        return;
    // Taken before the query replaces the rows; PosicionaRegistro needs it afterwards to bring the
    // list back near where the user was.
    const int registro = RegistroAtual(*cdsLista);
    // What was typed reaches the query only as a parameter; a text the database cannot
    // take is told naming the search field, and the list stays as it was.
    const QString texto = edPesquisa->text().trimmed();
    if (!PesquisaDigitada([this](const QString &parametro) { return CampoDaPesquisa(parametro); },
                          [&] { CarregaLista(texto); }))
        return;
    PosicionaRegistro(*cdsLista, registro);
    // A sorted list may come back standing on another row than the one its opening showed;
    // the record page always shows the row the list stands on.
    if (TemLinhas(*cdsLista) && !(cdsLista->bookmark() == m_linhaMostrada))
        cdsListaAfterScroll();
    // A search that finds nothing leaves no row to change or delete.
    if (!TemLinhas(*cdsLista))
        Edicao().close();
    // Runs for full and empty results alike, so the navigation appears with the first rows found
    // and goes away when a later search finds none.
    MostraNavegacao();
}

void TfrmCadastroBase::edNomeKeyDown(web::KeyEvent &Tecla)
{
    // Enter is "Pesquisa" only where the button could be pressed: while a row is being
    // changed, a new search would load another row over it.
    if (Tecla.key == web::Key::Enter)
        Pressiona(btnPesquisa);
    else if (Tecla.key == web::Key::Escape)
        Pressiona(btnSair);
    else
        return;
    Tecla.handled = true;
}

void TfrmCadastroBase::cdsListaAfterOpen()
{
    CriaIndices(*cdsLista);
}

void TfrmCadastroBase::cdsListaAfterScroll()
{
    // An empty list has no current key to load. The edit dataset is left alone here, and
    // btnPesquisaClick closes it once the search is over.
    if (!TemLinhas(*cdsLista))
        return;
    // Noted before the record is loaded, so btnPesquisaClick can compare it with the list's
    // position and skip a second load when the page already shows that row.
    m_linhaMostrada = cdsLista->bookmark();
    MostraPosicao(*cdsLista, *lblRegistro);
    // Each move of the list costs one query by key. The load comes before MostraRegistro because
    // that hook works from the row now in the edit dataset.
    CarregaRegistro();
    MostraRegistro();
}

QVariant TfrmCadastroBase::ChaveAtual() const
{
    return cdsLista->fieldByName(m_def.Chave)->value();
}

void TfrmCadastroBase::CarregaRegistro()
{
    dm()->Carrega(Edicao(), m_def.Classe->Get_SQL(TipoSQL::PorChave), {{m_def.Chave, ChaveAtual()}});
}

void TfrmCadastroBase::dbgListaColumnSort(const QString &Campo, bool Ascendente)
{
    OrdenaColuna(*cdsLista, Campo, Ascendente);
}

void TfrmCadastroBase::dbgListaDblClick()
{
    // Only the page changes: the scroll event has already loaded the row, so no query is needed
    // here.
    pgcPrincipal->setActivePage(tsCadastro);
}

void TfrmCadastroBase::dbgListaKeyDown(web::KeyEvent &Tecla)
{
    // Only the keys listed are marked as handled; the default case returns first, which leaves the
    // arrows and other keys to the grid.
    switch (Tecla.key) {
    case web::Key::Enter: dbgListaDblClick(); break;
    case web::Key::Insert: Pressiona(btnIncluir); break;
    case web::Key::F2: Pressiona(btnAlterar); break;
    case web::Key::Delete: Pressiona(btnExcluir); break;
    case web::Key::Escape: Pressiona(btnSair); break;
    default: return;
    }
    Tecla.handled = true;
}

void TfrmCadastroBase::Pressiona(web::Button *Botao)
{
    // A key is no way around the rights: a hidden or disabled button stays unpressed.
    if (Botao && Botao->acceptsInput())
        Botao->click();
}

// This handler and the three after it only move the list's cursor. The counter and the record page
// follow through cdsListaAfterScroll, so nothing has to be refreshed here.
void TfrmCadastroBase::btnPrimeiroClick()
{
    if (TemLinhas(*cdsLista))
        cdsLista->first();
}

void TfrmCadastroBase::btnAnteriorClick()
{
    if (TemLinhas(*cdsLista))
        cdsLista->prior();
}

void TfrmCadastroBase::btnProximoClick()
{
    if (TemLinhas(*cdsLista))
        cdsLista->next();
}

void TfrmCadastroBase::btnUltimoClick()
{
    if (TemLinhas(*cdsLista))
        cdsLista->last();
}

void TfrmCadastroBase::MostraNavegacao()
{
    pnNavegar->setVisible(TemLinhas(*cdsLista));
}

// ---- insert, change, save, cancel ----

void TfrmCadastroBase::btnIncluirClick()
{
    ComAlerta(QStringLiteral("Impossível incluir registro!"), [this] {
        // The query that returns no rows drops the row shown until now and gives the edit dataset
        // its columns, so the appended row is the only one in it.
        dm()->Carrega(Edicao(), m_def.Classe->Get_SQL(TipoSQL::Vazio));
        Edicao().append();
        // The member fills its starting values before the controls enter the edit state, so
        // PreparaInclusao can already set up controls by those values.
        NovoRegistro();
        ModoEdicao(this);
        pnNavegar->setVisible(false);
        pgcPrincipal->setActivePage(tsCadastro);
        PreparaInclusao();
        // An earlier change may have left the key edit disabled through PreparaAlteracao. It is
        // enabled after the hook and before the focus, since the key is often the first field of
        // an insert.
        if (dbeChave)
            dbeChave->setEnabled(true);
        if (web::Control *primeiro = PrimeiroCampo ? PrimeiroCampo : dbeChave ? dbeChave : dbeDescricao)
            primeiro->setFocus();
    });
}

void TfrmCadastroBase::btnAlterarClick()
{
    // The test is on the edit dataset, because that is the row about to be changed. A search
    // without results has closed it, so the user gets the notice that nothing is selected.
    if (!TemLinhas(Edicao())) {
        Mensagem(Selecionado, TipoMensagem::Informacao);
        return;
    }
    // Asked outside ComAlerta, so a refusal keeps the hook's own message and the screen is still
    // browsing.
    if (!PodeAlterar())
        return;
    ComAlerta(m_def.ErroAlteracao, [this] {
        Edicao().edit();
        ModoEdicao(this);
        pnNavegar->setVisible(false);
        pgcPrincipal->setActivePage(tsCadastro);
        PreparaAlteracao();
    });
}

void TfrmCadastroBase::PreparaAlteracao()
{
    // A saved key is never changed here.
    if (dbeChave)
        dbeChave->setEnabled(false);
    if (web::Control *primeiro = PrimeiroCampo ? PrimeiroCampo : dbeDescricao)
        primeiro->setFocus();
}

bool TfrmCadastroBase::ConfereRegistro()
{
    // The key first, then the description; a member without an alert has no such check.
    QList<TCampoObrigatorio> campos;
    if (!m_def.ChaveObrigatoria.isEmpty())
        campos.append({m_def.Chave, m_def.ChaveObrigatoria, dbeChave});
    if (!m_def.DescricaoObrigatoria.isEmpty())
        campos.append({m_def.ColunaPesquisa, m_def.DescricaoObrigatoria, dbeDescricao});
    return ConfereObrigatorios(campos);
}

void TfrmCadastroBase::btnSalvarClick()
{
    // A save goes through a fixed chain: check the fields, post the row, let the member prepare
    // the datasets, then write them. Nothing after the write runs unless it reports zero errors.
    if (!ConfereRegistro())
        return;
    GravaRegistro(Edicao());
    // A refused save keeps the typed row in the edit state, a quick insert's too (closing
    // would lose what was typed); the apply has shown why.
    if (Grava(PreparaGravacao()) != 0)
        return;
    // Cleared before the hook, so that a warning left by an earlier save is not shown for this
    // one.
    m_avisoGravacao.clear();
    AposGravar();
    if (EmInclusaoRapida() && m_def.InclusaoRapidaSemAviso) {
        close();
        return;
    }
    ModoVisualizacao(this);
    // The description and the key are read now because the search below moves the list, and each
    // move loads another row into the edit dataset.
    const QString descricao = Edicao().fieldByName(m_def.ColunaPesquisa)->asString();
    const QVariant chave = Edicao().fieldByName(m_def.Chave)->value();
    // With an empty list the saved description becomes the search text, so the new row is found.
    // When the list has rows, the user's own search text is kept and repeated.
    if (!TemLinhas(*cdsLista))
        edPesquisa->setText(descricao);
    if (m_avisoGravacao.isEmpty())
        Mensagem(m_def.MensagemGravacao, TipoMensagem::Informacao);
    else
        Mensagem(m_avisoGravacao, TipoMensagem::Alerta);
    btnPesquisaClick();
    // Found again by its key: two rows may share a description.
    if (TemLinhas(*cdsLista))
        cdsLista->locate(m_def.Chave, chave);
    if (FechaAoTerminar(true))
        close();
}

bool TfrmCadastroBase::FechaAoTerminar(bool Salvou) const
{
    return EmInclusaoRapida() && (Salvou || m_def.InclusaoRapidaSoCadastro);
}

void TfrmCadastroBase::btnCancelarClick()
{
    // The edit is dropped before the screen decides whether to close, so both ways out leave
    // nothing being edited.
    FechaEdicao();
    if (FechaAoTerminar(false)) {
        close();
        return;
    }
    pgcPrincipal->setActivePage(tsCadastro);
    ModoVisualizacao(this);
    // An insert may be cancelled before any search was made; the list is then not open and there
    // is no row to go back to.
    if (!cdsLista->isActive()) {
        pnNavegar->setVisible(false);
        return;
    }
    MostraNavegacao();
    // The record page shows the list's row again, whole: what was cancelled is not kept
    // anywhere a later save could write it.
    if (TemLinhas(*cdsLista)) {
        // FechaEdicao has closed the edit dataset and the list's cursor has not moved, so no
        // scroll event would load the row; it has to be asked for here.
        CarregaRegistro();
        MostraRegistro();
    }
}

void TfrmCadastroBase::btnSairClick()
{
    close();
}

// ---- delete and print ----

TListaDataSets TfrmCadastroBase::PreparaExclusao()
{
    // The row leaves the edit dataset here; the database is reached only when GravaExclusao saves
    // the list returned.
    Edicao().deleteRecord();
    return {&Edicao()};
}

void TfrmCadastroBase::btnExcluirClick()
{
    if (!TemLinhas(Edicao())) {
        Mensagem(Selecionado, TipoMensagem::Informacao);
        return;
    }
    // Comes before the question, so the user is not asked to confirm a delete that would then be
    // refused.
    if (!PodeExcluir())
        return;
    ComAlerta(m_def.ErroExclusao, [this] {
        const QString pergunta =
            m_def.PerguntaExclusao + Edicao().fieldByName(m_def.ColunaPesquisa)->asString() + QStringLiteral(" ?");
        // Only the answer 6 goes on; with any other the row stays and nothing is saved.
        if (Confirmacao(pergunta) != 6)
            return;
        const TListaDataSets exclusao = PreparaExclusao();
        // The new search takes the deleted row off the list and loads the row the list now stands
        // on, or closes the edit dataset if none is left. An empty list from the hook, or any
        // error counted, skips it.
        if (!exclusao.isEmpty() && GravaExclusao(exclusao) == 0)
            btnPesquisaClick();
    });
}

bool TfrmCadastroBase::PodeExcluir()
{
    if (!m_def.Referencias)
        return true;
    // The key of the loaded row is looked up in the columns given by the definition. One use found
    // is enough to refuse, and the uses go into the message. A definition without references
    // returns earlier and makes no query.
    const QStringList usos = UsosDoCodigo(*m_def.Referencias, Edicao().fieldByName(m_def.Chave)->value());
    if (usos.isEmpty())
        return true;
    Mensagem(MensagemEmUso(m_def.ErroExclusao, usos), TipoMensagem::Alerta);
    return false;
}

void TfrmCadastroBase::btnImprimirClick()
{
    // With no rows the print ends silently; the alert below is for failures while the report is
    // being made.
    if (!TemLinhas(*cdsLista))
        return;
    // The origin's stored default layout, else the built-in template again.
    if (m_def.OrigemImpressao.isEmpty() || !uMM()->CarregarLayoutPadrao(repLista, m_def.OrigemImpressao))
        repLista.setLayout(report::cloneTemplate(m_modeloEmbutido));
    ComAlerta(QStringLiteral("Não há nada para imprimir!"), [this] {
        // The rows of the last search as the database gave them, whatever the grid's order.
        data::ClientDataSet &copia = *dm()->cdsLista;
        // This is the data module's own cdsLista, not the screen's dataset of the same name. Its
        // former contents are replaced, and the index left by another use is cleared so that it
        // cannot reorder the copy.
        copia.close();
        copia.setData(cdsLista->data());
        copia.setIndexFieldNames(QString());
        uMM()->GerarRelatorioImpressao(m_def.NomeImpressao, repLista);
    });
}

// ---- operations that rewrite other tables ----

bool TfrmCadastroBase::PodeReescrever() const
{
    // Both tests have to pass. The button reflects the rights applied at show and any hiding by
    // the member, so a screen that hides "Excluir" loses the merge too; the second test asks for
    // the user's right as it stands now.
    return btnExcluir->isVisible() &&
        dm()->VerificaPermissaoBotao(OpcaoDireitos(), uMM()->US_CODIGO.toInt(), QStringLiteral("EXC"));
}

bool TfrmCadastroBase::Reescreve(const std::function<void()> &Operacao)
{
    // Unlike ComAlerta, this shows the failure's own cause, and the caller learns by the answer
    // whether to go on. An Abort still passes through.
    try {
        Operacao();
        return true;
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        MostraExcecao(e);
        return false;
    }
}

QVariant TfrmCadastroBase::ValorDaLinha(const data::Bookmark &Linha, const QString &Coluna)
{
    // Moving the cursor fires the scroll event, so the record page is loaded with this row as
    // well. A caller that needs the former position must keep its bookmark first, as the list is
    // not moved back.
    cdsLista->gotoBookmark(Linha);
    return cdsLista->fieldByName(Coluna)->value();
}

void TfrmCadastroBase::btnUnificarClick()
{
    // The button hides without the right; a right taken away meanwhile is read again here.
    if (!PodeReescrever())
        return;
    const std::vector<data::Bookmark> escolhidas = dbgLista->selectedRows();
    if (escolhidas.size() != 2 || !TemLinhas(*cdsLista)) {
        Mensagem(m_def.InstrucoesUnificacao, TipoMensagem::Informacao);
        return;
    }
    // The row clicked last is the list's current one: it stays.
    const data::Bookmark atual = cdsLista->bookmark();
    // Example with rows A and B picked: if the list stands on A, A stays and B goes. If it stands
    // on neither, the second picked, B, stays and A goes.
    const data::Bookmark fica = escolhidas[0] == atual || escolhidas[1] == atual ? atual : escolhidas[1];
    const data::Bookmark sai = escolhidas[0] == fica ? escolhidas[1] : escolhidas[0];
    // The order follows TDuasLinhas, the row that goes first and the row that stays second; both
    // are bookmarks of the same type, so a swap would compile and merge the wrong way.
    Unifica({sai, fica});
}
