/*
 * Shows address changes in a read-only grid, for one patient or a whole household, with the
 * current address in a panel above. The opener fills the public fields or the hidden edits before
 * showing; the show handler then merges them in LeChave, picks the mode from the patient number,
 * switches the panels and loads one query into cdsHistorico. Both panels and the grid read that
 * single dataset, so the current address comes from the row the grid stands on. Nothing is written
 * back to the database here.
 */
#include "patients/f_paciente_historico_enderecos.h"

#include "core/data/u_dm_principal.h"
#include "core/registers/u_configura_formulario.h"
#include "core/registers/u_pagina_registro.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"
#include "patients/u_grade_historico.h"
#include "patients/u_numero_paciente.h"
#include "platform/web/session.h"
#include "tables/u_classe_psf_historico.h"

namespace {

constexpr int ModoPaciente = 3; // TPsf_historico's query kind of a patient's history
constexpr int ModoFamilia = 4;  // and of a household's

} // namespace

TfrmPaciente_Historico_Endereco::TfrmPaciente_Historico_Endereco()
{
    setName(QStringLiteral("frmPaciente_Historico_Endereco"));
    setText(QStringLiteral(" .: Histórico de Endereços do Paciente"));
    setSize(900, 520);
    setKeyPreview(true);
    cdsHistorico = create<data::ClientDataSet>(QStringLiteral("cdsHistorico"));
    // Sorts descending by date, then time, then name, so the newest change comes first and
    // household members changed at the same moment are ordered by name.
    cdsHistorico->addIndex(QStringLiteral("idxAlteracao"), QStringLiteral("DATA_ALTERACAO;HORA_ALTERACAO;NOME"),
                           data::IndexOption::Descending);
    dsHistorico = create<web::DataSource>(QStringLiteral("dsHistorico"), cdsHistorico);

    // These edits stay invisible but exist as named controls, because openers hand their values
    // over by control name; renaming one breaks that hand-over.
    const auto oculta = [this](const char *nome) {
        auto *e = add<web::Edit>(QLatin1String(nome));
        e->setVisible(false);
        return e;
    };
    edPaciente = oculta("edPaciente");
    edSegmento = oculta("edSegmento");
    edArea = oculta("edArea");
    edMicroArea = oculta("edMicroArea");
    edFamilia = oculta("edFamilia");

    const TPaginaRegistro p(dsHistorico);
    // Makes one box bound to a column of dsHistorico. It is read-only and out of the tab order,
    // since the boxes merely mirror the current row.
    const auto campo = [&p](web::Container &onde, const char *coluna, const char *rotulo, const char *nome) {
        web::DBEdit *e = p.Campo(onde, QLatin1String(coluna), QString::fromUtf8(rotulo), TagControle::SomenteLeitura,
                                 QLatin1String(nome));
        e->setReadOnly(true);
        e->setTabStop(false);
        return e;
    };
    pnPaciente = add<web::Panel>(QStringLiteral("pnPaciente"));
    pnPaciente->setVisible(false);
    web::Panel *linha = TPaginaRegistro::Linha(*pnPaciente, QStringLiteral("pnPacienteLinha1"));
    dbeNOME = campo(*linha, "NOME", "Paciente", "dbeNOME");
    dbeNOME->setSize(360, 0);
    dbePacSETOR_ATUAL = campo(*linha, "SETOR_ATUAL", "Família", "dbePacSETOR_ATUAL");
    dbeDESDE_ATUAL = campo(*linha, "DESDE_ATUAL", "Endereço desde:", "dbeDESDE_ATUAL");
    linha = TPaginaRegistro::Linha(*pnPaciente, QStringLiteral("pnPacienteLinha2"));
    dbePacENDERECO_ATUAL = campo(*linha, "ENDERECO_ATUAL", "Endereço", "dbePacENDERECO_ATUAL");
    dbePacENDERECO_ATUAL->setSize(360, 0);
    dbePacBAIRRO_ATUAL = campo(*linha, "BAIRRO_ATUAL", "Bairro", "dbePacBAIRRO_ATUAL");
    lblHistorico =
        pnPaciente->add<web::Label>(QStringLiteral("lblHistorico"), QStringLiteral("Histórico (Endereços Anteriores)"));

    // Both panels bind the same SETOR_ATUAL, ENDERECO_ATUAL and BAIRRO_ATUAL columns and start
    // hidden; UniFormShow reveals one of them once the mode is known.
    pnFamilia = add<web::Panel>(QStringLiteral("pnFamilia"));
    pnFamilia->setLayout(web::Layout::Row);
    pnFamilia->setVisible(false);
    dbeFamSETOR_ATUAL = campo(*pnFamilia, "SETOR_ATUAL", "Família", "dbeFamSETOR_ATUAL");
    dbeFamENDERECO_ATUAL = campo(*pnFamilia, "ENDERECO_ATUAL", "Endereço Atual", "dbeFamENDERECO_ATUAL");
    dbeFamENDERECO_ATUAL->setSize(360, 0);
    dbeFamBAIRRO_ATUAL = campo(*pnFamilia, "BAIRRO_ATUAL", "Bairro", "dbeFamBAIRRO_ATUAL");

    dbgLista = GradeSomenteLeitura(*this, QStringLiteral("dbgLista"), dsHistorico,
                                   {{"DATA_ALTERACAO", "Alteração", 80},
                                    {"HORA_ALTERACAO", "Hora", 60},
                                    {"NOME", "Paciente", 220},
                                    {"SETOR", "Família na Data", 110},
                                    {"ENDERECO_DATA", "Endereço", 240},
                                    {"BAIRRO", "Bairro", 140},
                                    {"NOMEFANTASIA", "Unidade que alterou", 180},
                                    {"USUARIO", "Usuário que alterou", 160}});
    dbgLista->setFillsWindow(true);
    dbgLista->setDrawCell([this](const web::CellDraw &c, web::CellStyle &e) { dbgListaDrawCell(c, e); });

    pnBotoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnOK = pnBotoes->add<web::Button>(QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnOK->setModalResult(web::ModalResult::Ok);

    shown().connect([this] { UniFormShow(); });
    keyDown().connect([this](web::KeyEvent &tecla) { UniFormKeyDown(tecla); });
}

// A filled hidden edit overrides its field, a blank one leaves the field as the opener set it.
// With vArea "01" and edArea " 02 " the area becomes "02"; with edArea blank it stays "01". A
// refused patient number returns before the four codes are looked at.
bool TfrmPaciente_Historico_Endereco::LeChave()
{
    if (const QString texto = edPaciente->text().trimmed(); !texto.isEmpty()) {
        const std::optional<qint64> numero = NumeroPaciente(texto);
        if (!numero) {
            MostraMensagem(MensagemNumeroInvalido(texto), TipoMensagem::Alerta);
            return false;
        }
        vNmatricula = *numero;
    }
    const std::pair<QString *, web::Edit *> codigos[] = {
        {&vSegmento, edSegmento}, {&vArea, edArea}, {&vMicroArea, edMicroArea}, {&vFamilia, edFamilia}};
    for (const auto &[valor, edit] : codigos)
        if (!edit->text().trimmed().isEmpty())
            *valor = edit->text().trimmed();
    return true;
}

void TfrmPaciente_Historico_Endereco::UniFormShow()
{
    ConfiguraFormulario(this);
    btnOK->setFocus();
    // A refused number leaves the list unloaded and both panels hidden, with the focus already on
    // OK.
    if (!LeChave())
        return;
    // Number 57 shows the patient and 0 the household; the four codes are ignored in the first
    // case, even when they were filled too.
    const bool paciente = vNmatricula > 0;
    setText(paciente ? QStringLiteral(" .: Histórico de Endereços do Paciente")
                     : QStringLiteral(" .: Histórico de Endereços da Família"));
    pnPaciente->setVisible(paciente);
    pnFamilia->setVisible(!paciente);
    // In a patient's history every row is that patient's.
    if (web::GridColumn *nome = dbgLista->column(QStringLiteral("NOME"))) {
        nome->visible = !paciente;
        dbgLista->columnsChanged();
    }
    // The map keys are the query's parameter names: one for a patient, four for a household. The
    // codes travel as text, so leading zeros survive.
    const QVariantMap chave = paciente ? QVariantMap{{QStringLiteral("NMATRICULA"), vNmatricula}}
                                       : QVariantMap{{QStringLiteral("SEGMENTO"), vSegmento},
                                                     {QStringLiteral("AREA"), vArea},
                                                     {QStringLiteral("MICROAREA"), vMicroArea},
                                                     {QStringLiteral("FAMILIA"), vFamilia}};
    try {
        dm()->Carrega(*cdsHistorico, TPsf_historico::Class().Get_SQL(paciente ? ModoPaciente : ModoFamilia), chave);
        // The index is chosen before first(), so the cursor lands on the newest change and not on
        // whichever row the query returned first.
        cdsHistorico->setIndexName(QStringLiteral("idxAlteracao"));
        cdsHistorico->first();
    } catch (const web::Abort &) {
        // An Abort passes through untouched; the handler below would turn it into an error
        // message.
        throw;
    } catch (const std::exception &e) {
        MostraExcecao(e);
    }
}

void TfrmPaciente_Historico_Endereco::UniFormKeyDown(web::KeyEvent &Key)
{
    if (Key.key != web::Key::Enter && Key.key != web::Key::Escape)
        return;
    Key.handled = true;
    // Going through the button gives both keys the same modal result, Ok, as a mouse click.
    btnOK->click();
}

void TfrmPaciente_Historico_Endereco::dbgListaDrawCell(const web::CellDraw &Celula, web::CellStyle &Estilo)
{
    // The sector the patient had then, set apart from the address.
    if (Celula.column.fieldName == u"SETOR")
        Estilo.background = QColor(0xDB, 0xDB, 0xDB);
}
