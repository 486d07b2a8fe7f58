// The household register: its making, showing, the search by sector and address, and the
// insert, change and cancel of a household.
#include "patients/f_domicilio.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "core/registers/u_lista_grid.h"
#include "core/shell/u_registro_telas.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_caduni_psf.h"
#include "tables/u_classe_domicilio.h"

#include <algorithm>
#include <mutex>

namespace {

// Built by a function, not as a constant, because Edicao points at the current session's
// cdsFamilia, which dm() gives only at run time.
TDefinicaoCadastro DefinicaoDomicilio()
{
    const auto coluna = [](const char *campo, const char *titulo, int largura) {
        // Titles carry accents and are read as UTF-8; the column names are plain ASCII.
        return TColunaLista{QString::fromLatin1(campo), QString::fromUtf8(titulo), largura};
    };
    return {.Nome = QStringLiteral("frmDomicilio"),
            .Legenda = QStringLiteral(".: Manutenção de Famílias"),
            .TituloEdicao = QStringLiteral("Dados da Família"),
            .Classe = &TDomicilio::Class(),
            .Edicao = dm()->cdsFamilia,
            .Chave = QStringLiteral("FAMILIA"),
            .ColunaPesquisa = QStringLiteral("ENDERECO"),
            // A household's writes are the patients' addresses: the patient register's rights.
            .Opcao = QStringLiteral("Cad_Pacientes"),
            .NomePesquisa = QStringLiteral("edEndereco"),
            .RotuloPesquisa = QStringLiteral("Endereço/Logradouro"),
            .MensagemGravacao = QStringLiteral("Alterações Salvas com sucesso!"),
            .NomeImpressao = QStringLiteral("domicilio"),
            .OrigemImpressao = QStringLiteral("PRONT_FAMILIA"),
            .InclusaoRapida = false,
            .Colunas = {coluna("SEGMENTO", "Segmento", 65), coluna("AREA", "Área", 50),
                        coluna("MICROAREA", "Microárea", 65), coluna("FAMILIA", "Família", 55),
                        coluna("CD_DOMICILIO", "Domicílio", 70), coluna("ENDERECO", "Endereço", 240),
                        coluna("COMPLEMENTO", "Complemento", 100), coluna("NUMERO", "Número", 60),
                        coluna("BAIRRO", "Bairro", 140), coluna("MUNICIPIO", "Município", 140)}};
}

// A household is found by these four codes together. The same FAMILIA value can occur in another
// micro-area, so loading by the definition's Chave alone would not be enough.
const char *const Codigos[] = {"SEGMENTO", "AREA", "MICROAREA", "FAMILIA"};

} // namespace

TfrmDomicilio::TfrmDomicilio() : TfrmCadastroBase(DefinicaoDomicilio())
{
    cdsMembros = create<data::ClientDataSet>(QStringLiteral("cdsMembros"));
    dsMembros = create<web::DataSource>(QStringLiteral("dsMembros"), cdsMembros);
    cdsPacienteMembro = dm()->CriaPacienteDaTela(*this, QStringLiteral("cdsPacienteMembro"));
    // The resource holding the report template is registered once for the whole process, however
    // many sessions make this screen, and before CarregaModelo reads from it.
    static std::once_flag modelos;
    std::call_once(modelos, [] { Q_INIT_RESOURCE(patients_relatorios); });
    repProntuario = create<TRelatorioTela>(QStringLiteral("repProntuario"));
    repProntuario->AdicionaPipeline(QStringLiteral("ppFamilia"), *dm()->cdsFamilia);
    repProntuario->AdicionaPipeline(QStringLiteral("ppMembros"), *cdsMembros);
    repProntuario->CarregaModelo(QStringLiteral(":/patients/relatorios/rpt_prontuario_familia.xml"));

    CriaBotoes();
    CriaListaDePesquisa();
    // The page control comes before the Cria methods that fill the record's pages, and LigaEventos
    // comes last, when the controls it connects exist.
    pgcCadastro = pnCadastro->add<web::PageControl>(QStringLiteral("pgcCadastro"));
    CriaIdentificacao();
    CriaMoradia();
    CriaMembros();
    CriaEscalas();
    CriaRemanejamento();
    // Typing starts at the micro-area because the segment and area are preset from the unit.
    PrimeiraPesquisa = edMicroArea;
    LigaEventos();

    // cdsFamilia belongs to the session and outlives this screen, so it is closed here along with
    // the screen's own datasets.
    closed().connect([this] {
        cdsMembros->close();
        cdsPacienteMembro->close();
        dm()->cdsFamilia->close();
    });
}

// ---- state ----

bool TfrmDomicilio::Editando() const
{
    // The open check comes first, so a closed dataset is simply not being edited.
    return Edicao().isActive() && Edicao().isEditing();
}

bool TfrmDomicilio::Remanejando() const
{
    return pgcPrincipal->activePage() == tsRemanejamento;
}

data::Field &TfrmDomicilio::Campo(const QString &Coluna) const
{
    // The field is dereferenced unchecked: Coluna must name a column of the open household
    // dataset.
    return *Edicao().fieldByName(Coluna);
}

void TfrmDomicilio::MostraPagina(web::TabSheet *Pagina, web::Control *Foco)
{
    // Both levels are switched, the record tab and then the page inside it, before the focus moves
    // to a control on that page.
    pgcPrincipal->setActivePage(tsCadastro);
    pgcCadastro->setActivePage(Pagina);
    if (Foco)
        Foco->setFocus();
}

// Keys are the parameter names of the household queries, so the map can be passed on as it is;
// blank fields stay in it as empty strings.
QVariantMap TfrmDomicilio::SetorDaPesquisa() const
{
    return {{QStringLiteral("SEGMENTO"), edSegmento->text().trimmed()},
            {QStringLiteral("AREA"), edArea->text().trimmed()},
            {QStringLiteral("MICROAREA"), edMicroArea->text().trimmed()},
            {QStringLiteral("FAMILIA"), edFamilia->text().trimmed()}};
}

void TfrmDomicilio::MostraRemanejamento(bool Mostra)
{
    tsRemanejamento->setVisible(Mostra);
    tsCadastro->setVisible(!Mostra);
    tsVisualizar->setVisible(!Mostra);
    // The move page has no tab: only "Salvar" and "Cancelar" leave it.
    pgcPrincipal->setTabsVisible(!Mostra);
    // The active page is set after the visibility changes, so the page chosen is one already
    // shown. Leaving a move lands on the list, not on the record.
    pgcPrincipal->setActivePage(Mostra ? tsRemanejamento : tsVisualizar);
}

// ---- showing ----

void TfrmDomicilio::PreparaTela()
{
    // Moving a family or refreshing its counts changes it: only who may change households.
    btnRemanejar->setVisible(btnAlterar->isVisible());
    btnAtualizar->setVisible(btnAlterar->isVisible());
    btnHistorico->setVisible(RegistroTelas().Registrada(QStringLiteral("TfrmPaciente_Historico_Endereco")));
    // Starts hidden at every showing; MostraRemanejamento(true) brings it up.
    tsRemanejamento->setVisible(false);
    pgcCadastro->setActivePage(tsFamilia);
    pgcEscalas->setActivePage(tsCoelho);
}

void TfrmDomicilio::AposMostrar()
{
    const QVariantMap setor = SetorDaPesquisa();
    // All four codes must be filled for the search to run at once. With 01, 002, 03 and a blank
    // family it does not, and the segment and area are then preset from the unit.
    if (std::all_of(setor.cbegin(), setor.cend(), [](const QVariant &v) { return !v.toString().isEmpty(); })) {
        btnPesquisaClick();
        return;
    }
    // The unit's first team area; the list searches only within it.
    const QVariantMap area = dm()->LeValores(TCaduni_psf::Class().Get_SQL(TipoSQL::PorChave),
                                             {{QStringLiteral("CD_UNIDADE"), dm()->cdsUA->fieldByName(
                                                                                 QStringLiteral("CD_UNIDADE"))
                                                                                 ->value()}});
    // A unit without a team area leaves the search fields as they were.
    if (!area.isEmpty()) {
        edSegmento->setText(area.value(QStringLiteral("SEGMENTO")).toString());
        edArea->setText(area.value(QStringLiteral("AREA")).toString());
    }
}

// ---- search and list ----

void TfrmDomicilio::CarregaLista(const QString &Texto)
{
    // The members shown are those of the list's row: none until one is found.
    cdsMembros->close();
    // A blank field leaves its condition out (a NULL parameter).
    QVariantMap parametros;
    const QVariantMap setor = SetorDaPesquisa();
    // For example, area "002" with a blank family gives AREA = "002" and FAMILIA = NULL, which
    // lists every family of that area matching the other conditions. An empty string would instead
    // be compared as a value.
    for (auto it = setor.cbegin(); it != setor.cend(); ++it)
        parametros.insert(it.key(), it.value().toString().isEmpty() ? QVariant() : it.value());
    parametros.insert(QStringLiteral("ENDERECO"), Texto.isEmpty() ? QVariant() : QVariant(Texto));
    dm()->Carrega(*cdsLista, TDomicilio::Class().Get_SQL(TDomicilio::Pesquisa), parametros);
}

TCampoDigitado TfrmDomicilio::CampoDaPesquisa(const QString &Parametro) const
{
    const struct {
        const char *parametro;
        web::Control *campo;
        const char *rotulo;
    } campos[] = {{"SEGMENTO", edSegmento, "Segmento"}, {"AREA", edArea, "Área"},
                  {"MICROAREA", edMicroArea, "Microárea"}, {"FAMILIA", edFamilia, "Família"}};
    // Links a query parameter to the edit it was typed in and its label. The address and other
    // parameters fall through to the base class.
    for (const auto &c : campos)
        if (Parametro.compare(QLatin1String(c.parametro), Qt::CaseInsensitive) == 0)
            return {c.campo, QString::fromUtf8(c.rotulo)};
    return TfrmCadastroBase::CampoDaPesquisa(Parametro);
}

void TfrmDomicilio::CarregaRegistro()
{
    QVariantMap setor;
    for (const char *codigo : Codigos)
        setor.insert(QLatin1String(codigo), cdsLista->fieldByName(QLatin1String(codigo))->value());
    // The list row supplies the full key and the household is read again from the database, so the
    // record does not depend on the columns the list happens to have.
    dm()->Carrega(Edicao(), TDomicilio::Class().Get_SQL(TipoSQL::PorChave), setor);
    // Must follow the load: CarregaMembros takes its codes from the household now in Edicao, not
    // from the list.
    CarregaMembros();
}

void TfrmDomicilio::CarregaMembros()
{
    QVariantMap setor;
    for (const char *codigo : Codigos)
        setor.insert(QLatin1String(codigo), TemLinhas(Edicao()) ? Campo(QLatin1String(codigo)).value() : QVariant());
    // A new household has no members yet: codes that name nobody.
    dm()->Carrega(*cdsMembros, TCadsocial::Class().Get_SQL(16), setor);
}

void TfrmDomicilio::MostraRegistro()
{
    MostraFator();
    CalculaCoelho();
    // A null FLG_VULNERABILIDADE means the evaluation was never filled in, so it is started;
    // otherwise the stored answers are counted again. False keeps this silent, as the record is
    // only being shown.
    if (Campo(QStringLiteral("FLG_VULNERABILIDADE")).isNull())
        IniciaEVFam();
    else
        RecontaEVFam(false);
}

void TfrmDomicilio::PoeSetorNaPesquisa(const QVariantMap &Setor)
{
    edSegmento->setText(Setor.value(QStringLiteral("SEGMENTO")).toString());
    edArea->setText(Setor.value(QStringLiteral("AREA")).toString());
    edMicroArea->setText(Setor.value(QStringLiteral("MICROAREA")).toString());
    edFamilia->setText(Setor.value(QStringLiteral("FAMILIA")).toString());
    // The address is emptied because a leftover text would still narrow the search and could hide
    // the family these codes name.
    edEndereco->setText(QString());
}

// ---- insert, change, cancel ----

void TfrmDomicilio::NovoRegistro()
{
    // Copied from the search fields into the new row, since PreparaInclusao disables both edits
    // and the user cannot type them.
    Campo(QStringLiteral("SEGMENTO")).setValue(edSegmento->text().trimmed());
    Campo(QStringLiteral("AREA")).setValue(edArea->text().trimmed());
    // Replaces the members of the household shown before, which would otherwise stay on the new
    // family's page and be counted in its members.
    dm()->Carrega(*cdsMembros, TCadsocial::Class().Get_SQL(16),
                  {{QStringLiteral("SEGMENTO"), QVariant()},
                   {QStringLiteral("AREA"), QVariant()},
                   {QStringLiteral("MICROAREA"), QVariant()},
                   {QStringLiteral("FAMILIA"), QVariant()}});
    // A new row has no answers to recount, so the evaluation is started without the null check
    // MostraRegistro makes.
    IniciaEVFam();
    MostraFator();
    CalculaCoelho();
    // Puts back the widest number range, so the limits of a street looked up for an earlier
    // household do not apply to this one.
    Numero_Inicio = 0;
    Numero_Fim = 99999;
    pgcCadastro->setActivePage(tsFamilia);
}

void TfrmDomicilio::PreparaInclusao()
{
    // The segment and area are the unit's; the micro-area and family are typed.
    dbeSEGMENTO->setEnabled(false);
    dbeAREA->setEnabled(false);
    // False adjusts which controls are open without writing to the record's columns.
    RegraDaLocalizacao(false);
    dbeMICROAREA->setFocus();
}

void TfrmDomicilio::PreparaAlteracao()
{
    // A family's codes change only by a move.
    for (web::DBEdit *codigo : {dbeSEGMENTO, dbeAREA, dbeMICROAREA, dbeFAMILIA})
        codigo->setEnabled(false);
    // The evaluation counted again, naming the first question left unanswered.
    if (Campo(QStringLiteral("FLG_VULNERABILIDADE")).isNull())
        IniciaEVFam();
    else
        RecontaEVFam(true);
    // Brings QT_HABITANTES into line with the members loaded, as patients may have gained or lost
    // these codes since the last save. It writes to the record, so the dataset must already be in
    // edit.
    AtualizaHabitantes();
    RegraDaLocalizacao(false);
    // The stored street is not looked up here, so no number range is known until the street code
    // is entered again.
    Numero_Inicio = 0;
    Numero_Fim = 99999;
    // Focus goes to the street code, as the four code edits before it are disabled.
    MostraPagina(tsFamilia, dbeCD_LOGRADOURO);
}

void TfrmDomicilio::FechaEdicao()
{
    Edicao().close();
    cdsMembros->close();
    // Reached from a move, this also brings the hidden tabs back; without it the user would be
    // left on the move page with no tab to leave by.
    if (tsRemanejamento->isVisible())
        MostraRemanejamento(false);
}
