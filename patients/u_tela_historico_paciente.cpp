/*
 * The common part of the patient history screens: choosing a patient, loading the lists, and
 * optionally printing them. Typing a number, picking from the search and opening for a given
 * patient all end in btnPesquisaClick, which calls CarregaListas. Lists are closed before another
 * patient is looked up, so old data never stands beside a new number. A screen builds on the
 * constructor, may call CriaImpressao, and calls TerminaTela last.
 */
#include "patients/u_tela_historico_paciente.h"

#include "core/data/u_dm_principal.h"
#include "core/registers/u_configura_formulario.h"
#include "core/registers/u_pagina_registro.h"
#include "core/routines/u_mensagens.h"
#include "core/shell/MainModule.h"
#include "patients/u_escolhe_paciente.h"
#include "patients/u_modelos_pacientes.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"

#include <QDate>

namespace {

// A birth date as the screen shows it: the date of a date column, else the text handed over.
QString TextoData(const QVariant &Valor)
{
    // A date of 31 January 1980 shows as "31/01/1980"; a value that does not convert to a date is
    // shown as it came.
    const QDate data = Valor.toDate();
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : Valor.toString();
}

} // namespace

TTelaHistoricoPaciente::TTelaHistoricoPaciente(const QString &Nome, const QString &Legenda, bool ComNascimento)
{
    setName(Nome);
    setText(Legenda);
    setSize(900, 560);
    setKeyPreview(true);
    RegistraModelosPacientes();

    pnPaciente = add<web::Panel>(QStringLiteral("pnPaciente"));
    pnPaciente->setLayout(web::Layout::Row);
    edPaciente =
        TPaginaRegistro::Filtro<web::Edit>(*pnPaciente, QStringLiteral("edPaciente"), QStringLiteral("Paciente"));
    edPaciente->setMaxLength(10);
    btnBusca_Paciente = TPaginaRegistro::BotaoBusca(*pnPaciente, QStringLiteral("btnBusca_Paciente"),
                                                    QStringLiteral("Localizar o paciente"));
    edNome = TPaginaRegistro::Filtro<web::Edit>(*pnPaciente, QStringLiteral("edNome"), QStringLiteral("Nome"));
    edNome->setReadOnly(true);
    edNome->setTabStop(false);
    edNome->setSize(360, 0);
    // Stays null on screens without a birth date, so every use must test it first.
    edNascimento = nullptr;
    if (ComNascimento) {
        edNascimento = TPaginaRegistro::Filtro<web::Edit>(*pnPaciente, QStringLiteral("edNascimento"),
                                                          QStringLiteral("Nascimento"));
        edNascimento->setReadOnly(true);
        edNascimento->setTabStop(false);
    }
    btnPesquisa = pnPaciente->add<web::Button>(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnPesquisa->setIcon(QStringLiteral("bs-pesquisar"));

    pnBotoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnCancelar = pnBotoes->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->setCancel(true);
    btnCancelar->setModalResult(web::ModalResult::Cancel);

    shown().connect([this] { UniFormShow(); });
    edPaciente->exited().connect([this] { edPacienteExit(); });
    // A number typed anew names another patient: what shows is no longer it.
    edPaciente->changedByUser().connect([this] {
        // Clears at the first change, before the new number is looked up, so a name never stands
        // beside a number that is not its own.
        FechaListas();
        edNome->setText(QString());
        if (edNascimento)
            edNascimento->setText(QString());
    });
    btnBusca_Paciente->clicked().connect([this] { btnBusca_PacienteClick(); });
    btnPesquisa->clicked().connect([this] { btnPesquisaClick(); });
}

void TTelaHistoricoPaciente::CriaImpressao(const TImpressao &Impressao)
{
    // Kept for later: printing and the layout manager take the origin and the title from it. Until
    // this method runs, the screen has no print or layout button.
    m_impressao = Impressao;
    repLista = create<TRelatorioTela>(QStringLiteral("repLista"));
    repLista->CarregaModelo(Impressao.Modelo);
    btnImprimir = pnBotoes->add<web::BitButton>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnImprimir->setIcon(QStringLiteral("bs-imprimir"));
    btnLayout = pnBotoes->add<web::BitButton>(QStringLiteral("btnLayout"), QStringLiteral("Layout"));
    btnLayout->setIcon(QStringLiteral("bs-editar"));
    // Moves Cancel back to the end of the bar, after the two buttons just added.
    pnBotoes->reparent(btnCancelar);
    btnImprimir->clicked().connect([this] { btnImprimirClick(); });
    btnLayout->clicked().connect([this] { btnLayoutClick(); });
}

void TTelaHistoricoPaciente::TerminaTela()
{
    // The button bar below whatever the screen built.
    reparent(pnBotoes);
}

void TTelaHistoricoPaciente::UniFormShow()
{
    ConfiguraFormulario(this);
    // Runs before the number is tested, so a patient filled in by this step also counts as given.
    AposMostrar();
    if (edPaciente->text().trimmed().isEmpty()) {
        edPaciente->setFocus();
        return;
    }
    // Opened for a patient: that patient's history, and no other.
    edPaciente->setEnabled(false);
    // With the field and the search button disabled, the user cannot switch to another patient.
    btnBusca_Paciente->setEnabled(false);
    btnPesquisaClick();
}

std::optional<qint64> TTelaHistoricoPaciente::MatriculaDigitada()
{
    // Warns the user itself when the number is invalid, so callers only have to stop on an empty
    // result.
    const std::optional<qint64> numero = NumeroPaciente(edPaciente->text());
    if (!numero) {
        MostraMensagem(MensagemNumeroInvalido(edPaciente->text()), TipoMensagem::Alerta);
        // The field is disabled when the screen was opened for a patient, and then it is not given
        // the focus.
        if (edPaciente->isEnabled())
            edPaciente->setFocus();
    }
    return numero;
}

void TTelaHistoricoPaciente::edPacienteExit()
{
    // Leaving the field blank is allowed without a message; only the search button insists on a
    // patient.
    if (edPaciente->text().trimmed().isEmpty())
        return;
    // Comes before the checks, so an invalid or unknown number leaves no list of the previous
    // patient.
    FechaListas();
    const std::optional<qint64> numero = MatriculaDigitada();
    if (!numero)
        return;
    const QVariantMap paciente =
        dm()->LeValores(TCadsocial::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("NMATRICULA"), *numero}});
    if (paciente.isEmpty()) {
        MostraMensagem(QStringLiteral("Paciente não encontrado!"), TipoMensagem::Alerta);
        // An unknown number leads straight to the search. A choice there calls edPacienteExit
        // again, so the two methods alternate until a patient is found or the search returns
        // nothing.
        btnBusca_PacienteClick();
        return;
    }
    edNome->setText(paciente.value(QStringLiteral("NOME")).toString());
    if (edNascimento)
        edNascimento->setText(TextoData(paciente.value(QStringLiteral("DATANASCIMENTO"))));
    btnPesquisaClick();
}

void TTelaHistoricoPaciente::btnBusca_PacienteClick()
{
    FechaListas();
    const data::DataSet *escolhido = EscolhePacienteParaConsulta();
    // Nothing was chosen: the number and name stay as they were, but the lists are already closed.
    if (!escolhido)
        return;
    const data::DataSet &achado = *escolhido;
    edPaciente->setText(achado.fieldByName(QStringLiteral("NMATRICULA"))->asString());
    edNome->setText(achado.fieldByName(QStringLiteral("NOME"))->asString());
    if (edNascimento)
        edNascimento->setText(TextoData(achado.fieldByName(QStringLiteral("DATANASCIMENTO"))->value()));
    // The chosen number takes the same path as a typed one: the patient is read again by key, the
    // name is refreshed and the lists are loaded.
    edPacienteExit();
}

void TTelaHistoricoPaciente::btnPesquisaClick()
{
    if (edPaciente->text().trimmed().isEmpty()) {
        FechaListas();
        MostraMensagem(QStringLiteral("Primeiro informe o Paciente!"), TipoMensagem::Informacao);
        return;
    }
    // Checked again here because this method also runs from the button and when the screen opens,
    // without passing through edPacienteExit.
    const std::optional<qint64> numero = MatriculaDigitada();
    if (!numero) {
        FechaListas();
        return;
    }
    CarregaListas(*numero);
    btnCancelar->setFocus();
}

void TTelaHistoricoPaciente::btnImprimirClick()
{
    data::DataSet *lista = ListaImpressa();
    // The three cases, no list, a closed one and one without rows, get the same message; the order
    // matters, since each test relies on the one before.
    if (!lista || !lista->isActive() || lista->isEmpty()) {
        MostraMensagem(QStringLiteral("Não há dados para impressão!"), TipoMensagem::Informacao);
        return;
    }
    try {
        // Must come before printing and sits inside the try, so a failure while preparing gets the
        // same message as one while printing.
        PreparaImpressao();
        repLista->Imprime(QStringLiteral("rpt_produtos_pacientes"), m_impressao.Origem);
    } catch (const web::Abort &) {
        // Passed on untouched, ahead of the general handler, so an abort is not reported as having
        // nothing to print.
        throw;
    } catch (const std::exception &) {
        MostraMensagem(QStringLiteral("Não há nada para imprimir!"), TipoMensagem::Alerta);
    }
}

void TTelaHistoricoPaciente::btnLayoutClick()
{
    // Loads the lists if the number is usable, so the layout can be edited with real data. Unlike
    // MatriculaDigitada, a bad number gives no warning here and the manager opens anyway.
    if (!ListaCarregada())
        if (const std::optional<qint64> numero = NumeroPaciente(edPaciente->text()))
            CarregaListas(*numero);
    // Tested again because the number may have been unusable or the load may have left no list;
    // the print is prepared only when there is one.
    if (ListaCarregada())
        PreparaImpressao();
    // The manager starts from the built-in template, whatever the last print loaded.
    repLista->RestauraModelo();
    uMM()->AbrirGerenciadorLayout(this, m_impressao.Origem, m_impressao.TituloLayout, repLista->Relatorio,
                                  repLista->Relatorio);
}
