/*
 * Runs the stock screen for blood bags on top of the shared register base: the definition and
 * print model describe the list, the constructor builds the controls, and the overridden hooks
 * load, check and save one bag. The status letter steers it: SituacaoCarregada reads it,
 * MostraSituacaoBolsa turns it into banner, boxes and read-only tags, and PodeAlterar and
 * btnExcluirClick refuse bags outside the stock. Discarding is an edit that waits for the normal
 * save, while cancelling a discard writes at once. Both writes pass through Grava, whose refusals
 * end in a message and a reset. Two flags link the steps: m_desprezo excuses a discard from the
 * origin check, and m_gravou tells btnSalvarClick whether the base save went through.
 */
#include "bloodbank/f_cad_bolsa.h"

#include "bloodbank/f_rastreabilidade_bolsas.h"
#include "bloodbank/u_dm_banco_sangue.h"
#include "reports/u_modelo_lista.h"
#include "bloodbank/u_pesquisa_bolsas.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_filtros.h"
#include "core/data/u_escrita_condicionada.h"
#include "core/registers/u_estados_tela.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "platform/data/error.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_bolsa.h"

#include <QDate>

namespace {

// Also serves as the parameter name of the requisition query in btnCancelarDesprezoClick, where
// the SQL spells out :CD_BOLSA, so the text here and the one in that query have to stay the same.
const QString Codigo = QStringLiteral("CD_BOLSA");
const QString ColunaSituacaoBolsa = QStringLiteral("FLG_STATUS");

// Called from the constructor's initializer list, before the form has a body, so the data module
// must already exist and hold cdsBolsa. The record being edited therefore lives in the data
// module's dataset, while the list has its own cdsLista.
TDefinicaoCadastro DefinicaoBolsas()
{
    return {.Nome = QStringLiteral("frmBolsas"),
            .Legenda = QStringLiteral(".: Gestão de Bolsas"),
            .TituloEdicao = QStringLiteral("Detalhes do Estoque de Bolsas"),
            .Classe = &TBs_bolsa::Class(),
            .Edicao = dmBS()->cdsBolsa,
            .Chave = Codigo,
            // The code is what the list is searched by.
            .ColunaPesquisa = Codigo,
            .Opcao = QStringLiteral("Bs_Entrada_Bolsa"),
            .NomePesquisa = QStringLiteral("edCodigoBolsa"),
            .RotuloPesquisa = QStringLiteral("Código da Bolsa"),
            .LinhasPorPagina = 12,
            .NomeImpressao = QStringLiteral("Bolsas"),
            .InclusaoRapida = false,
            .Colunas = {{Codigo, QStringLiteral("Código"), 100},
                        {QStringLiteral("DE_ABORH"), QStringLiteral("ABO Rh"), 90},
                        {QStringLiteral("VOLUME"), QStringLiteral("Volume"), 60},
                        {QStringLiteral("CD_TIPO_COMPONENTE"), QStringLiteral("Componente"), 80},
                        {QStringLiteral("DT_ENTRADA"), QStringLiteral("Entrada"), 75},
                        {QStringLiteral("DT_VALIDADE"), QStringLiteral("Validade"), 75},
                        {ColunaSituacaoBolsa, QStringLiteral("Situação"), 60},
                        {QStringLiteral("DE_ORIGEM"), QStringLiteral("Origem"), 140},
                        {QStringLiteral("INICIAIS_DOADOR"), QStringLiteral("Iniciais"), 60}}};
}

// Column entries run caption, field, width, alignment, format. The fields are the grid's nine in
// another order, so a column dropped from the list query has to go from both places.
TModeloLista ModeloBolsas()
{
    const QString data = QStringLiteral("dd/mm/yyyy");
    return {QStringLiteral("Relação de Bolsas"),
            {{QStringLiteral("Código da Bolsa"), Codigo, 30},
             {QStringLiteral("ABO RH"), QStringLiteral("DE_ABORH"), 24},
             {QStringLiteral("Componente"), QStringLiteral("CD_TIPO_COMPONENTE"), 22},
             {QStringLiteral("Volume"), QStringLiteral("VOLUME"), 15, report::Align::Right},
             {QStringLiteral("Dt. Entrada"), QStringLiteral("DT_ENTRADA"), 20, report::Align::Center, data},
             {QStringLiteral("Dt. Validade"), QStringLiteral("DT_VALIDADE"), 21, report::Align::Center, data},
             {QStringLiteral("Origem"), QStringLiteral("DE_ORIGEM"), 38},
             {QStringLiteral("Iniciais"), QStringLiteral("INICIAIS_DOADOR"), 16},
             {QStringLiteral("Status"), ColunaSituacaoBolsa, 12, report::Align::Center}},
            TCabecalhoLista::Unidade};
}

// "Situação" by index; the status letters each one searches ("Todos": none).
const char *const SituacoesBolsa[][2] = {
    {"Todos", ""},
    {"[E] - Em Estoque", "E"},
    {"[R] - Reservada", "R"},
    {"[I] - Instalada", "I"},
    {"[D] - Desprezada", "D"},
    {"Em Estoque + Reservadas", "ER"},
};
// An index into SituacoesBolsa, not a status value: it points at the "[E]" row. Inserting a row
// above that one without changing this number would silently make the screen open on another
// filter.
constexpr int SituacaoEmEstoque = 1;

// One row of the status banner: the letter that selects it, the panel colour and the message. The
// texts are string literals held by pointer, so nothing here is owned or freed.
struct TFaixa {
    const char *situacao;
    QColor cor;
    const char *texto;
};

// Whether the bag may still be changed or discarded here: in stock, or with no status.
bool EmEstoqueOuSemSituacao(const QString &situacao)
{
    // A blank status counts as in stock, so a bag saved without one can still be corrected. The
    // comparison is exact, which is why callers pass the trimmed result of SituacaoCarregada: "E "
    // would fail here.
    return situacao.isEmpty() || situacao == u"E";
}

} // namespace

// The base constructor runs first and supplies the search box, button panel and record panel that
// are extended here. The order inside matters too: the inputs have to exist before AjustaEntradas
// dereferences them, and the clicks are connected last.
TfrmBolsas::TfrmBolsas() : TfrmCadastroBase(DefinicaoBolsas())
{
    // ---- list page: the search by code (as typed), blood type, component and status ----
    edPesquisa->setCharCase(web::CharCase::Normal);
    const auto combo = [this](const char *nome, const QString &rotulo) {
        return Filtro<web::ComboBox>(QLatin1String(nome), rotulo);
    };
    cbAborh = combo("cbAborh", QStringLiteral("ABO Rh"));
    cbComponente = combo("cbComponente", QStringLiteral("Componente"));
    cbStatus = combo("cbStatus", QStringLiteral("Situação"));
    QStringList situacoes;
    // The items go in with the table's own order, so the combo's index is also the table's row.
    // CarregaLista relies on that when it turns the chosen index into status letters.
    for (const auto &s : SituacoesBolsa)
        situacoes << QString::fromUtf8(s[0]);
    cbStatus->setItems(situacoes);
    cbStatus->setItemIndex(SituacaoEmEstoque);

    // The inherited delete button is only renamed; what makes it a discard is the override of
    // btnExcluirClick.
    btnExcluir->setText(QStringLiteral("Desprezar"));
    btnCancelarDesprezo =
        Botao(*pnBotoes, QStringLiteral("btnCancelarDesprezo"), QStringLiteral("Cancelar Desprezo"), 6, 4);
    btnRastreabilidade = Botao(*pnBotoes, QStringLiteral("btnRastreabilidade"), QStringLiteral("Rastrear"), 4, 5);

    // ---- record page ----
    pnStatus = pnCadastro->add<TUniVelantriPanel>(QStringLiteral("pnStatus"));
    lblStatusBolsa = pnStatus->add<web::Label>(QStringLiteral("lblStatusBolsa"));
    lblStatusBolsa->addStyleClass(QStringLiteral("bs-negrito"));
    // Hidden until MostraSituacaoBolsa finds a status that has a banner.
    pnStatus->setVisible(false);

    web::Panel *bolsa = Pagina().Linha(*pnCadastro, "pnBolsa");
    dbeCD_BOLSA = Pagina().Campo(*bolsa, "CD_BOLSA", QStringLiteral("Código da Bolsa"));
    auto *lblFLG_STATUS = bolsa->add<web::Label>(QStringLiteral("lblFLG_STATUS"), QStringLiteral("Status da Bolsa"));
    dbrFLG_STATUS =
        bolsa->add<TUniVelantriDBComboBox>(QStringLiteral("dbrFLG_STATUS"), dsCadastro, ColunaSituacaoBolsa);
    // Pairs of shown text and stored letter. The wording is separate from the search filter's, so
    // "I" reads "Instalada/Utilizada" here and "[I] - Instalada" in the list filter; a new status
    // letter needs an entry in both, and in the banner table if it should be announced.
    for (const auto &[texto, letra] : {std::pair{"Em Estoque", "E"}, std::pair{"Reservada", "R"},
                                       std::pair{"Instalada/Utilizada", "I"}, std::pair{"Desprezada", "D"}})
        dbrFLG_STATUS->AddItems(QString::fromUtf8(texto), QString::fromLatin1(letra));
    lblFLG_STATUS->setFocusControl(dbrFLG_STATUS);
    // The status is displayed, not typed: it moves through btnExcluirClick and
    // btnCancelarDesprezoClick. AjustaEntradas leaves this control out of both its groups, so the
    // tag set here stays.
    dbrFLG_STATUS->setTag(TagControle::SomenteLeitura);

    // Each code on a row of its own, its description beside it, read whole.
    web::Panel *origem = Pagina().Linha(*pnCadastro, "pnOrigem");
    dbeCD_ORIGEM = Pagina().Campo(*origem, "CD_ORIGEM", QStringLiteral("Origem"));
    btnBusca_Origem = Pagina().BotaoBusca(*origem, "btnBusca_Origem", QStringLiteral("Pesquisar locais de origem"));
    dbeDE_ORIGEM = Pagina().Descricao(*origem, "DE_ORIGEM", QStringLiteral("Local de Origem"));

    web::Panel *tipo = Pagina().Linha(*pnCadastro, "pnTipo");
    dbeCD_ABORH = Pagina().Campo(*tipo, "CD_ABORH", QStringLiteral("ABO Rh"));
    btnBusca_ABO = Pagina().BotaoBusca(*tipo, "btnBusca_ABO", QStringLiteral("Pesquisar tipos sanguíneos"));
    dbeDE_ABORH = Pagina().Descricao(*tipo, "DE_ABORH", QStringLiteral("Tipo Sanguíneo"));
    web::Panel *componente = Pagina().Linha(*pnCadastro, "pnComponente");
    dbeCD_TIPO_COMPONENTE = Pagina().Campo(*componente, "CD_TIPO_COMPONENTE", QStringLiteral("Componente"));
    btnBusca_Componente =
        Pagina().BotaoBusca(*componente, "btnBusca_Componente", QStringLiteral("Pesquisar componentes"));
    dbeDE_TIPO_COMPONENTE =
        Pagina().Descricao(*componente, "DE_TIPO_COMPONENTE", QStringLiteral("Descrição do Componente"));

    web::Panel *doador = Pagina().Linha(*pnCadastro, "pnDoador");
    dbeVOLUME = Pagina().Campo(*doador, "VOLUME", QStringLiteral("Volume (ml)"));
    dbeINICIAIS_DOADOR = Pagina().Campo(*doador, "INICIAIS_DOADOR", QStringLiteral("Iniciais"));
    dbeFENOTIPO = Pagina().Campo(*doador, "FENOTIPO", QStringLiteral("Fenótipo"));

    web::Panel *datas = Pagina().Linha(*pnCadastro, "pnDatas");
    dbeDT_ENTRADA = Pagina().Data(*datas, "DT_ENTRADA", QStringLiteral("Data Entrada"));
    dbeDT_COLETA = Pagina().Data(*datas, "DT_COLETA", QStringLiteral("Data Coleta"));
    dbeHR_COLETA = Pagina().Hora(*datas, "HR_COLETA", QStringLiteral("Hora Coleta"));
    dbeDT_VALIDADE = Pagina().Data(*datas, "DT_VALIDADE", QStringLiteral("Data Validade"));

    gbInstalacao = pnCadastro->add<web::GroupBox>(QStringLiteral("gbInstalacao"));
    gbInstalacao->setText(QStringLiteral("Data/Hora da Instalação"));
    gbInstalacao->setLayout(web::Layout::Row);
    dbeDT_INSTALACAO = Pagina().Data(*gbInstalacao, "DT_INSTALACAO", QStringLiteral("Data"));
    dbeHR_INSTALACAO = Pagina().Hora(*gbInstalacao, "HR_INSTALACAO", QStringLiteral("Hora"));
    // Installation data belongs to the requisition side, so both inputs are locked once here and,
    // like the status combo, are not in the groups that AjustaEntradas switches.
    dbeDT_INSTALACAO->setTag(TagControle::SomenteLeitura);
    dbeHR_INSTALACAO->setTag(TagControle::SomenteLeitura);
    gbInstalacao->setVisible(false);

    gbExclusao = pnCadastro->add<web::GroupBox>(QStringLiteral("gbExclusao"));
    gbExclusao->setText(QStringLiteral("Exclusão"));
    dbeDT_EXCLUSAO = Pagina().Data(*gbExclusao, "DT_EXCLUSAO", QStringLiteral("Data da Exclusão"));
    web::Panel *tipoExclusao = Pagina().Linha(*gbExclusao, "pnTipoExclusao");
    dbeCD_TIPO_EXCLUSAO = Pagina().Campo(*tipoExclusao, "CD_TIPO_EXCLUSAO", QStringLiteral("Tipo de Exclusão"));
    btnBusca_Tipo_Exclusao =
        Pagina().BotaoBusca(*tipoExclusao, "btnBusca_Tipo_Exclusao", QStringLiteral("Pesquisar tipos de exclusão"));
    dbeDE_TIPO_EXCLUSAO = Pagina().Descricao(*tipoExclusao, "DE_TIPO_EXCLUSAO", QStringLiteral("Descrição do Tipo"));
    web::Panel *motivo = Pagina().Linha(*gbExclusao, "pnMotivoExclusao");
    dbeCD_MOTIVO_EXCLUSAO = Pagina().Campo(*motivo, "CD_MOTIVO_EXCLUSAO", QStringLiteral("Motivo de Exclusão"));
    btnBusca_Motivo_Exclusao =
        Pagina().BotaoBusca(*motivo, "btnBusca_Motivo_Exclusao", QStringLiteral("Pesquisar motivos"));
    dbeDE_MOTIVO_EXCLUSAO = Pagina().Descricao(*motivo, "DE_MOTIVO_EXCLUSAO", QStringLiteral("Descrição do Motivo"));
    gbExclusao->setVisible(false);

    dbeChave = dbeCD_BOLSA;
    repLista.setLayout(ModeloLista(ModeloBolsas()));
    // Gives the inputs their starting tags, with the exclusion fields locked, before a bag has
    // been shown. It can't move up: it touches inputs of both groups, and those are created as
    // late as the exclusion box.
    AjustaEntradas(false);

    btnCancelarDesprezo->clicked().connect([this] { btnCancelarDesprezoClick(); });
    btnRastreabilidade->clicked().connect([this] { btnRastreabilidadeClick(); });
    btnBusca_Origem->clicked().connect([this] { btnBusca_OrigemClick(); });
    btnBusca_ABO->clicked().connect([this] { btnBusca_ABOClick(); });
    btnBusca_Componente->clicked().connect([this] { btnBusca_ComponenteClick(); });
    btnBusca_Tipo_Exclusao->clicked().connect([this] { btnBusca_Tipo_ExclusaoClick(); });
    btnBusca_Motivo_Exclusao->clicked().connect([this] { btnBusca_Motivo_ExclusaoClick(); });
}

// ---- showing and searching ----

void TfrmBolsas::PreparaTela()
{
    // Reads the codes from their tables again on each run, so new blood types and components reach
    // the filters, and then sets the status filter back to in stock, dropping whatever the user
    // had chosen.
    PreencheComboCodigos(*cbAborh, QStringLiteral("SELECT CD_ABORH FROM BS_ABORH "));
    PreencheComboCodigos(
        *cbComponente, QStringLiteral("SELECT CD_TIPO_COMPONENTE FROM BS_TIPO_COMPONENTE ORDER BY CD_TIPO_COMPONENTE"));
    cbStatus->setItemIndex(SituacaoEmEstoque);
}

// Builds the query from the three filter sources: FiltroBolsas turns component, typed code and
// blood type into a condition and fills parametros, then the status condition is added and the
// result is appended to the table's base SELECT.
void TfrmBolsas::CarregaLista(const QString &Texto)
{
    data::Params parametros;
    QString filtro = FiltroBolsas(CodigoEscolhido(*cbComponente), Texto, CodigoEscolhido(*cbAborh), parametros);
    const int situacao = cbStatus->itemIndex();
    if (situacao > 0 && situacao < int(std::size(SituacoesBolsa)))
        filtro = AdicionaCondicao(filtro, CondicaoSituacao(QString::fromLatin1(SituacoesBolsa[situacao][1])));
    // The index keeps the list in code order whatever order the query returns.
    cdsLista->setIndexFieldNames(Codigo);
    dm()->Carrega(*cdsLista, TBs_bolsa::Class().Get_SQL(TipoSQL::Base) + filtro, ValoresDosParametros(parametros));
}

// The base load comes first because the required mark belongs to the field as loaded; set before
// it, the mark could be lost with the reload.
void TfrmBolsas::CarregaRegistro()
{
    TfrmCadastroBase::CarregaRegistro();
    ExigeCodigo();
}

void TfrmBolsas::MostraRegistro()
{
    // A discard begun on another bag must not carry over: with the flag still up, ConfereRegistro
    // would accept this bag without an origin.
    m_desprezo = false;
    MostraSituacaoBolsa(QStringLiteral("N"));
}

void TfrmBolsas::ExigeCodigo()
{
    // The loaded fields carry no column rules; the bag's table rule makes the code
    // required, so a post without it is refused. (The rest of the rule, the size, cannot
    // change on an open dataset and is the column's own.)
    Edicao().fieldByName(Codigo)->setRequired(true);
}

// Reads the dataset's current value, so after btnExcluirClick has put "D" in the edit buffer this
// returns "D" although nothing is saved yet. A closed or empty dataset gives the same empty text
// as a blank status, which EmEstoqueOuSemSituacao accepts, so a caller that needs a real bag
// checks for rows first.
QString TfrmBolsas::SituacaoCarregada() const
{
    const data::ClientDataSet &bolsa = Edicao();
    if (!bolsa.isActive() || bolsa.isEmpty())
        return {};
    return bolsa.fieldByName(ColunaSituacaoBolsa)->asString().trimmed();
}

// Swaps the two groups of inputs: in normal mode the bag's data is open and the exclusion data
// locked, in a discard the reverse. This changes tags alone; MostraSituacaoBolsa runs the screen
// state functions afterwards so that the controls follow them.
void TfrmBolsas::AjustaEntradas(bool Exclusao)
{
    // Read-only by Tag, so the states keep them so (1: read-only, 0: typed while editing).
    for (web::Control *c : std::initializer_list<web::Control *>{
             dbeCD_BOLSA, dbeCD_ABORH, dbeCD_ORIGEM, dbeCD_TIPO_COMPONENTE, dbeVOLUME, dbeINICIAIS_DOADOR, dbeFENOTIPO,
             dbeDT_ENTRADA, dbeDT_COLETA, dbeHR_COLETA, dbeDT_VALIDADE})
        c->setTag(Exclusao ? TagControle::SomenteLeitura : TagControle::Nenhuma);
    for (web::Control *c :
         std::initializer_list<web::Control *>{dbeDT_EXCLUSAO, dbeCD_TIPO_EXCLUSAO, dbeCD_MOTIVO_EXCLUSAO})
        c->setTag(Exclusao ? TagControle::Nenhuma : TagControle::SomenteLeitura);
    // The two search buttons carry no tag here, so they are hidden outside a discard; otherwise
    // they would offer to fill fields that are locked.
    btnBusca_Tipo_Exclusao->setVisible(Exclusao);
    btnBusca_Motivo_Exclusao->setVisible(Exclusao);
}

// Puts the record page in line with the mode, the dataset's state and the bag's status, in that
// order. It reads the status from the dataset, so a caller that changes the status does so before
// calling.
void TfrmBolsas::MostraSituacaoBolsa(const QString &Modo)
{
    const bool exclusao = Modo == u"E";
    AjustaEntradas(exclusao);
    // The tags are already set at this point, so whichever state function runs sees the new
    // read-only choice. Insert counts as editing just as Edit does.
    const data::DataSetState estado = Edicao().state();
    if (estado == data::DataSetState::Edit || estado == data::DataSetState::Insert)
        ModoEdicao(this);
    else
        ModoVisualizacao(this);

    // "E" and a blank status have no row, so a bag in stock shows no banner. The table is static
    // because its rows are the same for each session.
    static const TFaixa faixas[] = {
        {"I", QColor(0x00, 0x80, 0x00), "Bolsa Instalada! Não será permitido alterá-la."},
        {"R", QColor(0x00, 0x00, 0xFF), "Bolsa Reservada! Não será permitido alterá-la."},
        {"D", QColor(0xFF, 0x00, 0x00), "Bolsa Desprezada! Não será permitido alterá-la."},
    };
    const QString situacao = SituacaoCarregada();
    const TFaixa *faixa = nullptr;
    for (const TFaixa &f : faixas)
        if (situacao == QLatin1String(f.situacao))
            faixa = &f;
    const bool desprezada = situacao == u"D";
    // A "D" bag can be here for two reasons. In mode "E" the discard is being entered, and the
    // purple heading invites its details; in mode "N" it was discarded before, and the red row
    // says it can't be changed.
    if (desprezada && exclusao) {
        pnStatus->setColor(QColor(0x80, 0x00, 0x80));
        lblStatusBolsa->setText(QStringLiteral("Detalhes do Desprezo."));
    } else if (faixa) {
        pnStatus->setColor(faixa->cor);
        lblStatusBolsa->setText(QString::fromUtf8(faixa->texto));
    }
    // Covers the purple case too, since "D" matches a row of the table in either mode.
    pnStatus->setVisible(faixa != nullptr);
    gbInstalacao->setVisible(situacao == u"I");
    // Follows the status rather than the mode, so the exclusion box opens as soon as the discard
    // sets "D" and is also there when an old discard is viewed.
    gbExclusao->setVisible(desprezada);
}

// ---- insert, change, discard, save ----

void TfrmBolsas::NovoRegistro()
{
    // A new bag starts outside discard mode and with the code required again, as CarregaRegistro
    // does for a loaded one.
    m_desprezo = false;
    ExigeCodigo();
    MostraSituacaoBolsa(QStringLiteral("N"));
}

bool TfrmBolsas::PodeAlterar()
{
    // "R", "I" and "D" are refused with a message; "E" and blank go on to the edit.
    if (EmEstoqueOuSemSituacao(SituacaoCarregada()))
        return true;
    Mensagem(QStringLiteral("Esta bolsa não pode ser alterada devido à sua Situação atual!"), TipoMensagem::Informacao);
    return false;
}

void TfrmBolsas::PreparaAlteracao()
{
    // Ends a discard mode left from before, and the input enabled below is the one btnExcluirClick
    // disables; without that the code would stay closed to correction after a discard.
    m_desprezo = false;
    // A code typed wrong may be corrected: the row is found by the code it was loaded with.
    dbeCD_BOLSA->setEnabled(true);
    dbeCD_BOLSA->setFocus();
}

// Prepares a discard without writing it: the bag is put in edit, marked "D" with today's date, and
// shown on the record page in mode "E" for type and reason. The database is reached when the user
// saves through btnSalvarClick.
void TfrmBolsas::btnExcluirClick()
{
    // Has to come before the status test, because an empty dataset reads as a blank status and
    // would pass as a bag in stock.
    if (!TemLinhas(Edicao())) {
        Mensagem(QStringLiteral("Nenhum registro foi selecionado!"), TipoMensagem::Informacao);
        return;
    }
    if (!EmEstoqueOuSemSituacao(SituacaoCarregada())) {
        Mensagem(QStringLiteral("Esta bolsa não pode ser excluída devido à sua Situação atual!"),
                 TipoMensagem::Informacao);
        return;
    }
    ComAlerta(QStringLiteral("Impossível excluir este registro!"), [this] {
        const QString pergunta =
            QStringLiteral("Deseja excluir/desprezar a bolsa ") + Edicao().fieldByName(Codigo)->asString() + " ?";
        // 6 is the answer that goes ahead; with another one the bag isn't even put in edit.
        if (Confirmacao(pergunta) != 6)
            return;
        // Nothing is deleted: the bag stays, discarded, with the date of today.
        Edicao().edit();
        Edicao().fieldByName(ColunaSituacaoBolsa)->setValue(QStringLiteral("D"));
        Edicao().fieldByName(QStringLiteral("DT_EXCLUSAO"))->setValue(QDate::currentDate());
        // Lets the save pass ConfereRegistro without an origin, and stays up until the save
        // succeeds or another record is shown, added or changed.
        m_desprezo = true;
        ModoEdicao(this);
        pnNavegar->setVisible(false);
        pgcPrincipal->setActivePage(tsCadastro);
        // Called after the status and the edit state are set, since it reads both: "D" in mode "E"
        // brings up the exclusion box and unlocks its inputs.
        MostraSituacaoBolsa(QStringLiteral("E"));
        // Placed after MostraSituacaoBolsa, which runs ModoEdicao over the form again, so that
        // this is the last word on the code input.
        dbeCD_BOLSA->setEnabled(false);
        // The date already holds today, so the user can accept it or correct it before going on to
        // type and reason.
        dbeDT_EXCLUSAO->setFocus();
    });
}

// Checks the origin alone; a missing code is left to the required mark set by ExigeCodigo. A
// discard is let through even with a blank origin, because the origin input is locked then and the
// user could not fill it.
bool TfrmBolsas::ConfereRegistro()
{
    // A discard leaves the bag's own data as it was loaded (its inputs are read-only).
    if (m_desprezo || !Edicao().fieldByName(QStringLiteral("CD_ORIGEM"))->asString().trimmed().isEmpty())
        return true;
    Mensagem(QStringLiteral("Informe o local de origem da bolsa!"), TipoMensagem::Alerta);
    dbeCD_ORIGEM->setFocus();
    return false;
}

// Wraps the base save, which reports its success through AposGravar rather than a return value,
// and then brings the record page back in line with the list.
void TfrmBolsas::btnSalvarClick()
{
    // Lowered before the base call because AposGravar can just raise it. A true left from an
    // earlier save would make a refused one look done, and the reload below would drop the user's
    // input.
    m_gravou = false;
    TfrmCadastroBase::btnSalvarClick();
    if (!m_gravou)
        return; // refused, or the bag was changed meanwhile: told, and reloaded
    // Saved: the record page shows the list's bag as it is now (a discarded bag leaves a
    // list of bags in stock).
    m_desprezo = false;
    if (TemLinhas(*cdsLista)) {
        CarregaRegistro();
        MostraRegistro();
    } else {
        // With no bag left in the list there is nothing to load, so the page is just taken out of
        // discard mode. This happens when the list showed a single bag in stock and that bag was
        // discarded.
        MostraSituacaoBolsa(QStringLiteral("N"));
    }
}

void TfrmBolsas::AposGravar()
{
    // Read by btnSalvarClick once the base save returns; without this line each save would be
    // taken for a refused one.
    m_gravou = true;
}

// Applies the pending updates and returns the number of errors, 0 meaning saved. The messages are
// given here, so callers such as btnCancelarDesprezoClick need only react to the count.
int TfrmBolsas::Grava(const TListaDataSets &Datasets)
{
    TFalhasGravacao falhas;
    int erros = 0;
    {
        // Lives in its own block, so it is gone as soon as the updates have been applied. The
        // messages and the reset further down then run without the status condition in force.
        TEscritaCondicionada escrita(*dmBS()->Bolsa.dsp, ColunaSituacaoBolsa);
        erros = AplicaAtualizacoes(Datasets, falhas);
    }
    // A code in the result means that bag no longer had the status it was loaded with, and the
    // user gets that explanation instead of the general failure list, not both.
    if (const QString alterada = TEscritaCondicionada::Alterada(falhas, Codigo); !alterada.isEmpty())
        BolsaAlteradaPorOutro(alterada);
    else
        MostraFalhas(falhas);
    return erros;
}

// Used by Grava for a refused write and by btnCancelarDesprezoClick when its own reload shows
// another status. The message comes first, so the user knows why the input disappears.
void TfrmBolsas::BolsaAlteradaPorOutro(const QString &Bolsa)
{
    Mensagem(QStringLiteral("A bolsa %1 foi alterada por outro usuário. Consulte-a novamente.").arg(Bolsa),
             TipoMensagem::Alerta);
    // What was typed over a bag that is no longer what the user saw is dropped.
    btnCancelarClick();
}

// ---- cancel of a discard ----

void TfrmBolsas::btnCancelarDesprezoClick()
{
    // Works from the list's current row, unlike btnExcluirClick, which looks at the record
    // dataset.
    if (!TemLinhas(*cdsLista))
        return;
    // A first test on the row as the list last read it, which spares a query and a question for
    // bags that were not discarded. It may be out of date, so the status is tested again after the
    // reload below.
    if (cdsLista->fieldByName(ColunaSituacaoBolsa)->asString().trimmed() != u"D") {
        Mensagem(QStringLiteral("Esta Bolsa não foi Desprezada/Excluída!"), TipoMensagem::Informacao);
        return;
    }
    const QString bolsa = cdsLista->fieldByName(Codigo)->asString();
    // A discard made by a requisition line, of any unit, is undone in that requisition.
    const QVariantMap linha = dm()->LeValores(QStringLiteral("SELECT FIRST 1 CD_REQUISICAO FROM BS_REQ_BOLSA "
                                                             "WHERE CD_BOLSA = :CD_BOLSA AND FLG_STATUS_BOLSA = 'D'"),
                                              {{Codigo, bolsa}});
    // An empty map means no requisition line discarded this bag, and the cancel may go on. One
    // matching line is enough to stop it, and the message names the requisition it came from.
    if (!linha.isEmpty()) {
        Mensagem(QStringLiteral("Este Desprezo não pode ser cancelado por aqui, porque esta Bolsa está relacionada a "
                                "uma Requisição!\nSe você quiser cancelar esse desprezo, altere a requisição Nº ") +
                     linha.value(QStringLiteral("CD_REQUISICAO")).toString() +
                     QStringLiteral(" e faça o cancelamento por lá."),
                 TipoMensagem::Informacao);
        return;
    }
    if (Confirmacao(QStringLiteral("Confirma cancelamento do Desprezo desta Bolsa? Se você cancelar a bolsa voltará "
                                   "para o estoque.")) != 6)
        return;
    try {
        // The question may have stayed open for a while, so the bag is read again. If another
        // session has already put it back to "E", the test below ends here with the changed-bag
        // message instead of writing.
        CarregaRegistro();
        if (SituacaoCarregada() != u"D") {
            BolsaAlteradaPorOutro(bolsa);
            return;
        }
        data::ClientDataSet &b = Edicao();
        b.edit();
        b.fieldByName(ColunaSituacaoBolsa)->setValue(QStringLiteral("E"));
        // Cleared in the same post as the status, so the bag doesn't return to stock still
        // carrying the date, type and reason of a discard that no longer holds.
        for (const char *coluna : {"DT_EXCLUSAO", "CD_TIPO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO"})
            b.fieldByName(QLatin1String(coluna))->clear();
        b.post();
        // Goes straight to Grava, past btnSalvarClick and ConfereRegistro: the user typed nothing,
        // so there is no input to check.
        if (Grava({&Edicao()}) != 0) {
            // Refused: the bag as the database holds it.
            if (b.state() == data::DataSetState::Edit)
                b.cancel();
            CarregaRegistro();
            MostraRegistro();
            return;
        }
        btnPesquisaClick();
        if (TemLinhas(*cdsLista))
            cdsLista->locate(Codigo, bolsa);
    } catch (const web::Abort &) {
        // An abort goes on to the caller as it is, without the error message given to other
        // exceptions.
        throw;
    } catch (const std::exception &e) {
        Mensagem(QStringLiteral("Não foi possível cancelar o desprezo da bolsa!\n\nErro: ") + data::messageOf(e),
                 TipoMensagem::Erro);
    }
}

// ---- traceability and code searches ----

void TfrmBolsas::btnRastreabilidadeClick()
{
    if (!TemLinhas(*cdsLista))
        return;
    TfrmRastreabilidade *rastreio = frmRastreabilidade();
    // Handed over before showModal, which blocks until the traceability screen closes.
    rastreio->vBolsa = cdsLista->fieldByName(Codigo)->asString();
    rastreio->showModal();
}

// The searches below share one shape: focus on the code input, then a lookup given title, table,
// code column, description column, the bag's own field and the name of a register form.
void TfrmBolsas::btnBusca_OrigemClick()
{
    dbeCD_ORIGEM->setFocus();
    PesquisaCampo(QStringLiteral("Locais de Origem das Bolsas"), QStringLiteral("BS_ORIGEM"),
                  QStringLiteral("CD_ORIGEM"), QStringLiteral("DE_ORIGEM"),
                  *Edicao().fieldByName(QStringLiteral("CD_ORIGEM")), QStringLiteral("TfrmOrigem_Bolsa"));
}

// Uses the simple lookup, which takes no register form name, unlike the other four.
void TfrmBolsas::btnBusca_ABOClick()
{
    dbeCD_ABORH->setFocus();
    PesquisaCampoSimples(QStringLiteral("Tipos Sanguíneos"), QStringLiteral("BS_ABORH"), QStringLiteral("CD_ABORH"),
                         QStringLiteral("DE_ABORH"), *Edicao().fieldByName(QStringLiteral("CD_ABORH")));
}

void TfrmBolsas::btnBusca_ComponenteClick()
{
    dbeCD_TIPO_COMPONENTE->setFocus();
    PesquisaCampo(QStringLiteral("Tipos de Componentes"), QStringLiteral("BS_TIPO_COMPONENTE"),
                  QStringLiteral("CD_TIPO_COMPONENTE"), QStringLiteral("DE_TIPO_COMPONENTE"),
                  *Edicao().fieldByName(QStringLiteral("CD_TIPO_COMPONENTE")), QStringLiteral("TfrmTipo_Componente"));
}

// Reachable while a discard is being entered, since AjustaEntradas hides this button and the
// reason's otherwise.
void TfrmBolsas::btnBusca_Tipo_ExclusaoClick()
{
    dbeCD_TIPO_EXCLUSAO->setFocus();
    PesquisaCampo(QStringLiteral("Tipos de Exclusão"), QStringLiteral("BS_TIPO_EXCLUSAO"),
                  QStringLiteral("CD_TIPO_EXCLUSAO"), QStringLiteral("DE_TIPO_EXCLUSAO"),
                  *Edicao().fieldByName(QStringLiteral("CD_TIPO_EXCLUSAO")), QStringLiteral("TfrmTipo_Exclusao"));
}

void TfrmBolsas::btnBusca_Motivo_ExclusaoClick()
{
    dbeCD_MOTIVO_EXCLUSAO->setFocus();
    PesquisaCampo(QStringLiteral("Motivos de Exclusão"), QStringLiteral("BS_MOTIVO_EXCLUSAO"),
                  QStringLiteral("CD_MOTIVO_EXCLUSAO"), QStringLiteral("DE_MOTIVO_EXCLUSAO"),
                  *Edicao().fieldByName(QStringLiteral("CD_MOTIVO_EXCLUSAO")), QStringLiteral("TfrmMotivo_Exclusao"));
}

// Returns null when no session is current, so code that may run outside one has to test the
// result.
TfrmBolsas *frmBolsas()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmBolsas>() : nullptr;
}
