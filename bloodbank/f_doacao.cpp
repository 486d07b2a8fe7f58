/*
 * Runs the control of donations of the current health unit: search, insert, change, and a separate
 * page that confirms or prevents a scheduled donation. The record page and the confirm page edit
 * the same dataset, so only one of them is in use at a time. A search fills cdsLista,
 * CarregaRegistro loads the chosen row into Edicao(), and a save passes through ConfereRegistro
 * and Grava. AposGravar then leaves a mark in m_gravou that the button's second handler reads to
 * leave the confirm page. The tag decides how the screen starts, 10 for confirming and 20 for
 * inserting, and above 0 it closes after one save or cancel.
 */
#include "bloodbank/f_doacao.h"

#include "core/data/u_escrita_condicionada.h"

#include "bloodbank/f_pesquisa_doador.h"
#include "bloodbank/u_dm_banco_sangue.h"
#include "reports/u_modelo_lista.h"
#include "bloodbank/u_situacao_doacao.h"
#include "core/shell/UniVelantriDBComboBox.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_entrada_recusada.h"
#include "core/registers/u_estados_tela.h"
#include "core/routines/u_mensagens.h"
#include "platform/data/deltadataset.h"
#include "platform/data/error.h"
#include "platform/data/provider.h"
#include "platform/web/session.h"
#include "tables/u_classe_bs_doacao.h"

#include <array>

namespace {

const QString ColunaSituacaoDoacao = QStringLiteral("FLG_SITUACAO");
const QString ParametroNome = QStringLiteral("NOME"); // the search's parameter of the donor's name
const QString Proxima = QStringLiteral("DT_PROXIMA");
const QString DataDoacao = QStringLiteral("DT_DOACAO");
// Qt's pattern, where MM is the month and mm would be minutes; the report in ModeloDoacoes takes
// its own "dd/mm/yyyy". The forecast label is written and read back with this one, so both sides
// must keep sharing it.
const QString FormatoData = QStringLiteral("dd/MM/yyyy");

// cbStatus in order, with the letter each item searches ("Todas": none).
struct TFiltroSituacao {
    const char *item;
    const char *letra;
};
// The items of cbStatus and the letter CarregaLista searches both come from this table by index,
// so a new situation is added here once. "Todas" must stay first, since index 0 adds no condition.
const TFiltroSituacao FiltrosSituacao[] = {
    {"Todas", ""}, {"Agendadas", "A"}, {"Confirmadas", "C"}, {"Impedidas", "I"}, {"Não Compareceu", "N"}};

TDefinicaoCadastro DefinicaoDoacoes()
{
    // Tag 10 opens the confirm page on this screen, while the reference registers use it for a
    // quick insert, hence InclusaoRapida is off.
    return {.Nome = QStringLiteral("frmDoacoes"),
            .Legenda = QStringLiteral(".: Controle de Doações"),
            .TituloEdicao = QStringLiteral("Detalhes da Doação"),
            .Classe = &TBs_doacao::Class(),
            .Edicao = dmBS()->cdsDoacao,
            .Chave = QStringLiteral("CD_DOACAO"),
            // The number is what a save searches and locates, and what the delete names.
            .ColunaPesquisa = QStringLiteral("CD_DOACAO"),
            .Opcao = QStringLiteral("Bs_Doacao"),
            .NomePesquisa = QStringLiteral("edCodigoReq"),
            .RotuloPesquisa = QStringLiteral("Código Doação"),
            .LinhasPorPagina = 10,
            .PerguntaExclusao = QStringLiteral("Deseja excluir a doação "),
            .NomeImpressao = QStringLiteral("doacao"),
            .InclusaoRapida = false,
            .Colunas = {{ColunaSituacaoDoacao, QStringLiteral("Sit."), 40},
                        {QStringLiteral("CD_DOACAO"), QStringLiteral("Código"), 70},
                        {DataDoacao, QStringLiteral("Data"), 85},
                        {QStringLiteral("NOME"), QStringLiteral("Doador"), 280},
                        {Proxima, QStringLiteral("Próxima"), 85},
                        {QStringLiteral("OBSERVACAO"), QStringLiteral("Motivo/Observação"), 300}}};
}

TModeloLista ModeloDoacoes()
{
    return {QStringLiteral("Relação de Doações"),
            {{QStringLiteral("Código"), QStringLiteral("CD_DOACAO"), 16, report::Align::Right},
             {QStringLiteral("Data"), DataDoacao, 22, report::Align::Center, QStringLiteral("dd/mm/yyyy")},
             {QStringLiteral("Doador"), QStringLiteral("NOME"), 75},
             {QStringLiteral("Sit."), ColunaSituacaoDoacao, 10, report::Align::Center},
             {QStringLiteral("Motivo/Observação"), QStringLiteral("OBSERVACAO"), 70}},
            TCabecalhoLista::Unidade};
}

TUniVelantriDBComboBox *ComboSituacao(web::Container &Onde, const QString &Nome, web::DataSource *Fonte,
                                      bool ComAgendada)
{
    auto *rotulo = Onde.add<web::Label>(QStringLiteral("lbl") + Nome.mid(3), QStringLiteral("Situação da Doação"));
    auto *combo = Onde.add<TUniVelantriDBComboBox>(Nome, Fonte, ColunaSituacaoDoacao);
    if (ComAgendada)
        combo->AddItems(QStringLiteral("Agendada"), QStringLiteral("A"));
    combo->AddItems(QStringLiteral("Confirmada"), QStringLiteral("C"));
    combo->AddItems(QStringLiteral("Impedida"), QStringLiteral("I"));
    combo->AddItems(QStringLiteral("Não Compareceu"), QStringLiteral("N"));
    rotulo->setFocusControl(combo);
    return combo;
}

// Tells whether a date criterion is blank. 30/12/1899 is the zero of Delphi's date type and counts
// as no date; taken as an upper limit it would leave out practically every donation.
bool SemData(const web::DateTimePicker &Data)
{
    return Data.isEmpty() || !Data.date().isValid() || Data.date() == QDate(1899, 12, 30);
}

} // namespace

TfrmDoacoes::TfrmDoacoes() : TfrmCadastroBase(DefinicaoDoacoes())
{
    const TPaginaRegistro pagina = Pagina();
    // The donor's columns are shown, never typed.
    auto doador = [&](web::Panel &Onde, const QString &Sufixo) {
        // The suffix keeps the control names apart, as both pages show the same columns of the
        // same record: "dbeSEXO" on the record page, "dbeSEXO_C" on the confirm page.
        const auto campo = [&](const QString &Coluna, const QString &Rotulo) {
            return pagina.Campo(Onde, Coluna, Rotulo, TagControle::SomenteLeitura,
                                QStringLiteral("dbe") + Coluna + Sufixo);
        };
        // Beside the donor's code the name reads as its description; alone, it is "Doador".
        const QString nome = QStringLiteral("NOME");
        // The order name, birth, sex, state is a contract with the two calls below, which pick the
        // edits by index.
        return std::array<web::DBEdit *, 4>{
            Sufixo.isEmpty() ? pagina.Descricao(Onde, nome, QStringLiteral("Nome do Doador"), QStringLiteral("dbeNOME"))
                             : campo(nome, QStringLiteral("Doador")),
            campo(QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento")),
            campo(QStringLiteral("SEXO"), QStringLiteral("Sexo")),
            campo(QStringLiteral("STATUS"), QStringLiteral("Situação Atual"))};
    };

    web::Panel *quando = pagina.Linha(*pnCadastro, "pnData");
    dbeDT_DOACAO = pagina.Data(*quando, DataDoacao, QStringLiteral("Data"));
    web::Panel *quem = pagina.Linha(*pnCadastro, "pnDoador");
    dbeCD_DOADOR = pagina.Campo(*quem, QStringLiteral("CD_DOADOR"), QStringLiteral("Doador"));
    btnBusca_Componente =
        pagina.BotaoBusca(*quem, QStringLiteral("btnBusca_Componente"), QStringLiteral("Pesquisar doadores"));
    const auto doadorCadastro = doador(*quem, QString());
    dbeNOME = doadorCadastro[0], dbeDATANASCIMENTO = doadorCadastro[1];
    dbeSEXO = doadorCadastro[2], dbeSTATUS = doadorCadastro[3];
    web::Panel *situacao = pagina.Linha(*pnCadastro, "pnSituacao");
    dbcFLG_SITUACAO = ComboSituacao(*situacao, QStringLiteral("dbcFLG_SITUACAO"), dsCadastro, true);
    lblProxima = situacao->add<web::Label>(QStringLiteral("lblProxima"), QStringLiteral("Próxima"));
    dbeDT_PROXIMA = situacao->add<web::DBDateTimePicker>(QStringLiteral("dbeDT_PROXIMA"), dsCadastro, Proxima);
    // lblProxima is its caption, shown and hidden with it.
    dbeDT_PROXIMA->setLabel(QStringLiteral("Próxima"));
    dbeDT_PROXIMA->setLabelHidden(true);
    lblProxima->setFocusControl(dbeDT_PROXIMA);
    dbeOBSERVACAO = pagina.Campo(*pagina.Linha(*pnCadastro, "pnObservacao"), QStringLiteral("OBSERVACAO"),
                                 QStringLiteral("Justificativa/Observação"));

    // The confirm page, a tab of its own shown only while in use.
    tsConfirma = pgcPrincipal->addSheet(QStringLiteral("tsConfirma"), QStringLiteral("   Confirmar   "));
    tsConfirma->setVisible(false);
    auto *pnTituloC = tsConfirma->add<TUniVelantriPanel>(QStringLiteral("pnTituloC"));
    pnTituloC->add<web::Label>(QStringLiteral("lblTituloC"), QStringLiteral("Confirmação ou Impedimento de Doação"));
    web::Panel *quemC = pagina.Linha(*tsConfirma, "pnDoadorC");
    const auto doadorConfirma = doador(*quemC, QStringLiteral("_C"));
    dbeNOME_C = doadorConfirma[0], dbeDATANASCIMENTO_C = doadorConfirma[1];
    dbeSEXO_C = doadorConfirma[2], dbeSTATUS_C = doadorConfirma[3];
    web::Panel *quandoC = pagina.Linha(*tsConfirma, "pnDataC");
    dbeDT_DOACAO_C = pagina.Data(*quandoC, DataDoacao, QStringLiteral("Data"), TagControle::Nenhuma,
                                 QStringLiteral("dbeDT_DOACAO_C"));
    quandoC->add<web::Label>(QStringLiteral("lblPrevisaoTitulo"), QStringLiteral("Previsão:"));
    // This label also stores the scheduled date while the confirm page is open: ConfereRegistro
    // reads it back from the text. The "..." does not parse as a date, so it means there is no
    // forecast to compare with.
    lblPrevisao = quandoC->add<web::Label>(QStringLiteral("lblPrevisao"), QStringLiteral("..."));
    web::Panel *situacaoC = pagina.Linha(*tsConfirma, "pnSituacaoC");
    dbcFLG_SITUACAO_C = ComboSituacao(*situacaoC, QStringLiteral("dbcFLG_SITUACAO_C"), dsCadastro, false);
    dbeDT_PROXIMA_C = pagina.Data(*situacaoC, Proxima, QStringLiteral("Próxima"), TagControle::Nenhuma,
                                  QStringLiteral("dbeDT_PROXIMA_C"));
    dbeOBSERVACAO_C = pagina.Campo(*pagina.Linha(*tsConfirma, "pnObservacaoC"), QStringLiteral("OBSERVACAO"),
                                   QStringLiteral("Justificativa/Observação"), TagControle::Nenhuma,
                                   QStringLiteral("dbeOBSERVACAO_C"));

    // ---- list page: the number is the pattern's search edit; the other criteria ----
    edCodigoReq = edPesquisa;
    edPaciente = Filtro<web::Edit>(QStringLiteral("edPaciente"), QStringLiteral("Paciente"));
    edPaciente->setCharCase(web::CharCase::Upper);
    edData1 = Filtro<web::DateTimePicker>(QStringLiteral("edData1"), QStringLiteral("Data de"));
    edData2 = Filtro<web::DateTimePicker>(QStringLiteral("edData2"), QStringLiteral("Até"));
    cbStatus = Filtro<web::ComboBox>(QStringLiteral("cbStatus"), QStringLiteral("Situação"));
    QStringList filtros;
    for (const TFiltroSituacao &f : FiltrosSituacao)
        filtros << QString::fromUtf8(f.item);
    cbStatus->setItems(filtros);
    cbStatus->setItemIndex(0);
    // The cell is drawn from the row of cdsLista, so the drawing needs the dataset as well as the
    // cell.
    dbgLista->setDrawCell(
        [this](const web::CellDraw &celula, web::CellStyle &estilo) { DesenhaDoacao(*cdsLista, celula, estilo); });

    btnConfirmar = Botao(*pnBotoes, QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar/Impedir Doação"), 1, 4);
    repLista.setLayout(ModeloLista(ModeloDoacoes()));

    dbcFLG_SITUACAO->changedByUser().connect([this] { dbcFLG_SITUACAOChange(); });
    dbcFLG_SITUACAO_C->changedByUser().connect([this] { dbcFLG_SITUACAO_CChange(); });
    btnConfirmar->clicked().connect([this] { btnConfirmarClick(); });
    btnBusca_Componente->clicked().connect([this] { btnBusca_ComponenteClick(); });
    edPaciente->keyDown().connect([this](web::KeyEvent &t) { edPacienteKeyDown(t); });
    // After the pattern's own handlers of the same buttons.
    btnSalvar->clicked().connect([this] { AposSalvarClick(); });
    btnCancelar->clicked().connect([this] { AposCancelarClick(); });
}

TfrmDoacoes::~TfrmDoacoes() = default;

// Gives the unit that searches and loads are limited to. With cdsUA closed or without the column
// the result is an invalid QVariant, which CarregaLista's comparison by toInt reads as 0.
QVariant TfrmDoacoes::UnidadeAtual() const
{
    const data::ClientDataSet *ua = dm()->cdsUA;
    const data::Field *unidade = ua->isActive() ? ua->findField(QStringLiteral("CD_UNIDADE")) : nullptr;
    return unidade ? unidade->value() : QVariant();
}

// ---- showing ----

void TfrmDoacoes::AposMostrar()
{
    // The period starts as the current month up to today: on 17 March it runs from 1 to 17 March.
    // Donations scheduled for later days stay out of the list until the user moves or clears the
    // end date.
    const QDate hoje = QDate::currentDate();
    edData2->setDate(hoje);
    edData1->setDate(QDate(hoje.year(), hoje.month(), 1));
    if (tag() == 20 && btnIncluir->isVisible()) {
        btnIncluirClick();
    } else if (tag() == 10) {
        // The search has to run first, because btnConfirmarClick works on the current row of
        // cdsLista. An empty result, such as a donation of another unit, leaves the user on the
        // list.
        btnPesquisaClick();
        if (TemLinhas(*cdsLista))
            btnConfirmarClick();
    }
}

// ---- list ----

TCampoDigitado TfrmDoacoes::CampoDaPesquisa(const QString &Parametro) const
{
    // Leads from a query parameter back to the edit it was typed in and its caption. The name must
    // be the one CarregaLista binds, and the label "lblPaciente" must exist, as its text is read
    // directly.
    if (Parametro == ParametroNome)
        return {edPaciente, find<web::Label>(QStringLiteral("lblPaciente"))->text()};
    return TfrmCadastroBase::CampoDaPesquisa(Parametro);
}

void TfrmDoacoes::CarregaLista(const QString &Texto)
{
    // The conditions are joined with AND after the class's base select, which therefore must have
    // no WHERE of its own and must know the donation as R and the donor as D. The unit comes first
    // and applies to every search.
    QStringList condicoes{QStringLiteral("R.CD_UNIDADE = :CD_UNIDADE")};
    QVariantMap parametros{{QStringLiteral("CD_UNIDADE"), UnidadeAtual()}};
    if (tag() == 10 && UnidadeConfirmacao.isValid() && UnidadeConfirmacao.toInt() != UnidadeAtual().toInt()) {
        // The history names a donation of another unit: this unit's donation of the same
        // number is not it, and nothing here may confirm it.
        Mensagem(QStringLiteral("Esta doação pertence a outra unidade de saúde e não pode ser confirmada aqui."),
                 TipoMensagem::Alerta);
        // A condition that is never true keeps the statement valid and returns no rows, so
        // AposMostrar does not go on to the confirm page.
        condicoes << QStringLiteral("1 = 0");
    } else if (!Texto.isEmpty()) {
        // A list of numbers sets every other criterion aside, and clears them.
        QStringList numeros;
        const QStringList partes = Texto.split(QLatin1Char(','));
        // The limit is checked on the pieces as typed, before those that are not numbers are
        // dropped.
        ConfereTamanhoLista(int(partes.size()));
        for (const QString &parte : partes) {
            bool ok = false;
            const int numero = parte.trimmed().toInt(&ok);
            if (!ok)
                continue;
            // Each number gets a parameter of its own, numbered by those accepted so far: "12, x,
            // 15" skips the x and gives IN (:CD_DOACAO0, :CD_DOACAO1) with 12 and 15. If no piece
            // is a number the search returns nothing rather than everything.
            const QString nome = QStringLiteral("CD_DOACAO%1").arg(numeros.size());
            numeros << QLatin1Char(':') + nome;
            parametros.insert(nome, numero);
        }
        condicoes << (numeros.isEmpty()
                          ? QStringLiteral("1 = 0")
                          : QStringLiteral("R.CD_DOACAO IN (") + numeros.join(QStringLiteral(", ")) + QLatin1Char(')'));
        edPaciente->setText(QString());
        edData1->clear();
        edData2->clear();
        cbStatus->setItemIndex(0);
    } else {
        const QString nome = edPaciente->text().trimmed();
        if (!nome.isEmpty()) {
            condicoes << QStringLiteral("D.NOME LIKE :NOME");
            // Matches the start of the name only: "maria" is sought as "MARIA%".
            parametros.insert(ParametroNome, nome.toUpper() + QLatin1Char('%'));
        }
        if (!SemData(*edData1)) {
            condicoes << QStringLiteral("R.DT_DOACAO >= :DATA1");
            parametros.insert(QStringLiteral("DATA1"), edData1->date());
        }
        if (!SemData(*edData2)) {
            condicoes << QStringLiteral("R.DT_DOACAO <= :DATA2");
            parametros.insert(QStringLiteral("DATA2"), edData2->date());
        }
        // Index 0 and an index outside the table add no condition; index 3, for example, searches
        // the letter I.
        const int filtro = cbStatus->itemIndex();
        if (filtro > 0 && filtro < int(std::size(FiltrosSituacao))) {
            condicoes << QStringLiteral("R.FLG_SITUACAO = :FLG_SITUACAO");
            parametros.insert(ColunaSituacaoDoacao, QString::fromLatin1(FiltrosSituacao[filtro].letra));
        }
    }
    cdsLista->setIndexFieldNames(QStringLiteral("CD_DOACAO"));
    dm()->Carrega(*cdsLista,
                  TBs_doacao::Class().Get_SQL(TipoSQL::Base) + QStringLiteral("WHERE ") +
                      condicoes.join(QStringLiteral(" AND ")),
                  parametros);
}

// Enter in the name edit starts the search through the button, so it follows the same path as a
// click and is ignored while the button takes no input. The key counts as handled in both cases.
void TfrmDoacoes::edPacienteKeyDown(web::KeyEvent &Tecla)
{
    if (Tecla.key != web::Key::Enter)
        return;
    Tecla.handled = true;
    if (btnPesquisa->acceptsInput())
        btnPesquisa->click();
}

// Loads the list's current row for editing. Unit and number are both needed, since another unit
// can have a donation of the same number; cdsLista must be on a row.
void TfrmDoacoes::CarregaRegistro()
{
    dm()->Carrega(Edicao(), TBs_doacao::Class().Get_SQL(TipoSQL::PorChave),
                  {{QStringLiteral("CD_UNIDADE"), UnidadeAtual()},
                   {QStringLiteral("CD_DOACAO"), cdsLista->fieldByName(QStringLiteral("CD_DOACAO"))->value()}});
}

void TfrmDoacoes::MostraRegistro()
{
    MostraProxima(TemLinhas(Edicao()) ? Edicao().fieldByName(ColunaSituacaoDoacao)->asString() : QString());
}

// Shows the next date and its caption only for C and I; for A, N or no situation both are hidden.
// The parameter hides the file's constant of the same name and holds the letter, not the column
// name.
void TfrmDoacoes::MostraProxima(const QString &ColunaSituacaoDoacao)
{
    const bool mostra = ColunaSituacaoDoacao == u"C" || ColunaSituacaoDoacao == u"I";
    dbeDT_PROXIMA->setVisible(mostra);
    lblProxima->setVisible(mostra);
}

// ---- insert, change and the situation ----

void TfrmDoacoes::NovoRegistro()
{
    // With tag 20 the donor comes from whoever opened the screen, through DoadorNovo; otherwise
    // the field is left for the user.
    if (tag() == 20 && DoadorNovo.isValid())
        Edicao().fieldByName(QStringLiteral("CD_DOADOR"))->setValue(DoadorNovo);
    MostraProxima(Edicao().fieldByName(ColunaSituacaoDoacao)->asString());
    dbeDT_DOACAO->setFocus();
}

void TfrmDoacoes::PreparaAlteracao()
{
    dbeDT_DOACAO->setFocus();
}

void TfrmDoacoes::dbcFLG_SITUACAOChange()
{
    data::DataSet &d = Edicao();
    if (!d.isEditing() || d.fieldByName(QStringLiteral("CD_DOADOR"))->isNull())
        return;
    const QString situacao = d.fieldByName(ColunaSituacaoDoacao)->asString();
    MostraProxima(situacao);
    if (situacao == u"C")
        d.fieldByName(Proxima)->setValue(
            ProximaDoacao(d.fieldByName(DataDoacao)->asDate(), d.fieldByName(QStringLiteral("SEXO"))->asString()));
    else
        d.fieldByName(Proxima)->clear();
}

// The same rule for the confirm page. MostraProxima is not called, as it only touches the record
// page's edit and this page keeps its own always visible.
void TfrmDoacoes::dbcFLG_SITUACAO_CChange()
{
    data::DataSet &d = Edicao();
    if (!d.isEditing() || d.fieldByName(QStringLiteral("CD_DOADOR"))->isNull())
        return;
    if (d.fieldByName(ColunaSituacaoDoacao)->asString() == u"C")
        d.fieldByName(Proxima)->setValue(
            ProximaDoacao(d.fieldByName(DataDoacao)->asDate(), d.fieldByName(QStringLiteral("SEXO"))->asString()));
    else
        d.fieldByName(Proxima)->clear();
}

void TfrmDoacoes::btnBusca_ComponenteClick()
{
    dbeCD_DOADOR->setFocus();
    TfrmPesq_Doador *pesquisa = frmPesq_Doador();
    // The donor is taken over only when the search is closed with Ok and has a row. EditaRegistro
    // comes before the assignment, because the field can only be written while the record is being
    // edited.
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa)) {
        EditaRegistro(Edicao());
        Edicao()
            .fieldByName(QStringLiteral("CD_DOADOR"))
            ->setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_DOADOR"))->value());
    }
}

// ---- confirm page ----

void TfrmDoacoes::btnConfirmarClick()
{
    if (!TemLinhas(*cdsLista))
        return;
    // Only a donation still scheduled can be confirmed or prevented. This looks at the list, which
    // may be older than the database, so Grava checks the letter again when writing.
    if (cdsLista->fieldByName(ColunaSituacaoDoacao)->asString() != u"A") {
        Mensagem(QStringLiteral("Esta doação já foi confirmada ou impedida anteriormente!"), TipoMensagem::Alerta);
        return;
    }
    try {
        CarregaRegistro();
        data::DataSet &d = Edicao();
        // The scheduled date must be kept in the label before the field receives today's date
        // below; afterwards the record no longer shows it.
        lblPrevisao->setText(d.fieldByName(DataDoacao)->asDate().toString(FormatoData));
        d.edit();
        d.fieldByName(DataDoacao)->setValue(QDate::currentDate());
        // The page starts on "I", so an untouched save asks for a reason. To confirm, the user has
        // to choose C, which also calculates the next date.
        d.fieldByName(ColunaSituacaoDoacao)->setValue(QStringLiteral("I"));
        // The confirm tab is shown and made active before the other two are hidden, so the active
        // page is never a hidden one.
        tsConfirma->setVisible(true);
        pgcPrincipal->setActivePage(tsConfirma);
        tsCadastro->setVisible(false);
        tsVisualizar->setVisible(false);
        ModoEdicao(this);
        pnNavegar->setVisible(false);
        dbeDT_DOACAO_C->setFocus();
    } catch (const web::Abort &) {
        // An abort goes on to the caller without a message; other errors are shown and the record
        // is closed.
        throw;
    } catch (const std::exception &e) {
        Mensagem(QStringLiteral("Não foi possível alterar!\r\rErro: ") + QString::fromUtf8(e.what()),
                 TipoMensagem::Alerta);
        FecharDataSets();
    }
}

// Undoes the page switch of btnConfirmarClick: the usual tabs return and one becomes active before
// the confirm tab is hidden. Outside the confirm page it does nothing, so the save and cancel
// handlers can call it freely.
void TfrmDoacoes::SaiDaConfirmacao()
{
    if (!Confirmando())
        return;
    tsCadastro->setVisible(true);
    tsVisualizar->setVisible(true);
    pgcPrincipal->setActivePage(tsCadastro);
    tsConfirma->setVisible(false);
    lblPrevisao->setText(QStringLiteral("..."));
}

void TfrmDoacoes::FecharDataSets()
{
    Edicao().close();
}

// ---- save and cancel ----

bool TfrmDoacoes::ConfereRegistro()
{
    // Cleared at the start of the check, so a save that is refused or fails leaves it false and
    // AposSalvarClick does nothing.
    m_gravou = false;
    data::DataSet &d = Edicao();
    if (d.fieldByName(QStringLiteral("CD_DOADOR"))->asString().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o doador!"), TipoMensagem::Alerta);
        dbeCD_DOADOR->setFocus();
        return false;
    }
    const QString situacao = d.fieldByName(ColunaSituacaoDoacao)->asString();
    // A prevented donation needs a reason, and blanks alone do not count. The focus goes to the
    // note edit of the page in use.
    if (situacao == u"I" && d.fieldByName(QStringLiteral("OBSERVACAO"))->asString().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o motivo pelo qual a doação foi \"impedida\" !"), TipoMensagem::Alerta);
        (Confirmando() ? dbeOBSERVACAO_C : dbeOBSERVACAO)->setFocus();
        return false;
    }
    if (situacao == u"C") {
        // One question for each inapt donor, the one of the donor's own state.
        const QString aptidao = d.fieldByName(QStringLiteral("STATUS"))->asString();
        QString pergunta;
        if (MesmaAptidao(aptidao, Aptidao::InaptoDefinitivo))
            pergunta = QStringLiteral("Atualmente este doador está INAPTO. Deseja continuar mesmo assim?");
        else if (MesmaAptidao(aptidao, Aptidao::InaptoTemporario))
            pergunta = QStringLiteral("Este doador está \"temporariamento\" INAPTO. Deseja continuar mesmo assim?");
        // Any answer other than 6 stops the save and leaves the record open.
        if (!pergunta.isEmpty() && Confirmacao(pergunta) != 6)
            return false;
    }
    if (Confirmando()) {
        // Asks only when the donation date comes before the scheduled one: scheduled for 20/05 and
        // entered as 18/05 it asks, on 20/05 or later it does not.
        const QDate prevista = QDate::fromString(lblPrevisao->text(), FormatoData);
        if (prevista.isValid() && d.fieldByName(DataDoacao)->asDate() < prevista &&
            Confirmacao(
                QStringLiteral("A data informada é menor que a data prevista. Deseja continuar mesmo assim?")) != 6)
            return false;
    }
    return true;
}

int TfrmDoacoes::Grava(const TListaDataSets &Datasets)
{
    if (!Confirmando())
        return TfrmCadastroBase::Grava(Datasets);
    // The confirm page writes the donation only while it is still scheduled: another
    // session may have ended it since it was loaded.
    TFalhasGravacao falhas;
    int erros = 0;
    {
        // The inner block limits the conditional write to this one apply; it has ended before any
        // message is shown. The situation column is what must still hold its loaded value.
        TEscritaCondicionada escrita(*dmBS()->Doacao.dsp, ColunaSituacaoDoacao);
        erros = AplicaAtualizacoes(Datasets, falhas);
    }
    // No donation changed by others means an ordinary outcome: any failures are shown and the
    // count goes back to the caller.
    if (TEscritaCondicionada::Alterada(falhas, QStringLiteral("CD_DOACAO")).isEmpty()) {
        MostraFalhas(falhas);
        return erros;
    }
    // Another session confirmed, prevented or marked the donation first: what it saved
    // stands, and the list shows it again.
    Mensagem(QStringLiteral("Esta doação já foi confirmada ou impedida por outro usuário. "
                            "A doação foi carregada novamente."),
             TipoMensagem::Alerta);
    // The edit is dropped first, then the screen returns to the list pages and viewing mode, and
    // the search runs last to bring the other session's values.
    Edicao().close();
    SaiDaConfirmacao();
    ModoVisualizacao(this);
    btnPesquisaClick();
    return erros;
}

void TfrmDoacoes::AposGravar()
{
    m_gravou = true;
}

// Runs after the pattern's save handler and acts only when AposGravar marked a completed save. The
// mark is cleared before leaving, so it serves one save only. A screen opened with a tag has then
// done its job and closes; with tag 0 it stays open.
void TfrmDoacoes::AposSalvarClick()
{
    if (!m_gravou)
        return;
    m_gravou = false;
    SaiDaConfirmacao();
    if (tag() > 0)
        close();
}

// Cancelling needs no mark: it leaves the confirm page if that is in use and closes a screen
// opened with a tag.
void TfrmDoacoes::AposCancelarClick()
{
    SaiDaConfirmacao();
    if (tag() > 0)
        close();
}

TfrmDoacoes *frmDoacoes()
{
    // Null when no session is current.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmDoacoes>() : nullptr;
}
