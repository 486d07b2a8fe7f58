/*
 * Prints a family's record and its members through a report fed by two in-memory datasets.
 * Choosing the first patient copies the family's four-part key into hidden edits; CarregaFamilia
 * reads that key, loads the household and the members, and makes up a household row when none is
 * registered. Printing loads the data before it calls the report, and the layout button does so
 * when a family is known. The datasets are bound to the report once, in the constructor, and
 * refilled for each use.
 */
#include "patients/f_rel_ficha_familiar.h"

#include "core/data/u_dm_principal.h"
#include "core/registers/u_configura_formulario.h"
#include "core/registers/u_pagina_registro.h"
#include "core/routines/u_mensagens.h"
#include "core/shell/MainModule.h"
#include "patients/u_escolhe_paciente.h"
#include "patients/u_modelos_pacientes.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadsocial.h"
#include "tables/u_classe_domicilio.h"

namespace {

// The same origin goes to Imprime and to the layout manager; it must stay equal in both, so that
// they speak of the same form.
const QString OrigemFichaFamiliar = QStringLiteral("PRONT_FAMILIA");

} // namespace

TfrmRel_Ficha_Familiar::TfrmRel_Ficha_Familiar()
{
    setName(QStringLiteral("frmRel_Ficha_Familiar"));
    setText(QStringLiteral(".: Emissão de Ficha Familiar"));
    setSize(620, 260);
    setKeyPreview(true);
    RegistraModelosPacientes();
    cdsFamilia = create<data::ClientDataSet>(QStringLiteral("cdsFamilia"));
    cdsMembros = create<data::ClientDataSet>(QStringLiteral("cdsMembros"));
    repProntuario = create<TRelatorioTela>(QStringLiteral("repProntuario"));
    // The pipelines are tied to the dataset objects, not to their rows, so CarregaFamilia must
    // refill these two and not replace them.
    repProntuario->AdicionaPipeline(QStringLiteral("ppFamilia"), *cdsFamilia);
    repProntuario->AdicionaPipeline(QStringLiteral("ppMembros"), *cdsMembros);
    repProntuario->CarregaModelo(QStringLiteral(":/patients/relatorios/rpt_prontuario_familia.xml"));

    // Builds one patient group and fills the form's own pointers, which are passed by reference.
    // The suffix completes the control names: "De" gives edPaciente_De, btnBusca_Paciente_De and
    // edNomePaciente_De. Titles go through fromUtf8 because "Até" has an accent, while the names
    // are plain ASCII.
    const auto grupo = [this](const char *nome, const char *titulo, web::Edit *&numero, web::Edit *&paciente,
                              web::BitButton *&busca, const char *sufixo) {
        auto *g = add<web::GroupBox>(QLatin1String(nome));
        g->setText(QString::fromUtf8(titulo));
        g->setLayout(web::Layout::Row);
        numero = TPaginaRegistro::Filtro<web::Edit>(*g, QStringLiteral("edPaciente_") + QLatin1String(sufixo),
                                                    QStringLiteral("Matrícula"));
        busca = TPaginaRegistro::BotaoBusca(*g, QStringLiteral("btnBusca_Paciente_") + QLatin1String(sufixo),
                                            QStringLiteral("Localizar o paciente"));
        paciente = TPaginaRegistro::Filtro<web::Edit>(*g, QStringLiteral("edNomePaciente_") + QLatin1String(sufixo),
                                                      QStringLiteral("Nome"));
        // The name only shows what the search found; the number beside it is left open to typing.
        paciente->setReadOnly(true);
        paciente->setSize(360, 0);
        return g;
    };
    gbPacienteDe = grupo("gbPacienteDe", "Do paciente", edPaciente_De, edNomePaciente_De, btnBusca_Paciente_De, "De");
    gbPacienteAte =
        grupo("gbPacienteAte", "Até o paciente", edPaciente_Ate, edNomePaciente_Ate, btnBusca_Paciente_Ate, "Ate");
    // Invisible edits that carry the family key from the patient search to CarregaFamilia.
    const auto oculta = [this](const char *nome) {
        auto *e = add<web::Edit>(QLatin1String(nome));
        e->setVisible(false);
        return e;
    };
    edSegmento = oculta("edSegmento");
    edArea = oculta("edArea");
    edMicroArea = oculta("edMicroArea");
    edFamilia = oculta("edFamilia");

    pnBotoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnImprimir = pnBotoes->add<web::BitButton>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnImprimir->setIcon(QStringLiteral("bs-imprimir"));
    btnLayout = pnBotoes->add<web::BitButton>(QStringLiteral("btnLayout"), QStringLiteral("Layout"));
    btnLayout->setIcon(QStringLiteral("bs-editar"));
    btnCancelar = pnBotoes->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->setCancel(true);
    btnCancelar->setModalResult(web::ModalResult::Cancel);

    shown().connect([this] { UniFormShow(); });
    btnImprimir->clicked().connect([this] { btnImprimirClick(); });
    btnLayout->clicked().connect([this] { btnLayoutClick(); });
    // The last argument makes this search bring the family key too; the one for the final patient
    // passes false and leaves the key untouched.
    btnBusca_Paciente_De->clicked().connect(
        [this] { btnBusca_PacienteClick(*edPaciente_De, *edNomePaciente_De, true); });
    btnBusca_Paciente_Ate->clicked().connect(
        [this] { btnBusca_PacienteClick(*edPaciente_Ate, *edNomePaciente_Ate, false); });
}

// When the first patient's group is disabled its edit cannot be typed in, so the focus goes to the
// print button.
void TfrmRel_Ficha_Familiar::UniFormShow()
{
    ConfiguraFormulario(this);
    if (gbPacienteDe->isEnabled())
        edPaciente_De->setFocus();
    else
        btnImprimir->setFocus();
}

// Leaving the search without a choice returns null and changes nothing. Otherwise the number and
// name are shown and, with ComFamilia, the patient's full record is read again by NMATRICULA to
// get the family key.
void TfrmRel_Ficha_Familiar::btnBusca_PacienteClick(web::Edit &Numero, web::Edit &Nome, bool ComFamilia)
{
    const data::DataSet *escolhido = EscolhePacienteParaConsulta();
    if (!escolhido)
        return;
    const data::DataSet &achado = *escolhido;
    Numero.setText(achado.fieldByName(QStringLiteral("NMATRICULA"))->asString());
    Nome.setText(achado.fieldByName(QStringLiteral("NOME"))->asString());
    if (!ComFamilia)
        return;
    // The family printed is the first patient's.
    const QVariantMap paciente =
        dm()->LeValores(TCadsocial::Class().Get_SQL(TipoSQL::PorChave),
                        {{QStringLiteral("NMATRICULA"), achado.fieldByName(QStringLiteral("NMATRICULA"))->value()}});
    // All four edits are overwritten each time: a column without a value gives empty text, so no
    // part of a previous patient's key survives.
    const std::pair<const char *, web::Edit *> campos[] = {
        {"SEGMENTO", edSegmento}, {"AREA", edArea}, {"MICROAREA", edMicroArea}, {"FAMILIA", edFamilia}};
    for (const auto &[coluna, edit] : campos)
        edit->setText(paciente.value(QLatin1String(coluna)).toString().trimmed());
}

// Loads the household and the members by the same key. On return the members stand on their first
// row, and a household missing from the register has been replaced by a row made here.
void TfrmRel_Ficha_Familiar::CarregaFamilia()
{
    // The map's keys serve twice: as the parameters of both queries and as the column names filled
    // when the household row is made up.
    const QVariantMap setor{{QStringLiteral("SEGMENTO"), edSegmento->text().trimmed()},
                            {QStringLiteral("AREA"), edArea->text().trimmed()},
                            {QStringLiteral("MICROAREA"), edMicroArea->text().trimmed()},
                            {QStringLiteral("FAMILIA"), edFamilia->text().trimmed()}};
    Tdm *d = dm();
    d->Carrega(*cdsFamilia, TDomicilio::Class().Get_SQL(TipoSQL::PorChave), setor);
    d->Carrega(*cdsMembros, TCadsocial::Class().Get_SQL(16), setor);
    cdsMembros->first();
    if (!cdsFamilia->isEmpty())
        return;
    // Never registered: a household for this print only, at the address of the first member
    // by name.
    cdsFamilia->append();
    for (auto it = setor.cbegin(); it != setor.cend(); ++it)
        cdsFamilia->fieldByName(it.key())->setValue(it.value());
    // Without members there is no address to borrow, and the row keeps just the four key columns.
    if (!cdsMembros->isEmpty()) {
        const QVariantMap primeiro = d->LeValores(
            TCadsocial::Class().Get_SQL(TipoSQL::PorChave),
            {{QStringLiteral("NMATRICULA"), cdsMembros->fieldByName(QStringLiteral("NMATRICULA"))->value()}});
        // The address columns have the same names in both records. One that the household query
        // does not return is passed over, since findField then gives null.
        for (const char *coluna : {"CD_LOGRADOURO", "ENDERECO", "NUMERO", "COMPLEMENTO", "CEP", "CD_BAIRRO", "BAIRRO",
                                   "CD_MUNICIPIO", "MUNICIPIO", "UF", "FONE"})
            if (data::Field *campo = cdsFamilia->findField(QLatin1String(coluna)))
                campo->setValue(primeiro.value(QLatin1String(coluna)));
    }
    // Ends the append, so that the row counts as data for the report and for the caller's isEmpty
    // test.
    cdsFamilia->post();
}

// Asks for the two numbers one at a time, stopping at the first that is blank with the focus on
// it, before any data is read.
void TfrmRel_Ficha_Familiar::btnImprimirClick()
{
    if (edPaciente_De->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o código inicial!"), TipoMensagem::Informacao);
        edPaciente_De->setFocus();
        return;
    }
    if (edPaciente_Ate->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o código final!"), TipoMensagem::Informacao);
        edPaciente_Ate->setFocus();
        return;
    }
    // Loaded again at every print, so changes made to the family since the last one are included.
    CarregaFamilia();
    if (cdsFamilia->isEmpty()) {
        MostraMensagem(QStringLiteral("Não há dados para impressão!"), TipoMensagem::Informacao);
        return;
    }
    repProntuario->Imprime(QStringLiteral("rpt_rel_ficha_familiar"), OrigemFichaFamiliar);
}

// Unlike printing, this needs no patient: without a family the datasets keep what they had and the
// layout can still be edited.
void TfrmRel_Ficha_Familiar::btnLayoutClick()
{
    // The family's data in the pipelines, so a layout package carries it.
    if (!edFamilia->text().trimmed().isEmpty())
        CarregaFamilia();
    // Comes before the manager opens, so that it receives the report with its model restored.
    repProntuario->RestauraModelo();
    uMM()->AbrirGerenciadorLayout(this, OrigemFichaFamiliar, QStringLiteral("Ficha Familiar"), repProntuario->Relatorio,
                                  repProntuario->Relatorio);
}
