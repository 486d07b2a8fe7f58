// The floating-patient screen: its making, the search, the record's entry checks, the
// save and delete of a floating patient and its move to the resident register.
#include "patients/f_paciente_flutuante.h"

#include "core/search/u_dados_rua.h"
#include "core/shell/MainModule.h"
#include "core/shell/UniVelantriDBComboBox.h"
#include "core/search/f_pesquisa_bairro.h"
#include "core/search/f_pesquisa_logradouro.h"
#include "core/search/f_pesquisa_paciente.h"
#include "core/shell/u_ajudantes_navegador.h"
#include "core/routines/u_datas.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_servicos.h"
#include "core/routines/u_documentos.h"
#include "core/search/u_duplicados_paciente.h"
#include "core/registers/u_estados_tela.h"
#include "core/routines/u_fonetica.h"
#include "core/data/u_gera_chave.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "core/shell/u_registro_telas.h"
#include "core/routines/u_texto.h"
#include "patients/u_gravacao_paciente.h"
#include "patients/u_referencias_paciente.h"
#include "patients/u_comum_pacientes.h"
#include "patients/u_numero_paciente.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_raca.h"
#include "tables/u_classe_ruas.h"

namespace {

// Describes the floating-patient register to the base form. It works on the same table class as
// the resident patients, TCadsocial; what keeps the two apart is the FLG_FLUTUANTE condition in
// CarregaLista.
TDefinicaoCadastro DefinicaoFlutuante()
{
    // Column names are plain ASCII, but titles carry accents and must be read as UTF-8: "Endereço"
    // taken as Latin-1 would show garbled.
    const auto coluna = [](const char *campo, const char *titulo, int largura) {
        return TColunaLista{QString::fromLatin1(campo), QString::fromUtf8(titulo), largura};
    };
    return {.Nome = QStringLiteral("frmPaciente_Flutuante"),
            .Legenda = QStringLiteral(".: Cadastro de População Flutuante"),
            .TituloEdicao = QStringLiteral("Dados do Paciente"),
            .Classe = &TCadsocial::Class(),
            .Edicao = dm()->cdsFlutuante,
            .Chave = ColunaMatricula,
            .ColunaPesquisa = QStringLiteral("NOME"),
            .Opcao = QStringLiteral("Cad_Pacientes_Flutuante"),
            .NomePesquisa = QStringLiteral("edNome"),
            .RotuloPesquisa = QStringLiteral("Nome"),
            .LinhasPorPagina = 12,
            .PerguntaExclusao = QStringLiteral("Deseja excluir o paciente "),
            .InclusaoRapida = false,
            .Colunas = {coluna("NMATRICULA", "Código", 80), coluna("NOME", "Nome", 300),
                        coluna("DATANASCIMENTO", "Nascimento", 90), coluna("RG", "RG", 100),
                        coluna("ENDERECO", "Endereço", 250), coluna("NUMERO", "Número", 70)}};
}

// The print and history entries: each opens its screen, once registered, for the list's row.
struct TEntradaMenuFlutuante {
    // item names the menu entry and is used again in PreparaTela to find it; tela is the name
    // under which the screen is registered. Both must stay in step with those lookups.
    const char *item, *legenda, *tela;
    bool precisaPaciente;
};
// The listing can open without a patient, the label can't. These tables live as long as the
// program, which the menu handlers rely on when they keep references to the entries.
const TEntradaMenuFlutuante ImpressoesDoFlutuante[] = {{"Listagem1", "Listagem", "TfrmRel_Pacientes", false},
                                                       {"Etiqueta1", "Etiqueta", "TfrmRel_Paciente_Etiqueta", true}};
const TEntradaMenuFlutuante HistoricosDoFlutuante[] = {
    {"Atendimentos1", "Atendimentos", "TfrmPaciente_Historico_Fichas", true},
    {"Medicamentos1", "Medicamentos", "TfrmPaciente_Historico_Produtos", true}};

} // namespace

// The order is fixed: the controls have to exist before the base's pointers are set to them and
// before LigaEventos connects their events.
TfrmPaciente_Flutuante::TfrmPaciente_Flutuante() : TfrmCadastroBase(DefinicaoFlutuante())
{
    CriaListaDePesquisa();
    CriaRegistro();
    CriaMenus();
    dbeDescricao = dbeNOME;
    PrimeiroCampo = dbeNOME;
    PrimeiraPesquisa = edPaciente;
    LigaEventos();
}

// ---- building ----

void TfrmPaciente_Flutuante::CriaListaDePesquisa()
{
    // The base has already made the name box; this is a second pointer to it, not another control.
    edNome = edPesquisa;
    edPaciente =
        TPaginaRegistro::Filtro<web::Edit>(*pnPesquisa, QStringLiteral("edPaciente"), QStringLiteral("Matrícula"));
    btnPesquisa_Matricula = TPaginaRegistro::BotaoBusca(*pnPesquisa, QStringLiteral("btnPesquisa_Matricula"),
                                                        QStringLiteral("Busca Avançada"));
    btnPesquisa_Matricula->setTag(TagControle::SempreHabilitado);
    // Out of the Tab order as every silver button: its caption gives it an access key.
    btnPesquisa_Matricula->setText(QStringLiteral("Localizar"));
    // Moving a control into the panel again puts it last. The base's label, name box and search
    // button are moved in turn, so the row reads number, "Localizar", name, birth date,
    // "Pesquisa".
    pnPesquisa->reparent(lblPesquisa);
    pnPesquisa->reparent(edNome);
    edNascimento = TPaginaRegistro::Filtro<web::DateTimePicker>(*pnPesquisa, QStringLiteral("edNascimento"),
                                                                QStringLiteral("Nascimento"));
    pnPesquisa->reparent(btnPesquisa);
}

void TfrmPaciente_Flutuante::CriaRegistro()
{
    const TPaginaRegistro p = Pagina();
    // The number and the active flag in the title bar.
    dbeNMATRICULA = p.Campo(*pnTitulo, ColunaMatricula, QStringLiteral("Matrícula:"));
    dbeNMATRICULA->setHint(QStringLiteral("F3: gerar um novo número para o paciente"));
    // The flag is stored as "T" or "F".
    dbxATIVO = p.Marcador(*pnTitulo, QStringLiteral("ATIVO"), QStringLiteral("Ativo"), QStringLiteral("T"),
                          QStringLiteral("F"));

    web::Panel *l1 = p.Linha(*pnCadastro, QStringLiteral("pnNome"));
    dbeNOME = p.Campo(*l1, QStringLiteral("NOME"), QStringLiteral("Nome"));
    dbcSEXO = p.Escolha<TUniVelantriDBComboBox>(*l1, QStringLiteral("SEXO"), QStringLiteral("Sexo"));
    // The caption is shown and the letter is stored: choosing "Masculino" writes "M" to SEXO.
    dbcSEXO->AddItems(QStringLiteral("Masculino"), QStringLiteral("M"));
    dbcSEXO->AddItems(QStringLiteral("Feminino"), QStringLiteral("F"));
    dbeDATANASCIMENTO = p.Data(*l1, QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"));

    web::Panel *l2 = p.Linha(*pnCadastro, QStringLiteral("pnDocumentos"));
    dbeNCARTAO = p.Campo(*l2, QStringLiteral("NCARTAO"), QStringLiteral("Nº Cartão SUS"));
    btnBuscaPacienteCNS = p.BotaoBusca(*l2, QStringLiteral("btnBuscaPacienteCNS"),
                                       QStringLiteral("Pesquisar na base nacional do Cartão SUS"));
    dbeRG = p.Campo(*l2, QStringLiteral("RG"), QStringLiteral("RG (Identidade)"));
    dbeUFRG = p.Campo(*l2, QStringLiteral("UFRG"), QStringLiteral("UF do RG"));
    dbeUFRG->setMaxLength(2);
    dbeCPF = p.Campo(*l2, QStringLiteral("CPF"), QStringLiteral("CPF"));

    web::Panel *l3 = p.Linha(*pnCadastro, QStringLiteral("pnContato"));
    dbeCELULAR = p.Campo(*l3, QStringLiteral("CELULAR"), QStringLiteral("Fone Celular"));
    dbeFONE = p.Campo(*l3, QStringLiteral("FONE"), QStringLiteral("Fone Residencial"));
    // The race choices come from the shared list module; PreparaTela loads them before the screen
    // is used.
    TdmLista &listas = *dmLista();
    dblCD_RACA = p.Lista(*l3, QStringLiteral("CD_RACA"), QStringLiteral("Raça/Cor"), listas.Fonte(listas.cdsLisRaca),
                         QStringLiteral("CD_RACA"), QStringLiteral("RACA"));

    web::Panel *l4 = p.Linha(*pnCadastro, QStringLiteral("pnLogradouro"));
    dbeCD_LOGRADOURO = p.Campo(*l4, QStringLiteral("CD_LOGRADOURO"), QStringLiteral("Logradouro"));
    btnBusca_Logradouro = TPaginaRegistro::BotaoBusca(*l4, QStringLiteral("btnBusca_Logradouro"),
                                                      QStringLiteral("Pesquisar logradouros"));
    dbeENDERECO = p.Campo(*l4, QStringLiteral("ENDERECO"), QStringLiteral("Endereço"));
    dbeNUMERO = p.Campo(*l4, QStringLiteral("NUMERO"), QStringLiteral("Número"));
    dbeCOMPLEMENTO = p.Campo(*l4, QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"));

    web::Panel *l5 = p.Linha(*pnCadastro, QStringLiteral("pnBairro"));
    dbeCD_BAIRRO = p.Campo(*l5, QStringLiteral("CD_BAIRRO"), QStringLiteral("Bairro"));
    btnBusca_Bairro =
        TPaginaRegistro::BotaoBusca(*l5, QStringLiteral("btnBusca_Bairro"), QStringLiteral("Pesquisar bairros"));
    // Name of the neighbourhood whose code stands beside it; read-only, as the code is what the
    // user enters.
    dbeBAIRRO = p.Campo(*l5, QStringLiteral("BAIRRO"), QStringLiteral("Nome do Bairro"), TagControle::SomenteLeitura);
    lblBairro = l5->add<web::Label>(QStringLiteral("lblBairro"));
    dbeCEP = p.Campo(*l5, QStringLiteral("CEP"), QStringLiteral("CEP"));

    web::Panel *l6 = p.Linha(*pnCadastro, QStringLiteral("pnMunicipio"));
    dbeCD_MUNICIPIO = p.Campo(*l6, QStringLiteral("CD_MUNICIPIO"), QStringLiteral("Município"));
    btnBusca_Municipio =
        TPaginaRegistro::BotaoBusca(*l6, QStringLiteral("btnBusca_Municipio"), QStringLiteral("Pesquisar municípios"));
    dbeMUNICIPIO =
        p.Campo(*l6, QStringLiteral("MUNICIPIO"), QStringLiteral("Nome do Município"), TagControle::SomenteLeitura);
    dbeUF = p.Campo(*l6, QStringLiteral("UF"), QStringLiteral("UF"), TagControle::SomenteLeitura);

    web::Panel *l7 = p.Linha(*pnCadastro, QStringLiteral("pnPais"));
    dbePAI = p.Campo(*l7, QStringLiteral("PAI"), QStringLiteral("Nome do Pai"));
    dbeMAE = p.Campo(*l7, QStringLiteral("MAE"), QStringLiteral("Nome da Mãe"));

    web::Panel *l8 = p.Linha(*pnCadastro, QStringLiteral("pnTrabalho"));
    dbePROFISSAO = p.Campo(*l8, QStringLiteral("PROFISSAO"), QStringLiteral("Profissão"));
    dbeEMPRESA = p.Campo(*l8, QStringLiteral("EMPRESA"), QStringLiteral("Empresa"));
    dbeEMPRESA_FONE = p.Campo(*l8, QStringLiteral("EMPRESA_FONE"), QStringLiteral("Telefone/Fax Empresa"));

    web::Panel *l9 = p.Linha(*pnCadastro, QStringLiteral("pnAlerta"));
    dmALERTA = l9->add<web::DBMemo>(QStringLiteral("dmALERTA"), dsCadastro, QStringLiteral("ALERTA"));
    dmALERTA->setLabel(QStringLiteral("Observações"));

    // Numbers and masked texts are typed as they are; the CEP is kept as the patient
    // screen keeps it.
    for (web::DBEdit *e : {dbeNMATRICULA, dbeNCARTAO, dbeCPF, dbeCELULAR, dbeFONE, dbeEMPRESA_FONE, dbeCD_LOGRADOURO,
                           dbeCD_BAIRRO, dbeCD_MUNICIPIO, dbeCEP})
        e->setCharCase(web::CharCase::Normal);
    // Each 9 in a mask takes one digit, so 12345678901 reads as 123.456.789-01 and the CEP
    // 12345678 as 12345-678.
    dbeCPF->setInputMask(QStringLiteral("999.999.999-99"));
    dbeCEP->setInputMask(QStringLiteral("99999-999"));
}

void TfrmPaciente_Flutuante::CriaMenus()
{
    btnImprimirMenu = pnBotoes->add<web::MenuButton>(QStringLiteral("btnImprimir"));
    btnImprimirMenu->setText(QStringLiteral("Imprimir"));
    btnImprimirMenu->setIcon(QStringLiteral("bs-imprimir"));
    btnPaciente = Botao(*pnBotoes, QStringLiteral("btnPaciente"), QStringLiteral("&Paciente"), -1, 5);
    btnPaciente->setHint(QStringLiteral("Remanejar o paciente flutuante para o cadastro de pacientes"));
    btnHistorico = pnBotoes->add<web::MenuButton>(QStringLiteral("btnHistorico"));
    btnHistorico->setText(QStringLiteral("Historico"));
    btnHistorico->setIcon(QStringLiteral("bs-editar"));
    // Shared action of both menus. It captures only this, because the click handlers keep copies
    // of it after CriaMenus has returned.
    const auto abre = [this](const TEntradaMenuFlutuante &e) {
        // Entries about one patient need a row in the list; the listing passes this test even when
        // the list is empty.
        if (e.precisaPaciente && !TemLinhas(*cdsLista)) {
            Mensagem(QStringLiteral("Primeiro selecione um paciente!"), TipoMensagem::Informacao);
            return;
        }
        // Gives an empty text when there is no row, so a screen opened without a patient starts
        // with blank boxes.
        const auto valor = [this](const char *coluna) {
            return TemLinhas(*cdsLista) ? cdsLista->fieldByName(QLatin1String(coluna))->asString() : QString();
        };
        // One table of box names serves all the screens these menus open. A range gets the same
        // patient at both ends: with number 1000025 in the list, edPacienteDe and edPacienteAte
        // both receive 1000025, and the user may widen it.
        MostraTelaModal(QLatin1String(e.tela), 0, QString(), [&](web::Form &tela) {
            for (const auto &[controle, coluna] :
                 {std::pair{"edPaciente", "NMATRICULA"}, std::pair{"edNome", "NOME"},
                  std::pair{"edNascimento", "DATANASCIMENTO"}, std::pair{"edPacienteDe", "NMATRICULA"},
                  std::pair{"edPacienteAte", "NMATRICULA"}, std::pair{"dePacienteDe", "NOME"},
                  std::pair{"dePacienteAte", "NOME"}})
                DefineTextoTela(tela, QLatin1String(controle), valor(coluna));
            // The listing of floating patients.
            if (auto *tipo = tela.find<web::ComboBox>(QStringLiteral("cmbTIPO")))
                tipo->setItemIndex(2);
        });
    };
    const auto menu = [&](web::MenuButton &botao, const QString &nome, const auto &entradas) {
        auto *pm = pnBotoes->add<web::PopupMenu>(nome);
        // The handler keeps a reference to e, which is sound because the entries belong to the
        // file-level tables and not to this call. A table local to the function would be gone by
        // the first click.
        for (const TEntradaMenuFlutuante &e : entradas)
            pm->addItem(QLatin1String(e.item), QString::fromUtf8(e.legenda))->clicked().connect([abre, &e] {
                abre(e);
            });
        botao.setDropdownMenu(pm);
        return pm;
    };
    pmImprimir = menu(*btnImprimirMenu, QStringLiteral("pmImprimir"), ImpressoesDoFlutuante);
    pmHistorico = menu(*btnHistorico, QStringLiteral("pmHistorico"), HistoricosDoFlutuante);
}

void TfrmPaciente_Flutuante::LigaEventos()
{
    edPaciente->exited().connect([this] { edPacienteExit(); });
    // Once the user edits the number, the rows shown no longer answer it. Closing the list and
    // hiding its navigation keeps anyone from acting on a patient found by the old number.
    const auto fechaLista = [this] {
        cdsLista->close();
        pnNavegar->setVisible(false);
    };
    edPaciente->changedByUser().connect(fechaLista);
    btnPesquisa_Matricula->clicked().connect([this] { btnPesquisa_MatriculaClick(); });
    btnPaciente->clicked().connect([this] { btnPacienteClick(); });
    dbeNMATRICULA->keyDown().connect([this](web::KeyEvent &t) { dbeNMATRICULAKeyDown(t); });
    dbeNOME->exited().connect([this] { dbeNOMEExit(); });
    dbeDATANASCIMENTO->exited().connect([this] { dbeDATANASCIMENTOExit(); });
    dbeMAE->exited().connect([this] { dbeMAEExit(); });
    dbeNCARTAO->exited().connect([this] { dbeNCARTAOExit(); });
    btnBuscaPacienteCNS->clicked().connect([this] { btnBuscaPacienteCNSClick(); });
    // Both phone edits share one handler. The pointer is captured by value, since the loop
    // variable no longer exists when the event fires.
    for (web::DBEdit *fone : {dbeCELULAR, dbeFONE})
        fone->exited().connect([this, fone] { dbeTelefoneExit(*fone); });
    dbeCD_LOGRADOURO->exited().connect([this] { dbeCD_LOGRADOUROExit(); });
    dbeNUMERO->exited().connect([this] { dbeNUMEROExit(); });
    btnBusca_Logradouro->clicked().connect([this] { btnBusca_LogradouroClick(); });
    btnBusca_Bairro->clicked().connect([this] { btnBusca_BairroClick(); });
    btnBusca_Municipio->clicked().connect([this] { btnBusca_MunicipioClick(); });
}

// ---- state ----

bool TfrmPaciente_Flutuante::Editando() const
{
    // Covers both inserting and changing. The exit handlers ask this first, as leaving an edit
    // while browsing must not touch the record.
    return Edicao().isActive() && Edicao().isEditing();
}

bool TfrmPaciente_Flutuante::Inserindo() const
{
    // True for a new record only; the searches for duplicates depend on it, so that a patient
    // already registered isn't reported as a double of himself.
    return Edicao().isActive() && Edicao().state() == data::DataSetState::Insert;
}

// Coluna must be a column of the edited dataset: the result is a reference and can't express a
// missing field.
data::Field &TfrmPaciente_Flutuante::Campo(const QString &Coluna) const
{
    return *Edicao().fieldByName(Coluna);
}

// Gives a null value when the unit's dataset is closed or lacks the column. Callers write the
// result straight to the record, so the unit is then left null.
QVariant TfrmPaciente_Flutuante::UnidadeAtual() const
{
    const data::ClientDataSet &ua = *dm()->cdsUA;
    const data::Field *unidade = ua.isActive() ? ua.findField(QStringLiteral("CD_UNIDADE")) : nullptr;
    return unidade ? unidade->value() : QVariant();
}

// ---- showing ----

void TfrmPaciente_Flutuante::PreparaTela()
{
    dm()->Carrega(*dmLista()->cdsLisRaca, TRaca::Class().Get_SQL(TipoSQL::Base));
    // An entry shows once its screen is registered; a menu without entries hides.
    const auto mostra = [](web::PopupMenu &Menu, web::Control &Botao, const auto &Entradas) {
        // Decides on the button from its entries: with one of two screens registered, that entry
        // alone shows and the button stays; with none, the button hides too.
        bool alguma = false;
        for (const TEntradaMenuFlutuante &e : Entradas) {
            const bool registrada = RegistroTelas().Registrada(QLatin1String(e.tela));
            Menu.item(QLatin1String(e.item))->setVisible(registrada);
            alguma = alguma || registrada;
        }
        Botao.setVisible(alguma);
    };
    mostra(*pmImprimir, *btnImprimirMenu, ImpressoesDoFlutuante);
    mostra(*pmHistorico, *btnHistorico, HistoricosDoFlutuante);
}

// The tag says why the screen was opened: 1 starts a new patient, 2 opens the patient whose number
// the caller has put in edPaciente. Both go through the visible buttons, so a user who isn't shown
// "Incluir" or "Alterar" stays on the list.
void TfrmPaciente_Flutuante::AposMostrar()
{
    if (tag() == 1 && btnIncluir->isVisible()) {
        btnIncluirClick();
    } else if (tag() == 2) {
        // The search has to come first, because the change works on the patient it finds.
        PesquisaMatricula(edPaciente->text());
        if (btnAlterar->isVisible())
            btnAlterarClick();
    }
}

// ---- search ----

bool TfrmPaciente_Flutuante::ConferePesquisa()
{
    // Accepts one of two kinds of search: by number alone, or by name and birth date, either or
    // both. CarregaLista makes the same choice again from the boxes, so the two must agree.
    if (!edPaciente->text().trimmed().isEmpty()) {
        // A number wins: the other boxes are emptied, so the list shows what was asked.
        if (!NumeroPaciente(edPaciente->text())) {
            // Refusing the text here matters: CarregaLista would take an unreadable number for no
            // number and search by the other boxes.
            Mensagem(MensagemMatriculaInvalida, TipoMensagem::Alerta);
            edPaciente->setFocus();
            return false;
        }
        edNome->setText(QString());
        edNascimento->clear();
        return true;
    }
    // A date begun but not valid is refused before the test for empty boxes, so the user hears
    // about the date and it never reaches the query.
    if (!edNascimento->isEmpty() && !edNascimento->isValid()) {
        Mensagem(QStringLiteral("Data inválida!"), TipoMensagem::Erro);
        edNascimento->setFocus();
        return false;
    }
    // A name made only of spaces counts as empty. This keeps an empty search from loading the
    // whole floating register.
    if (edNome->text().trimmed().isEmpty() && edNascimento->isEmpty()) {
        Mensagem(QStringLiteral("Preencha pelo menos um parâmetro para a pesquisa!"), TipoMensagem::Informacao);
        edPaciente->setFocus();
        return false;
    }
    return true;
}

void TfrmPaciente_Flutuante::CarregaLista(const QString &)
{
    // The condition stands outside the choices below, so every search is limited to floating
    // patients. The later pieces start with a blank and AND because a WHERE is already there.
    QString sql = TCadsocial::Class().Get_SQL(TipoSQL::Base) + QStringLiteral("WHERE P.FLG_FLUTUANTE = 'T'");
    QVariantMap parametros;
    // A valid number is the whole search; name and date aren't looked at. Otherwise "maria" alone
    // adds P.NOME STARTING WITH :NOME with "MARIA" bound, a birth date adds its own condition, and
    // the rows come ordered by name.
    if (const std::optional<qint64> numero = NumeroPaciente(edPaciente->text())) {
        sql += QStringLiteral(" AND P.NMATRICULA = :NMATRICULA");
        parametros.insert(ColunaMatricula, *numero);
    } else {
        if (const QString nome = edNome->text().trimmed(); !nome.isEmpty()) {
            // STARTING WITH finds the text only at the start of the name and minds the case, hence
            // the upper case of the bound value.
            sql += QStringLiteral(" AND P.NOME STARTING WITH :NOME");
            parametros.insert(QStringLiteral("NOME"), nome.toUpper());
        }
        if (!edNascimento->isEmpty()) {
            sql += QStringLiteral(" AND P.DATANASCIMENTO = :DATANASCIMENTO");
            parametros.insert(QStringLiteral("DATANASCIMENTO"), edNascimento->date());
        }
        sql += QStringLiteral(" ORDER BY P.NOME");
    }
    dm()->Carrega(*cdsLista, sql, parametros);
}

TCampoDigitado TfrmPaciente_Flutuante::CampoDaPesquisa(const QString &Parametro) const
{
    if (Parametro.compare(ColunaMatricula, Qt::CaseInsensitive) == 0)
        return {edPaciente, QStringLiteral("Matrícula")};
    if (Parametro.compare(QStringLiteral("DATANASCIMENTO"), Qt::CaseInsensitive) == 0)
        return {edNascimento, QStringLiteral("Nascimento")};
    // The name is the fallback for any parameter that is neither the number nor the birth date.
    return {edNome, QStringLiteral("Nome")};
}

void TfrmPaciente_Flutuante::PesquisaMatricula(const QString &Numero)
{
    // The number goes through the box and the search button, so one that comes from another screen
    // meets the same checks as one typed here.
    edPaciente->setText(Numero.trimmed());
    btnPesquisaClick();
}

void TfrmPaciente_Flutuante::edPacienteExit()
{
    // Leaving a filled number box searches at once; an empty one lets the user move on to the
    // name.
    if (!edPaciente->text().trimmed().isEmpty())
        btnPesquisaClick();
}

void TfrmPaciente_Flutuante::btnPesquisa_MatriculaClick()
{
    TfrmPesq_Paciente *pesquisa = frmPesq_Paciente();
    // The search form also offers to create patients and open other screens. Here it serves only
    // to pick one, so those buttons are hidden before it shows.
    for (web::Button *b :
         {pesquisa->btnNovo, pesquisa->btnNovoFlutuante, pesquisa->btnFichaCadastral, pesquisa->btnTrocarProntuario})
        b->setVisible(false);
    // Closing with Ok isn't enough, as the list may be empty. The picked number is searched again
    // here, where a patient who isn't floating gives no row.
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsLista)) {
        PesquisaMatricula(pesquisa->cdsLista->fieldByName(ColunaMatricula)->asString());
        return;
    }
    edNome->setFocus();
}

// ---- insert and change ----

void TfrmPaciente_Flutuante::NovoRegistro()
{
    lblBairro->setText(QString());
    // Both limits go back to zero so that the range of the street from the previous record isn't
    // applied to this one. Checking a street code sets them.
    vNumInicial = 0;
    vNumFinal = 0;
}

// Stamps the change on the record before the user edits it: date, user and unit. The street limits
// and the neighbourhood label start afresh as for a new patient.
void TfrmPaciente_Flutuante::PreparaAlteracao()
{
    // Only the day is recorded; the time is set to midnight.
    Campo(QStringLiteral("DT_ALTEROU")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // Without a positive user code the field keeps what it had, rather than taking a 0.
    if (const int usuario = uMM()->US_CODIGO.toInt(); usuario > 0)
        Campo(QStringLiteral("USUARIO_ALTEROU")).setValue(usuario);
    Campo(QStringLiteral("CD_UNIDADE_ALTEROU")).setValue(UnidadeAtual());
    lblBairro->setText(QString());
    vNumInicial = 0;
    vNumFinal = 0;
    // With tag 2 the focus is left alone, since the change was started by AposMostrar and not by
    // the user.
    if (tag() != 2)
        dbeNOME->setFocus();
}

// ---- save ----

bool TfrmPaciente_Flutuante::ConfereRegistro()
{
    // The checks run from name and sex to birth date and then the remaining required fields. The
    // first that fails ends the save, so the user deals with one message at a time.
    if (!ConfereObrigatorios({{QStringLiteral("NOME"), QStringLiteral("O nome do paciente é obrigatório!"), dbeNOME},
                              {QStringLiteral("SEXO"), QStringLiteral("O sexo do paciente é obrigatório!"), dbcSEXO}}))
        return false;
    // A date is tested with TemData and not with the text check above, and so has its own message
    // and focus.
    if (!TemData(Campo(QStringLiteral("DATANASCIMENTO")))) {
        Mensagem(QStringLiteral("A data de nascimento do paciente é obrigatória!"), TipoMensagem::Alerta);
        dbeDATANASCIMENTO->setFocus();
        return false;
    }
    if (!VerificaObrigatorios(Edicao(), QStringLiteral("FLG_FLUTUANTE")))
        return false;
    // A blank race becomes null, so that the column holds either a code or nothing.
    if (Campo(QStringLiteral("CD_RACA")).asString().trimmed().isEmpty())
        Campo(QStringLiteral("CD_RACA")).clear();
    // A new patient records the unit where the record began. A change records the unit that made
    // it and keeps the earlier number, which has to happen before the save because F3 may have put
    // another number in the record.
    if (Inserindo()) {
        Campo(QStringLiteral("CD_UNIDADE_ORIGEM")).setValue(UnidadeAtual());
    } else {
        Campo(QStringLiteral("CD_UNIDADE_ALTEROU")).setValue(UnidadeAtual());
        GuardaNumeroAnterior(Edicao());
    }
    return true;
}

int TfrmPaciente_Flutuante::Grava(const TListaDataSets &Datasets)
{
    // The number's own field is handed over, not a copy of its value.
    return GravaPaciente(Datasets, Campo(ColunaMatricula));
}

// Suppose the search was for 500 and F3 gave the patient 1000025: without this, the next search
// would still ask for 500 and miss the record just saved. An empty box is left empty, so a search
// by name stays one.
void TfrmPaciente_Flutuante::AposGravar()
{
    // A number search finds the saved patient again, under the number it has now.
    if (!edPaciente->text().trimmed().isEmpty())
        edPaciente->setText(Campo(ColunaMatricula).asString());
}

// ---- delete ----

bool TfrmPaciente_Flutuante::PodeExcluir()
{
    // Kept for GravaExclusao, which needs the number at a point where the current row can no
    // longer be relied on to give it. PodeExcluir must therefore run first.
    m_excluido = Campo(ColunaMatricula).value().toLongLong();
    // An empty list means nothing holds the patient; otherwise the message names the records that
    // do, and the deletion stops.
    const QStringList registros = RegistrosQueImpedemExclusao(m_excluido);
    if (registros.isEmpty())
        return true;
    Mensagem(MensagemPacienteVinculado(registros), TipoMensagem::Alerta);
    return false;
}

int TfrmPaciente_Flutuante::GravaExclusao(const TListaDataSets &Datasets)
{
    // The number comes from PodeExcluir. A refusal met during the deletion itself is shown through
    // the callback.
    return ExcluiPaciente(Datasets, m_excluido,
                          [this](const QString &Recusa) { Mensagem(Recusa, TipoMensagem::Alerta); });
}

// ---- the resident register ----

void TfrmPaciente_Flutuante::btnPacienteClick()
{
    // Works on the list's current row, not on the record page, so without rows there is nobody to
    // move.
    if (!TemLinhas(*cdsLista))
        return;
    if (Confirmacao(
            QStringLiteral("Deseja remanejar esse paciente flutuante para o cadastro de pacientes do sistema?")) != 6)
        return;
    // Copied before the other screen opens. That screen gets tag 3 and this number in its search
    // box. When it has been shown, the search runs again: a patient who is now a resident no
    // longer meets the FLG_FLUTUANTE condition and drops out of the list.
    const QString numero = cdsLista->fieldByName(ColunaMatricula)->asString();
    // The patient screen opens it for a change, makes it resident at its save and closes.
    if (MostraTelaModal(QStringLiteral("TfrmPaciente"), 3,
                        QStringLiteral("O Cadastro de Pacientes já está aberto. Feche-o e tente novamente!"),
                        [&numero](web::Form &tela) { DefineTextoTela(tela, QStringLiteral("edPaciente"), numero); }))
        btnPesquisaClick();
}

// ---- new number (F3) ----

void TfrmPaciente_Flutuante::dbeNMATRICULAKeyDown(web::KeyEvent &Tecla)
{
    // Other keys, and F3 while browsing, pass on unhandled.
    if (Tecla.key != web::Key::F3 || !Editando())
        return;
    // Marked before the question, so the key is used up even when the user says no.
    Tecla.handled = true;
    // On a yes the next key of CADSOCIAL2 is raised by 1000000: a key of 25 becomes number
    // 1000025.
    if (Confirmacao(QStringLiteral("Deseja atualizar número do prontuário do paciente?")) != 6)
        return;
    // Drawn at once: the counter moves on whether or not the record is saved.
    Campo(ColunaMatricula).setValue(GeraChave(QStringLiteral("CADSOCIAL2")) + 1000000);
}

// ---- entry checks ----

void TfrmPaciente_Flutuante::dbeNOMEExit()
{
    if (!Editando())
        return;
    data::Field &nome = Campo(QStringLiteral("NOME"));
    // Blanks around the name are removed, but the field is written only if that changes something:
    // " ANA " becomes "ANA", while "ANA" isn't touched.
    if (const QString digitado = nome.asString().trimmed(); !digitado.isEmpty() && digitado != nome.asString())
        nome.setValue(digitado);
    // The trimmed name is the end of it for a change; only a new patient goes on to the search for
    // others whose name sounds the same.
    if (!Inserindo() || nome.asString().isEmpty())
        return;
    SemErros([&] {
        OfereceDuplicados({TCadsocial::Class().Get_SQL(TCadsocial::PorNomeFonetico),
                           {{QStringLiteral("NOME_FONETICO"), Fonetica(nome.asString(), false)}}},
                          QString(), QStringLiteral("Paciente(s) encontrado(s) com o mesmo Nome"), false);
    });
}

// Goes from the date itself to the search for doubles: an empty date is left for the save to
// refuse, a doubtful one brings a notice and ends the check, and a good one is compared with other
// patients, for a new record only.
void TfrmPaciente_Flutuante::dbeDATANASCIMENTOExit()
{
    if (!Editando())
        return;
    const data::Field &nascimento = Campo(QStringLiteral("DATANASCIMENTO"));
    if (!TemData(nascimento))
        return;
    if (const QString aviso = AvisoNascimento(nascimento.asDate()); !aviso.isEmpty()) {
        Mensagem(aviso, TipoMensagem::Informacao);
        return;
    }
    if (!Inserindo())
        return;
    // Declared outside the lambda because the result is needed after it. It keeps its default
    // values if the search doesn't get as far as the assignment.
    TDuplicadosAchados achados;
    SemErros([&] {
        achados = OfereceDuplicados(
            ConsultaNascimentoParecido(Campo(QStringLiteral("NOME")).asString(), nascimento.asDate()),
            QStringLiteral("Já existe(m) paciente(s) cadastrada(s) com nome parecido e a mesma data de nascimento, "
                           "deseja visualizar?"),
            QStringLiteral("Paciente(s) encontrado(s) com nome parecido e a mesma data de nascimento"), false);
    });
    // Patients were found but the user chose not to look at them, so entry goes on at the card
    // number.
    if (achados.Achou && !achados.Viu)
        dbeNCARTAO->setFocus();
}

void TfrmPaciente_Flutuante::dbeMAEExit()
{
    // The search compares name, birth date and mother, so it waits until the mother and the date
    // are filled. Inserindo is asked first, as it also makes sure that the dataset is open before
    // its fields are read.
    if (!Inserindo() || Campo(QStringLiteral("MAE")).asString().trimmed().isEmpty() ||
        !TemData(Campo(QStringLiteral("DATANASCIMENTO"))))
        return;
    SemErros([&] {
        OfereceDuplicados(ConsultaMaeParecida(Campo(QStringLiteral("NOME")).asString(),
                                              Campo(QStringLiteral("DATANASCIMENTO")).asDate(),
                                              Campo(QStringLiteral("MAE")).asString()),
                          QString(),
                          QStringLiteral("Paciente(s) encontrado(s) com as mesmas características (1º Nome, 1º Nome "
                                         "da Mãe e Dt.Nascto)"),
                          false);
    });
}

void TfrmPaciente_Flutuante::dbeNCARTAOExit()
{
    if (!Editando() || Campo(QStringLiteral("NCARTAO")).asString().trimmed().isEmpty())
        return;
    // Punctuation typed with the number doesn't count, as only the digits are checked. A number
    // that fails takes the user back to the edit; an empty one was let through above.
    if (!ValidaCNS(ApenasDigitos(Campo(QStringLiteral("NCARTAO")).asString()), true))
        dbeNCARTAO->setFocus();
}

void TfrmPaciente_Flutuante::dbeTelefoneExit(web::DBEdit &Edit)
{
    if (!Editando())
        return;
    // The field comes from the edit that was left, which is how one handler serves both phones.
    data::Field &telefone = *Edit.field();
    // Only digits are counted: "3221-45" has 6 and is cleared, "3221-4567" has 8 and stays. A text
    // without any digit isn't cleared by this rule.
    const qsizetype digitos = ApenasDigitos(telefone.asString()).size();
    // A number too short to dial is no number.
    if (digitos >= 1 && digitos <= 7)
        telefone.clear();
    // The edit is given the field's text again, so that it also shows a number that has just been
    // cleared.
    TextoCliente(&Edit, telefone.asString());
}

// Looks the street up by its code and spreads its data over the address. An empty code is accepted
// and changes nothing.
void TfrmPaciente_Flutuante::dbeCD_LOGRADOUROExit()
{
    if (!Editando())
        return;
    const QString codigo = Campo(QStringLiteral("CD_LOGRADOURO")).asString().trimmed();
    if (codigo.isEmpty())
        return;
    const QVariantMap rua =
        dm()->LeValores(TRuas::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_LOGRADOURO"), codigo}});
    // No row for the code. The search opens in its place, and a street picked there comes back
    // through this same handler with its new code.
    if (rua.isEmpty()) {
        // Read before the search opens over it.
        Confirmacao(QStringLiteral("Código de logradouro inválido!"), TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK);
        btnBusca_LogradouroClick();
        return;
    }
    for (const auto &[origem, destino] : CopiasDaRua) {
        // Only values the street really has are copied, so a street without a neighbourhood
        // doesn't wipe the one already entered.
        const QVariant valor = rua.value(QLatin1String(origem));
        if (!valor.isNull() && !valor.toString().trimmed().isEmpty())
            Campo(QLatin1String(destino)).setValue(valor);
    }
    // The limits are kept for dbeNUMEROExit, which compares the house number with them. The lower
    // one is read with 0 as its second argument and the upper one with 99999, the widest range for
    // the street.
    vNumInicial = LimiteDaRua(rua.value(QStringLiteral("NR_INI")), 0);
    vNumFinal = LimiteDaRua(rua.value(QStringLiteral("NR_FIM")), 99999);
    // Comes after the copies on purpose: when the code itself yields a CEP, that one replaces
    // whatever the street's row supplied.
    if (const std::optional<QString> cep = CepDoCodigo(codigo))
        Campo(QStringLiteral("CEP")).setValue(*cep);
}

void TfrmPaciente_Flutuante::dbeNUMEROExit()
{
    if (!Editando())
        return;
    // Compares the number with the limits left by the last street check; an empty text means there
    // is nothing to object to. The number isn't erased, the user is only sent back to it.
    const QString aviso = AvisoNumeroForaDaFaixa(Campo(QStringLiteral("NUMERO")).asString(), vNumInicial, vNumFinal);
    if (aviso.isEmpty())
        return;
    Mensagem(aviso, TipoMensagem::Informacao);
    dbeNUMERO->setFocus();
}

// ---- lookups ----

void TfrmPaciente_Flutuante::btnBusca_LogradouroClick()
{
    dbeCD_LOGRADOURO->setFocus();
    TfrmPesq_Logradouro *pesquisa = frmPesq_Logradouro();
    // Editing is tested after the search closes, right before the write, because only a record
    // being inserted or changed may take the code.
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa) && Editando()) {
        Campo(QStringLiteral("CD_LOGRADOURO"))
            .setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_LOGRADOURO"))->value());
        // Setting the field from code isn't the same as leaving the edit, so the handler is called
        // directly; without it the address and the number limits would stay those of the former
        // street.
        dbeCD_LOGRADOUROExit();
    }
}

void TfrmPaciente_Flutuante::btnBusca_BairroClick()
{
    TfrmPesq_Bairro *pesquisa = frmPesq_Bairro();
    // Writes the code alone; as with the street, nothing is written after a cancelled search, an
    // empty result or outside an insert or change.
    if (pesquisa->showModal() == web::ModalResult::Ok && TemLinhas(*pesquisa->cdsPesquisa) && Editando())
        Campo(QStringLiteral("CD_BAIRRO"))
            .setValue(pesquisa->cdsPesquisa->fieldByName(QStringLiteral("CD_BAIRRO"))->value());
}

void TfrmPaciente_Flutuante::btnBusca_MunicipioClick()
{
    dbeCD_MUNICIPIO->setFocus();
    // The last argument names the municipality register, which the search can open to add one that
    // is missing.
    PesquisaCampo(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                  QStringLiteral("MUNICIPIO"), Campo(QStringLiteral("CD_MUNICIPIO")), QStringLiteral("TfrmMunicipios"));
}

// Each session has its own form, so users don't share a record being edited. Outside a session the
// result is null, which callers must be ready for.
TfrmPaciente_Flutuante *frmPaciente_Flutuante()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPaciente_Flutuante>() : nullptr;
}
