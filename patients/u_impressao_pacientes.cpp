/*
 * Builds the form shared by the patient prints and turns what is typed on it into checked numbers.
 * The constructor makes either two pages or a single range panel, and connects the buttons to the
 * virtual handlers a concrete print supplies. Leaving a range number, or choosing a patient for
 * it, fills the name box and then calls PacienteLido. The range and the list are each read by a
 * method that returns nothing once the user has been told what is wrong, and an accepted list can
 * become a parameterised condition.
 */
#include "patients/u_impressao_pacientes.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_buscas.h"
#include "core/registers/u_pagina_registro.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_texto.h"
#include "patients/u_escolhe_paciente.h"
#include "patients/u_numero_paciente.h"

namespace {

const QString NaoEncontrado = QStringLiteral("Paciente não encontrado");

} // namespace

TNumerosPacientes LeNumerosPacientes(const QString &Lista)
{
    // The split keeps empty entries, so "12,,15" is checked as three entries, the middle one
    // empty. Order and repeated numbers are kept.
    TNumerosPacientes r;
    for (const QString &entrada : Lista.split(u',')) {
        const auto n = NumeroPaciente(entrada);
        if (!n) {
            // One bad entry drops the numbers already read, so a caller never gets a partial list.
            // Erro is what tells a refusal from a result.
            r.Erro = MensagemNumeroInvalido(entrada);
            r.Numeros.clear();
            return r;
        }
        r.Numeros << *n;
    }
    return r;
}

// For NMATRICULA and the numbers 12 and 40 the result is "NMATRICULA IN (:N1, :N2)", with N1 = 12
// and N2 = 40 added to Parametros; an N1 already in the map is overwritten. The list must not be
// empty, since "IN ()" is not valid in standard SQL. Coluna goes into the text as it is, so it
// must come from code and not from typed input.
QString CondicaoDaLista(const QString &Coluna, const QList<qint64> &Numeros, QVariantMap &Parametros)
{
    QStringList nomes;
    for (qsizetype i = 0; i < Numeros.size(); ++i) {
        const QString nome = QStringLiteral("N%1").arg(i + 1);
        Parametros.insert(nome, Numeros[i]);
        nomes << u':' + nome;
    }
    return Coluna + QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + u')';
}

TfrmRel_Paciente_Base::TfrmRel_Paciente_Base(const QString &Nome, const QString &Legenda, bool ListaPaginas,
                                             const QString &NomeBuscaLista)
{
    setName(Nome);
    setText(Legenda);
    setSize(620, 360);
    cdsRel = create<data::ClientDataSet>(QStringLiteral("cdsRel"));
    repRel = create<TRelatorioTela>(QStringLiteral("repRel"));
    repRel->AdicionaPipeline(QStringLiteral("ppRel"), *cdsRel);
    // Gives the screen's first pipeline the name "Rel" as well, so it has to follow the line that
    // adds the pipeline.
    repRel->Pipelines.add(QStringLiteral("Rel"), *repRel->PipelinesDaTela().front().Pipeline);

    // Without the list page the page pointers stay null, which is what NaLista and MostraInicio
    // test.
    if (ListaPaginas) {
        pgcPaginas = add<web::PageControl>(QStringLiteral("pgcPaginas"));
        tsIntervalo = pgcPaginas->addSheet(QStringLiteral("tsIntervalo"), QStringLiteral(".: Por Intervalo ::.."));
        tsEscolher = pgcPaginas->addSheet(QStringLiteral("tsEscolher"), QStringLiteral(" .: Aleatório ::.."));
        CriaFaixa(*tsIntervalo);
        auto *rotulo = tsEscolher->add<web::Label>(
            QStringLiteral("lblPacientes"),
            QStringLiteral("Informe os Pacientes separados por \",\" caso sejam mais de um"));
        auto *linha = TPaginaRegistro::Linha(*tsEscolher, QStringLiteral("pnPacientes"));
        edPacientes = linha->add<web::Edit>(QStringLiteral("edPacientes"));
        rotulo->setFocusControl(edPacientes);
        btnBuscaLista = TPaginaRegistro::BotaoBusca(*linha, NomeBuscaLista,
                                                    QStringLiteral("Localizar um paciente e acrescentá-lo à lista"));
        btnBuscaLista->clicked().connect([this] { BuscaParaLista(); });
        pgcPaginas->setActivePage(tsIntervalo);
        m_corpo = this;
    } else {
        auto *grupo = add<web::Panel>(QStringLiteral("pnFaixa"));
        CriaFaixa(*grupo);
        m_corpo = grupo;
    }

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnImprimir = pnBotoes->add<web::Button>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnImprimir->setWaitMask(QStringLiteral("Aguarde ..."));
    btnLayout = pnBotoes->add<web::Button>(QStringLiteral("btnLayout"), QStringLiteral("Layout"));
    btnLayout->setHint(QStringLiteral("Gerenciador de layouts"));
    btnCancelar = pnBotoes->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->setModalResult(web::ModalResult::Cancel);
    btnCancelar->setCancel(true);

    closed().connect([this] { cdsRel->close(); });
    // The virtual handlers are called from lambdas, so they run at the click, when the derived
    // object is complete, and not during this constructor.
    btnImprimir->clicked().connect([this] { btnImprimirClick(); });
    btnLayout->clicked().connect([this] { btnLayoutClick(); });
}

void TfrmRel_Paciente_Base::CriaFaixa(web::Container &Onde)
{
    const auto linha = [&](const QString &sufixo, const QString &legenda, web::Edit *&numero, web::Edit *&nome,
                           web::Button *&busca, bool ate) {
        auto *l = TPaginaRegistro::Linha(Onde, QStringLiteral("pnPaciente") + sufixo);
        auto *rotulo = l->add<web::Label>(QStringLiteral("lblPaciente") + sufixo, legenda);
        // One caption width for both rows, so their boxes stand in one column.
        rotulo->setSize(100, 0);
        numero = l->add<web::Edit>(QStringLiteral("edPaciente") + sufixo);
        numero->setSize(90, 0);
        rotulo->setFocusControl(numero);
        nome = l->add<web::Edit>(QStringLiteral("dePaciente") + sufixo);
        nome->setSize(280, 0);
        nome->setReadOnly(true);
        nome->setTabStop(false);
        // The eye reads the row's caption before the number; the name box is named for screen readers.
        TPaginaRegistro::RotuloOculto(*l, QStringLiteral("lblNomePaciente") + sufixo, QStringLiteral("Nome do paciente"))
            ->setFocusControl(nome);
        busca = TPaginaRegistro::BotaoBusca(*l, QStringLiteral("btnBusca_Paciente_") + sufixo,
                                            QStringLiteral("Localizar o paciente"));
        // The flag is captured by value because the handlers outlive this call; it tells them
        // which of the two rows they serve.
        numero->exited().connect([this, ate] { SaiDoPaciente(ate); });
        busca->clicked().connect([this, ate] { BuscaPaciente(ate); });
    };
    linha(QStringLiteral("De"), QStringLiteral("Do paciente"), edPacienteDe, dePacienteDe, btnBusca_Paciente_De, false);
    linha(QStringLiteral("Ate"), QStringLiteral("Até o paciente"), edPacienteAte, dePacienteAte, btnBusca_Paciente_Ate,
          true);
}

void TfrmRel_Paciente_Base::MostraInicio()
{
    if (pgcPaginas)
        pgcPaginas->setActivePage(tsIntervalo);
    if (edPacienteDe->text().trimmed().isEmpty())
        edPacienteDe->setFocus();
    else
        edPacienteAte->setFocus();
}

void TfrmRel_Paciente_Base::SaiDoPaciente(bool Ate)
{
    web::Edit &numero = Ate ? *edPacienteAte : *edPacienteDe;
    web::Edit &nome = Ate ? *dePacienteAte : *dePacienteDe;
    // Blank text is no error and goes on to the look-up. Text that is no patient number is cleared
    // together with the name, so no name stays beside a number it does not belong to.
    if (!numero.text().trimmed().isEmpty() && !NumeroPaciente(numero.text())) {
        MostraMensagem(MensagemNumeroInvalido(numero.text()), TipoMensagem::Informacao);
        numero.setText(QString());
        nome.setText(QString());
    } else {
        BuscaDescricao(QStringLiteral("CADSOCIAL"), QStringLiteral("NMATRICULA"), QStringLiteral("NOME"), numero, &nome,
                       NaoEncontrado);
    }
    // Also called after a refusal and for an empty box, so an override must cope with a blank
    // number.
    PacienteLido(Ate);
}

std::optional<std::pair<QString, QString>> TfrmRel_Paciente_Base::EscolhePaciente()
{
    const data::DataSet *escolhido = EscolhePacienteParaConsulta();
    if (!escolhido)
        return std::nullopt;
    // Number and name are taken out as text, so callers keep no hold on the search's dataset.
    return std::pair{escolhido->fieldByName(QStringLiteral("NMATRICULA"))->asString(),
                     escolhido->fieldByName(QStringLiteral("NOME"))->asString()};
}

void TfrmRel_Paciente_Base::BuscaPaciente(bool Ate)
{
    web::Edit &numero = Ate ? *edPacienteAte : *edPacienteDe;
    web::Edit &nome = Ate ? *dePacienteAte : *dePacienteDe;
    numero.setFocus();
    // The chosen row already brings the name, so no look-up is made and PacienteLido is called
    // directly; without a choice it is not called.
    if (const auto escolhido = EscolhePaciente()) {
        numero.setText(escolhido->first);
        nome.setText(escolhido->second);
        PacienteLido(Ate);
    } else {
        nome.setText(QString());
    }
    // The focus moves on with or without a choice: from the first row to the last number, from the
    // last row to the print button.
    if (Ate)
        btnImprimir->setFocus();
    else
        edPacienteAte->setFocus();
}

void TfrmRel_Paciente_Base::BuscaParaLista()
{
    if (const auto escolhido = EscolhePaciente())
        AcrescentaTexto(*edPacientes, escolhido->first);
    edPacientes->setFocus();
}

std::optional<std::pair<qint64, qint64>> TfrmRel_Paciente_Base::FaixaInformada()
{
    const auto falta = [](web::Edit &e, const QString &mensagem) {
        MostraMensagem(mensagem, TipoMensagem::Informacao);
        e.setFocus();
    };
    // Both boxes are tested for blank before either is parsed, so with "abc" and a blank last
    // number the user is asked for the last number first.
    if (edPacienteDe->text().trimmed().isEmpty()) {
        falta(*edPacienteDe, QStringLiteral("Informe o código inicial!"));
        return std::nullopt;
    }
    if (edPacienteAte->text().trimmed().isEmpty()) {
        falta(*edPacienteAte, QStringLiteral("Informe o código final!"));
        return std::nullopt;
    }
    const auto de = NumeroPaciente(edPacienteDe->text());
    if (!de) {
        falta(*edPacienteDe, MensagemNumeroInvalido(edPacienteDe->text()));
        return std::nullopt;
    }
    const auto ate = NumeroPaciente(edPacienteAte->text());
    if (!ate) {
        falta(*edPacienteAte, MensagemNumeroInvalido(edPacienteAte->text()));
        return std::nullopt;
    }
    return std::pair{*de, *ate};
}

std::optional<QList<qint64>> TfrmRel_Paciente_Base::ListaInformada()
{
    if (edPacientes->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe ao menos 1 paciente!"), TipoMensagem::Informacao);
        edPacientes->setFocus();
        return std::nullopt;
    }
    const TNumerosPacientes lidos = LeNumerosPacientes(edPacientes->text());
    if (!lidos.Erro.isEmpty()) {
        MostraMensagem(lidos.Erro, TipoMensagem::Informacao);
        edPacientes->setFocus();
        return std::nullopt;
    }
    // Holds at least one number, as CondicaoDaLista needs: a split yields one entry or more, and
    // each was accepted.
    return lidos.Numeros;
}

QVariant TfrmRel_Paciente_Base::UnidadeAtual()
{
    const data::ClientDataSet *ua = dm()->cdsUA;
    // A closed cdsUA, or one without the column, gives an invalid QVariant.
    const data::Field *unidade = ua->isActive() ? ua->findField(QStringLiteral("CD_UNIDADE")) : nullptr;
    return unidade ? unidade->value() : QVariant();
}
