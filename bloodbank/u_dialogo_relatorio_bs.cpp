/*
 * Builds a report dialog from a table of filter definitions and runs its print. The constructor
 * creates the controls and wires their events; showing the form loads the template and resets the
 * period, and leaving or searching a filter turns its code into a description. A print keeps a
 * fixed order: read both dates, let the derived class write the statement, load cdsRel, load the
 * complementary datasets, print. A scope guard closes the datasets however that ends. The title
 * passes through m_titulo, which must be set before printing because the report's before-print
 * hook reads it.
 */
#include "bloodbank/u_dialogo_relatorio_bs.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_buscas.h"
#include "core/data/u_dm_principal_filtros.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/shell/u_registro_telas.h"
#include "core/registers/u_pagina_registro.h"

#include <QScopeGuard>

#include <mutex>

// The blood bank's built-in templates are resources of a static library, which the linker
// only keeps when something asks for them by name.
void RegistraModelosBS()
{
    // The flag is shared by the whole process, so simultaneous first calls wait for a single
    // registration and later ones return at once. The function sits outside any namespace because
    // Q_INIT_RESOURCE cannot be used inside one.
    static std::once_flag feito;
    std::call_once(feito, [] { Q_INIT_RESOURCE(bloodbank_relatorios); });
}

namespace {

const QString MascaraImpressao = QStringLiteral("Visualizando Impressão ...");

// One row drives everything about a filter: its controls, the check of its code, its search and
// its query condition. The pointers refer to string literals, so a row owns nothing.
struct TDefinicaoFiltro {
    TFiltroRelBS Filtro;
    const char *Edit, *Descricao, *Botao, *Legenda;
    const char *NomeDescricao; // what screen readers call the description
    // Chave also serves as the name of the query parameter in CondicaoCodigo.
    const char *Tabela, *Chave, *Nome;
    const char *TituloPesquisa, *NaoEncontrado;
    bool Inteiro;   // the code column is an integer
    bool Maiuscula; // typed in upper case
};

// The donor's search title is empty because PesquisaFiltro sends that filter to a screen of its
// own and does not read the title.
const TDefinicaoFiltro Definicoes[] = {
    {TFiltroRelBS::Origem, "edOrigem", "lblOrigem", "btnBusca_Origem", "Origem", "Local de Origem", "BS_ORIGEM",
     "CD_ORIGEM", "DE_ORIGEM", "Origem", "Origem não encontrada", true, false},
    {TFiltroRelBS::Aborh, "edAborh", "lblAborh", "btnBusca_ABO_Rh", "ABO Rh", "Tipo Sanguíneo", "BS_ABORH", "CD_ABORH",
     "DE_ABORH", "Tipos Sanguíneos", "Tipo Sanguíneo não encontrado", false, true},
    {TFiltroRelBS::Componente, "edComponente", "lblComponente", "btnComponente", "Componente",
     "Descrição do Componente", "BS_TIPO_COMPONENTE", "CD_TIPO_COMPONENTE", "DE_TIPO_COMPONENTE", "Componentes",
     "Componente não encontrado", false, true},
    {TFiltroRelBS::TipoExclusao, "edTipo_Exclusao", "lblTipo_Exclusao", "btnTipoExclusao", "Tipo de Exclusão",
     "Descrição do Tipo de Exclusão", "BS_TIPO_EXCLUSAO", "CD_TIPO_EXCLUSAO", "DE_TIPO_EXCLUSAO", "Tipos de Exclusões",
     "Tipo de Exclusão não encontrada", true, false},
    {TFiltroRelBS::MotivoExclusao, "edMotivoExclusao", "lblMotivoExclusao", "btnMotivoExclusao", "Motivo de Exclusão",
     "Descrição do Motivo de Exclusão", "BS_MOTIVO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO", "DE_MOTIVO_EXCLUSAO",
     "Motivos de Exclusões", "Motivo de Exclusão não encontrada", true, false},
    {TFiltroRelBS::Doador, "edDoador", "lblDoador", "btnComponente", "Doador", "Nome do Doador", "BS_DOADOR",
     "CD_DOADOR", "NOME", "", "Doador não encontrado", true, false},
};

const TDefinicaoFiltro &Definicao(TFiltroRelBS Filtro)
{
    for (const TDefinicaoFiltro &d : Definicoes)
        if (d.Filtro == Filtro)
            return d;
    // Each enumerator has a row today, so this only gives the function something to return. A new
    // kind added without a row would silently behave as Origem.
    return Definicoes[0];
}

QString S(const char *texto)
{
    // The table holds accented text, which must be decoded as UTF-8: read as Latin-1, the "ã" of
    // "não" would become two characters.
    return QString::fromUtf8(texto);
}

} // namespace

TfrmRelatorioBS::TfrmRelatorioBS(const TMembroRelatorioBS &Membro) : m_membro(Membro)
{
    setName(Membro.Nome);
    setText(Membro.Legenda);
    setSize(620, 420);

    cdsRel = create<data::ClientDataSet>(QStringLiteral("cdsRel"));
    repRel = create<TRelatorioTela>(QStringLiteral("repRel"));
    repRel->AdicionaPipeline(QStringLiteral("ppRel"), *cdsRel);
    // The title the print chose, in the built-in template and in any stored layout that
    // keeps the label's name.
    repRel->Relatorio.hooks().onBeforePrint(QStringLiteral("ppLbTitulo"), [this](report::Component *c, report::Band *) {
        // An empty title leaves the label with the template's own text. The member is read when
        // the hook fires, so one connection serves every later print.
        if (c && !m_titulo.isEmpty())
            c->setText(m_titulo);
    });

    gbPeriodo = add<web::GroupBox>(QStringLiteral("gbPeriodo"));
    gbPeriodo->setLayout(web::Layout::Row);
    edData1 = gbPeriodo->add<web::DateTimePicker>(QStringLiteral("edData1"));
    edData1->setLabel(QStringLiteral("Período de"));
    edData1->setTabOrder(0);
    edData2 = gbPeriodo->add<web::DateTimePicker>(QStringLiteral("edData2"));
    edData2->setLabel(QStringLiteral("Até"));
    edData2->setTabOrder(1);

    gbFiltros = add<web::GroupBox>(QStringLiteral("gbFiltros"));
    // The rows appear in the order the member lists them. A kind belongs in the list once: Filtros
    // keeps one entry per kind, so a second set of controls would take the place of the first
    // there.
    for (TFiltroRelBS f : Membro.Filtros)
        CriaFiltro(f);

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnImprimir = pnBotoes->add<web::Button>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnImprimir->setWaitMask(MascaraImpressao);
    btnLayout = pnBotoes->add<web::Button>(QStringLiteral("btnLayout"), QStringLiteral("Layout"));
    // Only the object name depends on BotaoCancelar; the caption is the same, and btnSair points
    // to the button in both cases.
    btnSair = pnBotoes->add<web::Button>(
        Membro.BotaoCancelar ? QStringLiteral("btnCancelar") : QStringLiteral("btnSair"), QStringLiteral("Cancelar"));
    btnSair->setModalResult(web::ModalResult::Cancel);
    btnSair->setCancel(true);

    shown().connect([this] { UniFormShow(); });
    closed().connect([this] { cdsRel->close(); });
    btnImprimir->clicked().connect([this] { btnImprimirClick(); });
    btnLayout->clicked().connect([this] { btnLayoutClick(); });
}

void TfrmRelatorioBS::CriaFiltro(TFiltroRelBS Filtro)
{
    const TDefinicaoFiltro &d = Definicao(Filtro);
    // mid(2) drops the "ed" prefix: edOrigem gives pnFiltroOrigem here and lblNomeOrigem below. An
    // edit name added to the table needs a two-letter prefix too.
    auto *linha = gbFiltros->add<web::Panel>(QStringLiteral("pnFiltro") + S(d.Edit).mid(2));
    linha->setLayout(web::Layout::Row);
    // The prefix stays in this name, as in lbledOrigem, which keeps it apart from lblOrigem, the
    // name of the description edit.
    web::Label *legenda = linha->add<web::Label>(QStringLiteral("lbl") + S(d.Edit), S(d.Legenda));
    auto *codigo = linha->add<web::Edit>(S(d.Edit));
    legenda->setFocusControl(codigo);
    if (d.Maiuscula)
        codigo->setCharCase(web::CharCase::Upper);
    // The description reads beside its code; its name is for screen readers only.
    auto *nomeDescricao =
        TPaginaRegistro::RotuloOculto(*linha, QStringLiteral("lblNome") + S(d.Edit).mid(2), S(d.NomeDescricao));
    auto *descricao = linha->add<web::Edit>(S(d.Descricao));
    nomeDescricao->setFocusControl(descricao);
    descricao->setReadOnly(true);
    descricao->setTabStop(false);
    // The search's button is in the Tab order after its code: the keyboard reaches it too.
    web::Button *botao =
        TPaginaRegistro::BotaoBusca(*linha, S(d.Botao), QStringLiteral("Pesquisar ") + S(d.Legenda));
    // Stored before the handlers are connected, since both fetch the entry with at(), which throws
    // for a kind that is not in the map.
    Filtros[Filtro] = {codigo, descricao, botao};
    codigo->exited().connect([this, Filtro] { SaiDoFiltro(Filtro); });
    botao->clicked().connect([this, Filtro] { PesquisaFiltro(Filtro); });
}

// Runs when the code edit is left and again after a search, so typed and picked codes pass through
// the same check and lookup.
void TfrmRelatorioBS::SaiDoFiltro(TFiltroRelBS Filtro)
{
    const TDefinicaoFiltro &d = Definicao(Filtro);
    TControlesFiltro &c = Filtros.at(Filtro);
    // An integer column cannot hold a text that is no number: such a code is not found,
    // without asking the database to convert it.
    bool numero = true;
    // A blank code skips the test and goes on to BuscaDescricao. " 12 " passes because it is
    // trimmed; "12a" fails, and so does a number too large for 64 bits.
    if (d.Inteiro && !c.Codigo->text().trimmed().isEmpty())
        c.Codigo->text().trimmed().toLongLong(&numero);
    if (!numero) {
        // With the code emptied, Codigo returns an empty string and CondicaoCodigo adds no
        // condition for this filter.
        c.Codigo->setText(QString());
        c.Descricao->setText(QString());
        MostraMensagem(S(d.NaoEncontrado), TipoMensagem::Informacao);
        return;
    }
    BuscaDescricao(S(d.Tabela), S(d.Chave), S(d.Nome), *c.Codigo, c.Descricao, S(d.NaoEncontrado));
}

void TfrmRelatorioBS::PesquisaFiltro(TFiltroRelBS Filtro)
{
    const TDefinicaoFiltro &d = Definicao(Filtro);
    TControlesFiltro &c = Filtros.at(Filtro);
    c.Codigo->setFocus();
    if (Filtro != TFiltroRelBS::Doador) {
        PesquisaEdit(S(d.TituloPesquisa), S(d.Tabela), S(d.Chave), S(d.Nome), *c.Codigo);
        // Called directly so that the description follows the code at once. It runs whatever the
        // outcome of the search, as no result is taken from PesquisaEdit.
        SaiDoFiltro(Filtro);
        return;
    }
    web::Form *pesquisa = Tela(QStringLiteral("TfrmPesq_Doador"));
    if (!pesquisa)
        return;
    if (pesquisa->showModal() == web::ModalResult::Ok) {
        // The choice is the current row of the search screen's dataset, read after the modal loop
        // ends. A missing or closed dataset, an absent column or a null code leaves the typed code
        // as it was.
        const auto *escolhido = pesquisa->find<data::ClientDataSet>(QStringLiteral("cdsPesquisa"));
        const data::Field *doador =
            escolhido && escolhido->isActive() ? escolhido->findField(QStringLiteral("CD_DOADOR")) : nullptr;
        if (doador && !doador->isNull()) {
            c.Codigo->setText(doador->asString());
            SaiDoFiltro(Filtro);
        }
    }
    c.Codigo->setFocus();
}

// The items carry no data of their own, so their position is the only link to the columns:
// ColunasDaOrdem must be given the same list in the same order.
web::ComboBox *TfrmRelatorioBS::OrdemImpressao(std::span<const TOrdemImpressao> Ordens)
{
    auto *legenda = gbFiltros->add<web::Label>(QStringLiteral("lblOrdem"), QStringLiteral("Ordem de Impressão"));
    auto *escolha = gbFiltros->add<web::ComboBox>(QStringLiteral("cbOrdem"));
    legenda->setFocusControl(escolha);
    for (const TOrdemImpressao &o : Ordens)
        escolha->addItem(QString::fromUtf8(o.Texto));
    escolha->setItemIndex(0);
    return escolha;
}

QString TfrmRelatorioBS::ColunasDaOrdem(const web::ComboBox &Escolha, std::span<const TOrdemImpressao> Ordens)
{
    // No selection is index -1, which is raised to 0; with three entries, an index of 5 would come
    // down to 2. Ordens must hold at least one entry, or the upper bound falls below the lower
    // one.
    const int ordem = qBound(0, Escolha.itemIndex(), int(Ordens.size()) - 1);
    return QString::fromUtf8(Ordens[size_t(ordem)].Colunas);
}

QString TfrmRelatorioBS::Codigo(TFiltroRelBS Filtro) const
{
    const auto it = Filtros.find(Filtro);
    // Uses find() where the handlers use at(), because a member may ask for a filter it does not
    // show.
    return it == Filtros.end() ? QString() : it->second.Codigo->text().trimmed();
}

void TfrmRelatorioBS::CondicaoCodigo(TFiltroRelBS Filtro, const QString &Coluna, QString &Condicoes,
                                     QVariantMap &Parametros) const
{
    const QString codigo = Codigo(Filtro);
    if (codigo.isEmpty())
        return;
    const QString parametro = S(Definicao(Filtro).Chave);
    // With 7 typed in Origem and Coluna "B.CD_ORIGEM", this adds "(B.CD_ORIGEM = :CD_ORIGEM)" and
    // the parameter CD_ORIGEM gets the text "7", not an integer. Coluna enters the statement as it
    // stands, so it must be a column name written in code; what the user typed travels only as a
    // parameter value.
    Condicoes = AdicionaCondicao(Condicoes, QStringLiteral("(%1 = :%2)").arg(Coluna, parametro));
    Parametros.insert(parametro, codigo);
}

QVariant TfrmRelatorioBS::UnidadeAtual()
{
    const data::ClientDataSet *ua = dm()->cdsUA;
    const data::Field *unidade = ua->isActive() ? ua->findField(QStringLiteral("CD_UNIDADE")) : nullptr;
    return unidade ? unidade->value() : QVariant();
}

QString TfrmRelatorioBS::DataTexto(const QDate &Data)
{
    // In Qt formats MM is the month and mm the minutes. An empty picker's zero date would print as
    // 30/12/1899, so a title has to test TemInicio and TemFim first.
    return Data.toString(QStringLiteral("dd/MM/yyyy"));
}

void TfrmRelatorioBS::UniFormShow()
{
    // Must come before CarregaModelo, which reads the template from these resources.
    RegistraModelosBS();
    repRel->CarregaModelo(m_membro.Modelo);
    const QDate hoje = QDate::currentDate();
    // Shown on 17 March, the period runs from 1 to 17 March; on the first of a month both dates
    // are equal. The clock is read once, so the two dates cannot fall on different days.
    edData1->setDate(QDate(hoje.year(), hoje.month(), 1));
    edData2->setDate(hoje);
    edData1->setFocus();
}

bool TfrmRelatorioBS::LeData(web::DateTimePicker &Picker, QDate &Data, bool &Preenchida)
{
    // Set before the validity test, because an empty picker is accepted and only a filled one can
    // be invalid. When the method returns false, Data keeps its former value.
    Preenchida = !Picker.isEmpty();
    if (Preenchida && !Picker.isValid()) {
        MostraMensagem(QStringLiteral("Data inválida!"), TipoMensagem::Alerta);
        Picker.setFocus();
        return false;
    }
    Data = Preenchida ? Picker.date() : TPeriodoRelBS::DataZero();
    return true;
}

bool TfrmRelatorioBS::PeriodoInformado(const TPeriodoRelBS &Periodo)
{
    // One date is enough here; a member that needs both has to test Ambas().
    if (Periodo.TemInicio || Periodo.TemFim)
        return true;
    MostraMensagem(QStringLiteral("Informe o Período!"), TipoMensagem::Informacao);
    edData1->setFocus();
    return false;
}

void TfrmRelatorioBS::btnImprimirClick()
{
    TPeriodoRelBS periodo;
    // The second picker is not read when the first is invalid, so the user gets one message and
    // the focus stays on the first error.
    if (!LeData(*edData1, periodo.Inicio, periodo.TemInicio) || !LeData(*edData2, periodo.Fim, periodo.TemFim))
        return;
    TConsultaRelBS consulta;
    if (!MontaConsulta(periodo, consulta))
        return;
    // Created only after MontaConsulta succeeds, so the returns above never call
    // FechaComplementos. From here on it runs on an empty result, a normal end or an exception, so
    // an override must cope with CarregaComplementos not having run.
    const auto fecha = qScopeGuard([this] {
        cdsRel->close();
        FechaComplementos();
    });
    dm()->Carrega(*cdsRel, consulta.Sql, consulta.Parametros);
    cdsRel->first();
    if (cdsRel->isEmpty()) {
        MostraMensagem(QStringLiteral("Nada a Imprimir!"), TipoMensagem::Informacao);
        return;
    }
    // Done only when there are rows, and before Imprime so that the member's own pipelines have
    // their data.
    CarregaComplementos(consulta);
    // Assigned on each print, even when empty, so the title of an earlier print does not carry
    // over.
    m_titulo = consulta.Titulo;
    repRel->Imprime(m_membro.NomeImpressao, m_membro.Origem);
}

void TfrmRelatorioBS::btnLayoutClick()
{
    // The manager starts from the built-in template, whatever the last print loaded.
    repRel->RestauraModelo();
    uMM()->AbrirGerenciadorLayout(this, m_membro.Origem, m_membro.TituloLayout, repRel->Relatorio, repRel->Relatorio);
}
