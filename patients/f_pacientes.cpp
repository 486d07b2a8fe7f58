// The patient screen: its making, showing, opening modes, and the insert, change and
// cancel of a patient.
#include "patients/f_pacientes.h"

#include "core/shell/MainModule.h"
#include "core/shell/UniVelantriDBComboBox.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "core/data/u_gera_chave.h"
#include "core/data/u_gravacao.h"
#include "core/routines/u_mensagens.h"
#include "core/data/u_provedores.h"
#include "core/routines/u_trata_erros.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_cadsocial_caduni.h"
#include "tables/u_classe_cadsocial_continuo.h"
#include "tables/u_classe_cadsocial_obrigatorios.h"
#include "tables/u_classe_dadosmunicipios.h"
#include "tables/u_classe_fotos.h"
#include "tables/u_classe_planos.h"
#include "tables/u_classe_raca.h"
#include "tables/u_classe_tipoescolaridade.h"
#include "tables/u_classe_tipoidentidade.h"

namespace {

// Describes the register to the base class. Edicao is the session's shared cdsPaciente and not a
// dataset of this screen, which is why PreparaTela sets its earlier content aside and the close
// gives it back.
TDefinicaoCadastro DefinicaoPacientes()
{
    // Column names are plain ASCII, but the titles carry accents, so they must be read as UTF-8 or
    // "Matrícula" would show garbled.
    const auto coluna = [](const char *campo, const char *titulo, int largura) {
        return TColunaLista{QString::fromLatin1(campo), QString::fromUtf8(titulo), largura};
    };
    return {.Nome = QStringLiteral("frmPaciente"),
            .Legenda = QStringLiteral(".: Cadastro de Pacientes"),
            .TituloEdicao = QStringLiteral("Dados do Paciente"),
            .Classe = &TCadsocial::Class(),
            .Edicao = dm()->cdsPaciente,
            .Chave = QStringLiteral("NMATRICULA"),
            .ColunaPesquisa = QStringLiteral("NOME"),
            .Opcao = QStringLiteral("Cad_Pacientes"),
            .NomePesquisa = QStringLiteral("edNome"),
            .RotuloPesquisa = QStringLiteral("Nome"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o paciente "),
            .InclusaoRapida = false,
            .Colunas = {coluna("NMATRICULA", "Matrícula", 75),
                        coluna("NOME", "Nome", 280),
                        coluna("SEXO", "Sexo", 40),
                        coluna("DATANASCIMENTO", "Nascimento", 85),
                        coluna("IDADE", "Idade", 45),
                        coluna("NCARTAO", "Cartão SUS", 130),
                        coluna("RG", "RG", 100),
                        coluna("CPF", "CPF", 110),
                        coluna("PRONTUARIO_FISICO", "Prontuário", 85),
                        coluna("SEGMENTO", "Segmento", 65),
                        coluna("AREA", "Área", 50),
                        coluna("MICROAREA", "Microárea", 65),
                        coluna("FAMILIA", "Família", 55),
                        coluna("ENDERECO", "Endereço", 220),
                        coluna("NUMERO", "Número", 60),
                        coluna("BAIRRO", "Bairro", 140),
                        coluna("FONE", "Telefone", 110),
                        coluna("CELULAR", "Celular", 110)}};
}

// The step number tells which load failed: NovoRegistro passes 1 for the companion records and 2
// for the photos, giving "Descrição do erro (2): " and the exception's text.
QString DescricaoDoErro(int Passo, const std::exception &Erro)
{
    return QStringLiteral("Descrição do erro (%1): \r\r").arg(Passo) + TextoDaExcecao(Erro);
}

} // namespace

TfrmPaciente::TfrmPaciente() : TfrmCadastroBase(DefinicaoPacientes())
{
    Tdm &d = *dm();
    dsPacUni = create<web::DataSource>(QStringLiteral("dsPacUni"), d.cdsPacUni);
    dsPacFot = create<web::DataSource>(QStringLiteral("dsPacFot"), d.cdsPacFot);
    // The unit and photo companions live in the session's data module, while this dataset belongs
    // to the form; LigaGravacao ties it to the module's provider dspPacUso.
    cdsPacUso = create<data::ClientDataSet>(QStringLiteral("cdsPacUso"));
    LigaGravacao(*cdsPacUso, *d.dspPacUso);
    dsPacUso = create<web::DataSource>(QStringLiteral("dsPacUso"), cdsPacUso);

    CriaBotoes();
    CriaListaDePesquisa();
    CriaCabecalho();
    CriaDadosPessoais();
    CriaEndereco();
    CriaDocumentacao();
    CriaProgramas();
    CriaUsoContinuo();
    CriaFotos();
    CriaProntuarios();
    // These pointers can be set only after the Cria calls above have made the controls.
    dbeDescricao = dbeNOME;
    PrimeiroCampo = dbeNOME;
    PrimeiraPesquisa = edPaciente;
    LigaEventos();

    closed().connect([this] {
        // The companions are this screen's; the patient record goes back to whoever held it.
        dm()->cdsPacUni->close();
        dm()->cdsPacFot->close();
        cdsPacUso->close();
        if (m_pacienteGuardado)
            m_pacienteGuardado->Devolve();
    });
}

// ---- state ----

bool TfrmPaciente::Inserindo() const
{
    return Edicao().isActive() && Edicao().state() == data::DataSetState::Insert;
}

bool TfrmPaciente::Editando() const
{
    return Edicao().isActive() && Edicao().isEditing();
}

data::Field &TfrmPaciente::Campo(const QString &Coluna) const
{
    return *Edicao().fieldByName(Coluna);
}

QVariant TfrmPaciente::ValorUnidade(const QString &Coluna) const
{
    const data::ClientDataSet &ua = *dm()->cdsUA;
    // A closed unit dataset or an absent column gives a null value instead of an error, so callers
    // must be ready for null.
    const data::Field *campo = ua.isActive() ? ua.findField(Coluna) : nullptr;
    return campo ? campo->value() : QVariant();
}

QVariant TfrmPaciente::UnidadeAtual() const
{
    return ValorUnidade(QStringLiteral("CD_UNIDADE"));
}

QVariant TfrmPaciente::UnidadeCadastro() const
{
    const QVariant cadastro = ValorUnidade(QStringLiteral("CD_UNIDADE_CADASTRO"));
    // The registering unit wins when it is above 0. With CD_UNIDADE 12 and CD_UNIDADE_CADASTRO 3
    // the result is 3; with null or 0 there it is 12.
    return !cadastro.isNull() && cadastro.toInt() > 0 ? cadastro : UnidadeAtual();
}

void TfrmPaciente::MostraPagina(web::TabSheet *Pagina, web::Control *Foco)
{
    // The outer page is switched first, then the inner one, and the focus comes last, so the
    // control is on a visible page when it receives it.
    pgcPrincipal->setActivePage(tsCadastro);
    pgcCadastro->setActivePage(Pagina);
    if (Foco)
        Foco->setFocus();
}

bool TfrmPaciente::ProntuarioNumerado() const
{
    // Both codes make the chart number read-only in PreparaTela. They part in NovoRegistro, where
    // "I" alone draws a number as the insert opens.
    return vProntuario == u"I" || vProntuario == u"S";
}

// ---- showing ----

void TfrmPaciente::PreparaTela()
{
    Tdm &d = *dm();
    // Whatever this screen does to the shared record, its holder gets it back at the close.
    if (!m_pacienteGuardado)
        m_pacienteGuardado.emplace(*d.cdsPaciente);
    // A column absent from the map reads as an empty string. The defaults are then the strict one
    // for the sector codes, which stay read-only, and the open one for the chart number, which can
    // be typed.
    const QVariantMap municipio = d.LeValores(TDadosMunicipios::Class().Get_SQL(TDadosMunicipios::Configuracao));
    vAceita_Acentos = municipio.value(QStringLiteral("FLG_CADSOCIAL_ACENTOS")).toString();
    vProntuario = municipio.value(QStringLiteral("FLG_PRONT_FISICO")).toString();
    vSetor = municipio.value(QStringLiteral("FLG_LIBERA_SETOR")).toString();
    // Sector codes come from the household register unless the municipality lets them be typed.
    for (web::DBEdit *setor : {dbeSEGMENTO, dbeAREA, dbeMICROAREA, dbeFAMILIA})
        setor->setTag(vSetor == u"S" ? TagControle::Nenhuma : TagControle::SomenteLeitura);
    // Charts numbered by the system are never typed.
    dbeFISICO->setTag(ProntuarioNumerado() ? TagControle::SomenteLeitura : TagControle::Nenhuma);
    // A null unit code turns into empty text, leaving just the blank in the label.
    lblUnidade_Cadastro->setText(ValorUnidade(QStringLiteral("CD_UNIDADE_CADASTRO")).toString() + QLatin1Char(' '));
    pgcCadastro->setActivePage(tsDadosPessoais);

    TdmLista &listas = *dmLista();
    d.Carrega(*d.cdsPacFields, TCadsocial_obrigatorios::Class().Get_SQL(TipoSQL::Base));
    d.Carrega(*listas.cdsLisRaca, TRaca::Class().Get_SQL(TipoSQL::Base));
    d.Carrega(*listas.cdsLisIdent, TTipoidentidade::Class().Get_SQL(TipoSQL::Base));
    d.Carrega(*listas.cdsLisEscol, TTipoescolaridade::Class().Get_SQL(TipoSQL::Base));
    d.Carrega(*listas.cdsLisPlano, TPlanos::Class().Get_SQL(TipoSQL::Base));

    btnFamilia->setVisible(false);
    btnFlutuante->setVisible(false);
    MostraEntradasRegistradas();
}

void TfrmPaciente::AposMostrar()
{
    // The opener chooses the mode through the form's tag: 1 starts an insert, 2 and 3 find a
    // patient and start a change, any other value leaves the screen on its list. A hidden button
    // also blocks its automatic start.
    switch (tag()) {
    case 1:
        if (btnIncluir->isVisible())
            btnIncluirClick();
        break;
    case 2:
    case 3:
        // For these modes the opener must have put the patient's number in edPaciente before
        // showing the screen.
        PesquisaMatricula(edPaciente->text().trimmed());
        if (btnAlterar->isVisible())
            btnAlterarClick();
        break;
    default: break;
    }
}

bool TfrmPaciente::FechaAoTerminar(bool) const
{
    // Opened for one patient (the patient search's registration form, the floating screen).
    return tag() == 2 || tag() == 3;
}

// ---- insert ----

void TfrmPaciente::NovoRegistro()
{
    // Opens empty companions beside the new patient and fills in the defaults. The patient record
    // is written to without being appended here, so it must already be in insert state when this
    // runs.
    Tdm &d = *dm();
    // Tells the error, closes the patient and its companions so no half-opened set remains, and
    // leaves through Abort. Since it is called inside a catch block, the neighbouring handlers do
    // not catch that Abort and the whole method ends.
    const auto abandona = [&](const QString &mensagem) {
        Mensagem(mensagem, TipoMensagem::Erro);
        for (data::ClientDataSet *ds : {static_cast<data::ClientDataSet *>(d.cdsGet_Data), d.cdsPaciente, d.cdsPacUni,
                                        d.cdsPacFot, cdsPacUso})
            ds->close();
        throw web::Abort();
    };
    try {
        d.Carrega(*d.cdsPacUni, TCadsocial_caduni::Class().Get_SQL(TipoSQL::Vazio));
        d.Carrega(*cdsPacUso, TCadsocial_continuo::Class().Get_SQL(TipoSQL::Vazio));
        dmLista()->cdsLisProntPac->close();
        dmLista()->cdsLisProntPacExc->close();
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        abandona(QStringLiteral("Erro ao tentar incluir paciente!\r\r") + DescricaoDoErro(1, e));
    }
    try {
        CarregaFotos(TFotos::Class().Get_SQL(TipoSQL::Vazio), {});
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        abandona(QStringLiteral("Erro ao tentar abrir banco de Fotos do Paciente!\r\r") + DescricaoDoErro(2, e));
    }
    // Both companions need a current row before the defaults below can be set. cdsPacUso gets
    // none: it starts as an empty list.
    d.cdsPacUni->append();
    d.cdsPacFot->append();
    m_soFotoPendente = false;
    // A new patient belongs to the unit that registers for the current one.
    Campo(QStringLiteral("CD_UNIDADE_ORIGEM")).setValue(UnidadeCadastro());
    d.cdsPacUni->fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(UnidadeCadastro());
    // The counter's name includes the current unit, so unit 12 draws from "PRONTUARIO-12" and each
    // unit has its own sequence.
    if (vProntuario == u"I") {
        try {
            d.cdsPacUni->fieldByName(QStringLiteral("USOMUN"))
                ->setValue(QString::number(GeraChave(QStringLiteral("PRONTUARIO-") + UnidadeAtual().toString())));
        } catch (const web::Abort &) {
            throw;
        } catch (const std::exception &) {
            // The chart may still be typed or numbered at the save.
        }
    }
    // Address values already held by the screen are offered to the new patient. An empty one is
    // skipped, so its column is not overwritten with blank text.
    const struct {
        const QString &valor;
        const char *coluna;
    } endereco[] = {{Paci_Endereco, "ENDERECO"}, {Paci_Logradouro, "CD_LOGRADOURO"}, {Paci_Numero, "NUMERO"},
                    {Paci_Bairro, "CD_BAIRRO"},  {Paci_CEP, "CEP"},                {Paci_Municipio, "CD_MUNICIPIO"}};
    for (const auto &e : endereco)
        if (!e.valor.isEmpty())
            Campo(QString::fromLatin1(e.coluna)).setValue(e.valor);
    // No insurer chosen yet: no plan to choose. The address edits follow no street yet.
    dblCD_PLANO->setVisible(false);
    lblPlano->setVisible(false);
    // The insurer box takes a width of 344 while the plan controls beside it are hidden.
    dbeCONVENIO->setSize(344, dbeCONVENIO->height());
    for (web::Control *c : std::initializer_list<web::Control *>{dbeCD_BAIRRO, btnBusca_Bairro, dbeCD_MUNICIPIO,
                                                                 btnBusca_Municipio, dbeENDERECO, dbeCEP})
        c->setTag(TagControle::Nenhuma);
    // Insert and change both reset this range to 0 through 99999, so limits set for an earlier
    // patient do not carry over.
    vNumInicial = 0;
    vNumFinal = 99999;
    dbeNMATRICULA->setVisible(false);
    // The repeat option is offered only when the screen was opened normally, with tag 0; the
    // change path always hides it.
    chRepetir->setVisible(tag() == 0);
    lblBairro->setText(QString());
    pgcCadastro->setActivePage(tsDadosPessoais);
}

void TfrmPaciente::PreparaInclusao()
{
    RegraDaSituacao(true);
}

// ---- change ----

bool TfrmPaciente::PodeAlterar()
{
    return ConfereSetor();
}

void TfrmPaciente::PreparaAlteracao()
{
    // Stamps the change and brings the unit and photo companions to an editable row, whether they
    // were loaded, empty or closed. The patient record must already be in edit state, since fields
    // are set at once.
    Tdm &d = *dm();
    chRepetir->setVisible(false);
    m_soFotoPendente = false;
    // A floating patient opened here becomes resident when saved.
    Campo(QStringLiteral("FLG_FLUTUANTE")).setValue(QStringLiteral("F"));
    // A user code that is empty or not a number converts to 0, and the previous USUARIO_ALTEROU
    // then stays.
    if (const int usuario = uMM()->US_CODIGO.toInt(); usuario > 0)
        Campo(QStringLiteral("USUARIO_ALTEROU")).setValue(usuario);
    Campo(QStringLiteral("CD_UNIDADE_ALTEROU")).setValue(UnidadeAtual());
    // An origin already recorded is kept; only a missing one is filled, here with the current unit
    // and not the registering one that an insert uses.
    if (Campo(QStringLiteral("CD_UNIDADE_ORIGEM")).isNull())
        Campo(QStringLiteral("CD_UNIDADE_ORIGEM")).setValue(UnidadeAtual());
    if (!d.cdsPacUni->isActive())
        d.Carrega(*d.cdsPacUni, TCadsocial_caduni::Class().Get_SQL(TipoSQL::Vazio));
    // A patient without a unit row gets one now, marked with the registering unit; an existing row
    // is edited in place, so no second row is added.
    if (d.cdsPacUni->isEmpty()) {
        d.cdsPacUni->append();
        d.cdsPacUni->fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(UnidadeCadastro());
    } else {
        d.cdsPacUni->edit();
    }
    if (!d.cdsPacFot->isActive())
        CarregaFotos(TFotos::Class().Get_SQL(TipoSQL::Vazio), {});
    if (d.cdsPacFot->isEmpty())
        d.cdsPacFot->append();
    else
        d.cdsPacFot->edit();
    // Set after either branch, because a freshly appended photo row has no patient number yet.
    d.cdsPacFot->fieldByName(QStringLiteral("NMATRICULA"))->setValue(Campo(QStringLiteral("NMATRICULA")).value());
    // An empty list is enough here; no blank row is appended, unlike the two companions above.
    if (!cdsPacUso->isActive())
        d.Carrega(*cdsPacUso, TCadsocial_continuo::Class().Get_SQL(TipoSQL::Vazio));
    RegraDaNacionalidade();
    RegraDaSituacao(false);
    pgcCadastro->setActivePage(tsDadosPessoais);
    lblBairro->setText(QString());
    dbeNMATRICULA->setVisible(true);
    vNumInicial = 0;
    vNumFinal = 99999;
    dbeNOME->setFocus();
}

// ---- cancel ----

void TfrmPaciente::FechaEdicao()
{
    // The patient and the companions close together. PreparaAlteracao loads an empty companion
    // only when it finds one closed, so a set left open would let the next change edit the
    // previous patient's row.
    Tdm &d = *dm();
    for (data::ClientDataSet *ds : {d.cdsPaciente, d.cdsPacUni, d.cdsPacFot, cdsPacUso})
        ds->close();
    m_soFotoPendente = false;
}

// Gives null when no session is current, so callers must test the result before using it.
TfrmPaciente *frmPaciente()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPaciente>() : nullptr;
}
