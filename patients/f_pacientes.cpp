#include "patients/f_pacientes.h"

#include "core/MainModule.h"
#include "core/UniVelantriDBComboBox.h"
#include "core/u_dm_listas.h"
#include "core/u_dm_principal.h"
#include "core/u_estados_tela.h"
#include "core/u_gera_chave.h"
#include "core/u_gravacao.h"
#include "core/u_mensagens.h"
#include "core/u_provedores.h"
#include "core/u_trata_erros.h"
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

TDefinicaoCadastro DefinicaoPacientes()
{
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

// The photo rows are read through the photo connection's reader.
void CarregaFotos(const QString &Sql, const QVariantMap &Parametros)
{
    Tdm &d = *dm();
    d.cdsGet_Foto->close();
    d.cdsGet_Foto->setCommandText(Sql);
    for (auto it = Parametros.begin(); it != Parametros.end(); ++it)
        d.cdsGet_Foto->params().paramByName(it.key()).setValue(it.value());
    d.cdsGet_Foto->OpenSetDataTo(*d.cdsPacFot);
}

QString DescricaoDoErro(int Passo, const std::exception &Erro)
{
    return QStringLiteral("Descrição do erro (%1): \r\r").arg(Passo) + TextoDaExcecao(Erro);
}

} // namespace

TfrmPaciente::TfrmPaciente() : TfrmCadastroBase(DefinicaoPacientes())
{
    Tdm &d = *dm();
    edNome = edPesquisa;
    dsPacUni = create<web::DataSource>(QStringLiteral("dsPacUni"), d.cdsPacUni);
    dsPacFot = create<web::DataSource>(QStringLiteral("dsPacFot"), d.cdsPacFot);
    cdsPacUso = create<data::ClientDataSet>(QStringLiteral("cdsPacUso"));
    LigaGravacao(*cdsPacUso, *d.dspPacUso);
    dsPacUso = create<web::DataSource>(QStringLiteral("dsPacUso"), cdsPacUso);

    CriaMenus();
    CriaListaDePesquisa();
    CriaCabecalho();
    pgcCadastro = pnCadastro->add<web::PageControl>(QStringLiteral("pgcCadastro"));
    CriaDadosPessoais();
    CriaEndereco();
    CriaDocumentacao();
    CriaProgramas();
    CriaUsoContinuo();
    CriaFotos();
    CriaProntuarios();
    dbeDescricao = dbeNOME;
    PrimeiroCampo = dbeNOME;
    LigaEventos();

    // After the pattern's own show: the list page starts at the number box.
    shown().connect([this] {
        if (!Editando())
            edPaciente->setFocus();
    });
    closed().connect([this] {
        // The patient's companions are this screen's; the patient record goes back to
        // whoever held it before.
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
    return Edicao().state() == data::DataSetState::Insert;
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
    return !cadastro.isNull() && cadastro.toInt() > 0 ? cadastro : UnidadeAtual();
}

void TfrmPaciente::MostraPagina(web::TabSheet *Pagina, web::Control *Foco)
{
    pgcPrincipal->setActivePage(tsCadastro);
    pgcCadastro->setActivePage(Pagina);
    if (Foco)
        Foco->setFocus();
}

// ---- showing ----

void TfrmPaciente::PreparaTela()
{
    Tdm &d = *dm();
    m_pacienteGuardado.emplace(*d.cdsPaciente);
    const QVariantMap municipio = d.LeValores(TDadosMunicipios::Class().Get_SQL(TDadosMunicipios::Configuracao));
    vAceita_Acentos = municipio.value(QStringLiteral("FLG_CADSOCIAL_ACENTOS")).toString();
    vProntuario = municipio.value(QStringLiteral("FLG_PRONT_FISICO")).toString();
    vSetor = municipio.value(QStringLiteral("FLG_LIBERA_SETOR")).toString();
    // Sector codes come from the household register unless the municipality lets them be typed.
    for (web::DBEdit *setor : {dbeSEGMENTO, dbeAREA, dbeMICROAREA, dbeFAMILIA})
        setor->setTag(vSetor == u"S" ? TagControle::Nenhuma : TagControle::SomenteLeitura);
    // Charts numbered by the system are never typed.
    dbeFISICO->setTag(vProntuario == u"I" || vProntuario == u"S" ? TagControle::SempreDesabilitado
                                                                 : TagControle::Nenhuma);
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
    switch (tag()) {
    case 1:
        if (btnIncluir->isVisible())
            btnIncluirClick();
        break;
    case 2:
    case 3: {
        bool numero = false;
        const qint64 matricula = edPaciente->text().trimmed().toLongLong(&numero);
        if (!numero)
            break;
        PesquisaMatricula(matricula);
        if (btnAlterar->isVisible())
            btnAlterarClick();
        break;
    }
    default: break;
    }
}

bool TfrmPaciente::FechaAoTerminar(bool Salvou) const
{
    return tag() == 2 || tag() == 3 || TfrmCadastroBase::FechaAoTerminar(Salvou);
}

// ---- insert ----

void TfrmPaciente::NovoRegistro()
{
    Tdm &d = *dm();
    const auto fecha = [&] {
        for (data::ClientDataSet *ds : {d.cdsPaciente, d.cdsPacUni, d.cdsPacFot, cdsPacUso})
            ds->close();
    };
    try {
        d.Carrega(*d.cdsPacUni, TCadsocial_caduni::Class().Get_SQL(TipoSQL::Vazio));
        d.Carrega(*cdsPacUso, TCadsocial_continuo::Class().Get_SQL(TipoSQL::Vazio));
        dmLista()->cdsLisProntPac->close();
        dmLista()->cdsLisProntPacExc->close();
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        Mensagem(QStringLiteral("Erro ao tentar incluir paciente!\r\r") + DescricaoDoErro(1, e), TipoMensagem::Erro);
        fecha();
        throw web::Abort();
    }
    try {
        CarregaFotos(TFotos::Class().Get_SQL(TipoSQL::Vazio), {});
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        Mensagem(QStringLiteral("Erro ao tentar abrir banco de Fotos do Paciente!\r\r") + DescricaoDoErro(2, e),
                 TipoMensagem::Erro);
        fecha();
        throw web::Abort();
    }
    d.cdsPacUni->append();
    d.cdsPacFot->append();
    m_soFotoPendente = false;
    m_numeroAnterior.reset();
    // A new patient belongs to the unit that registers for the current one.
    Campo(QStringLiteral("CD_UNIDADE_ORIGEM")).setValue(UnidadeCadastro());
    d.cdsPacUni->fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(UnidadeCadastro());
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
    const struct {
        const QString &valor;
        const char *coluna;
    } endereco[] = {{Paci_Endereco, "ENDERECO"}, {Paci_Logradouro, "CD_LOGRADOURO"}, {Paci_Numero, "NUMERO"},
                    {Paci_Bairro, "CD_BAIRRO"},  {Paci_CEP, "CEP"},                {Paci_Municipio, "CD_MUNICIPIO"}};
    for (const auto &e : endereco)
        if (!e.valor.isEmpty())
            Campo(QString::fromLatin1(e.coluna)).setValue(e.valor);
    // No insurer chosen yet: no plan to choose.
    dblCD_PLANO->setVisible(false);
    lblPlano->setVisible(false);
    dbeCONVENIO->setWidth(344);
    for (web::Control *c : std::initializer_list<web::Control *>{dbeCD_BAIRRO, btnBusca_Bairro, dbeCD_MUNICIPIO,
                                                                 btnBusca_Municipio, dbeENDERECO, dbeCEP})
        c->setTag(TagControle::Nenhuma);
    vNumInicial = 0;
    vNumFinal = 99999;
    dbeNMATRICULA->setVisible(false);
    lbNMATRICULA->setVisible(false);
    chRepetir->setVisible(tag() == 0);
    pgcCadastro->setActivePage(tsDadosPessoais);
    // The pattern sets the edit state right after this hook; the situation's rule reads it.
    ModoEdicao(this);
    RegraDaSituacao();
}

// ---- change ----

bool TfrmPaciente::PodeAlterar()
{
    return ConfereSetor();
}

void TfrmPaciente::PreparaAlteracao()
{
    Tdm &d = *dm();
    chRepetir->setVisible(false);
    m_soFotoPendente = false;
    m_numeroAnterior.reset();
    // A floating patient opened here becomes resident when saved.
    Campo(QStringLiteral("FLG_FLUTUANTE")).setValue(QStringLiteral("F"));
    if (const int usuario = uMM()->US_CODIGO.toInt(); usuario > 0)
        Campo(QStringLiteral("USUARIO_ALTEROU")).setValue(usuario);
    Campo(QStringLiteral("CD_UNIDADE_ALTEROU")).setValue(UnidadeAtual());
    if (Campo(QStringLiteral("CD_UNIDADE_ORIGEM")).isNull())
        Campo(QStringLiteral("CD_UNIDADE_ORIGEM")).setValue(UnidadeAtual());
    if (d.cdsPacUni->isActive() && !d.cdsPacUni->isEmpty()) {
        d.cdsPacUni->edit();
    } else {
        if (!d.cdsPacUni->isActive())
            d.Carrega(*d.cdsPacUni, TCadsocial_caduni::Class().Get_SQL(TipoSQL::Vazio));
        d.cdsPacUni->append();
        d.cdsPacUni->fieldByName(QStringLiteral("CD_UNIDADE"))->setValue(UnidadeCadastro());
    }
    if (!d.cdsPacFot->isActive())
        CarregaFotos(TFotos::Class().Get_SQL(TipoSQL::Vazio), {});
    if (d.cdsPacFot->isEmpty())
        d.cdsPacFot->append();
    else
        d.cdsPacFot->edit();
    d.cdsPacFot->fieldByName(QStringLiteral("NMATRICULA"))->setValue(Campo(QStringLiteral("NMATRICULA")).value());
    if (!cdsPacUso->isActive())
        d.Carrega(*cdsPacUso, TCadsocial_continuo::Class().Get_SQL(TipoSQL::Vazio));
    RegraDaNacionalidade();
    pgcCadastro->setActivePage(tsDadosPessoais);
    dbeNMATRICULA->setVisible(true);
    lbNMATRICULA->setVisible(true);
    vNumInicial = 0;
    vNumFinal = 99999;
    dbeNOME->setFocus();
}

// ---- cancel ----

void TfrmPaciente::FechaEdicao()
{
    Tdm &d = *dm();
    for (data::ClientDataSet *ds : {d.cdsPaciente, d.cdsPacUni, d.cdsPacFot, cdsPacUso})
        ds->close();
    m_soFotoPendente = false;
    m_numeroAnterior.reset();
}

TfrmPaciente *frmPaciente()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPaciente>() : nullptr;
}
