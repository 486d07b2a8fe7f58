/*
 * Shows one patient's appointments and, below them, the referrals and requests, both in read-only
 * grids. CarregaListas fills the two datasets for a registration number and FechaListas closes
 * them again. The future-only box and the order combo feed the SQL itself, so a user's change
 * reaches the grids by running the search again. Both options are read from the user's stored
 * preferences when the screen is shown and written back when it closes, under one shared screen
 * key.
 */
#include "patients/f_paciente_historico_agendas.h"

#include "core/data/u_dm_principal.h"
#include "core/registers/u_pagina_registro.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_texto.h"
#include "core/routines/u_trata_erros.h"
#include "core/shell/MainModule.h"
#include "patients/u_grade_historico.h"
#include "platform/web/session.h"
#include "tables/u_classe_agenda.h"
#include "tables/u_classe_encaminhamento.h"

#include <QDate>

namespace {

// Loading and saving must use the same screen and option keys; changing one makes the choices
// users have already stored unreachable.
const QString Tela = QStringLiteral("PACIENTE_AGENDA");
const QString OpcaoFuturos = QStringLiteral("MOSTRAR_FUTUROS");
const QString OpcaoOrdem = QStringLiteral("ORDEM");
// Both cbOrdem's index for the ascending entry and the value stored under ORDEM. Reordering the
// combo's items would reverse the meaning of saved preferences and of the test in CarregaListas.
constexpr int Crescente = 0;

} // namespace

TfrmPaciente_Historico_Agendamento::TfrmPaciente_Historico_Agendamento()
    : TTelaHistoricoPaciente(QStringLiteral("frmPaciente_Historico_Agendamento"),
                             QStringLiteral(".: Histórico de Agendamentos do Paciente"), false)
{
    pnOpcoes = add<web::Panel>(QStringLiteral("pnOpcoes"));
    pnOpcoes->setLayout(web::Layout::Row);
    cbFuturos = pnOpcoes->add<web::CheckBox>(QStringLiteral("cbFuturos"));
    cbFuturos->setText(QStringLiteral("Mostrar apenas agendamentos futuros"));
    cbOrdem = TPaginaRegistro::Filtro<web::ComboBox>(*pnOpcoes, QStringLiteral("cbOrdem"), QStringLiteral("Ordem"));
    cbOrdem->setItems({QStringLiteral("Ordenado por Data crescente"), QStringLiteral("Ordenado por Data decrescente")});
    // Newest first, the same default AposMostrar uses when no order is stored.
    cbOrdem->setItemIndex(1);

    cdsHistConsulta = create<data::ClientDataSet>(QStringLiteral("cdsHistConsulta"));
    dsHistConsulta = create<web::DataSource>(QStringLiteral("dsHistConsulta"), cdsHistConsulta);
    cdsHistConsulta->events().beforeOpen.connect([](data::DataSet &ds) {
        // The query's columns first: a dataset with a field of its own makes no others.
        TClasse_Base::AddFields(ds);
        // DIA_SEMANA is not a column of the query; its size of 3 holds every abbreviation
        // DiaSemana returns.
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("DIA_SEMANA"), TFieldType::ftString, 3);
    });
    // Works out the weekday from the row's DATA, so the query must keep returning a column of that
    // name.
    cdsHistConsulta->events().onCalcFields.connect([](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("DIA_SEMANA"))
            ->setValue(DiaSemana(ds.fieldByName(QStringLiteral("DATA"))->asDate()));
    });
    dbgConsultas = GradeSomenteLeitura(*this, QStringLiteral("dbgConsultas"), dsHistConsulta,
                                       {{"DIA_SEMANA", "Dia", 40},
                                        {"DATA", "Data", 80},
                                        {"HORA", "Hora", 60},
                                        // Not "OK": the page would show the column's own name as its title.
                                        {"OK", "Realizado", 60},
                                        {"UNIDADE", "Unidade de Saúde", 200},
                                        {"ESPECIFICACAO", "Especialidade", 160},
                                        {"MEDICO", "Profissional", 200},
                                        {"OBS", "Observação", 200}});

    gbEncaminhamentos = add<web::GroupBox>(QStringLiteral("gbEncaminhamentos"));
    gbEncaminhamentos->setText(QStringLiteral("Encaminhamentos e Solicitações"));
    cdsHistEncam = create<data::ClientDataSet>(QStringLiteral("cdsHistEncam"));
    dsHistEncam = create<web::DataSource>(QStringLiteral("dsHistEncam"), cdsHistEncam);
    dbgEncaminhamentos = GradeSomenteLeitura(*gbEncaminhamentos, QStringLiteral("dbgEncaminhamentos"), dsHistEncam,
                                             {{"DT_GUIA_ENCA", "Data Guia", 80},
                                              {"DESCRICAO", "Tipo Encaminhamento", 140},
                                              {"LUGAR", "Local", 160},
                                              {"DE_ENCA_STATUS", "Situação", 100},
                                              {"DATA_AGENDADA", "Agendado", 80},
                                              {"HORA_AGENDADA", "Hora", 60},
                                              {"PROCED", "Procedimento", 200},
                                              {"DE_CBO", "Especialidade", 160},
                                              {"NOMEFANTASIA", "Unidade Solicitante", 180}});
    TerminaTela();

    cbFuturos->changedByUser().connect([this] { OpcaoMudou(); });
    cbOrdem->changedByUser().connect([this] { OpcaoMudou(); });
    closed().connect([this] { GravaPreferencias(); });
}

// Qt numbers weekdays from 1 (Monday) to 7 (Sunday), hence the minus 1: a Wednesday is 3, index 2,
// "QUA". An invalid date gives 0, which would index before the array, so it returns empty text
// instead.
QString TfrmPaciente_Historico_Agendamento::DiaSemana(const QDate &Data)
{
    static const char *const dias[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB", "DOM"};
    return Data.isValid() ? QLatin1String(dias[Data.dayOfWeek() - 1]) : QString();
}

void TfrmPaciente_Historico_Agendamento::AposMostrar()
{
    Tdm *d = dm();
    d->CarregaPreferencias(uMM()->US_CODIGO.toInt(), Tela);
    cbFuturos->setChecked(d->GetPreferencia(OpcaoFuturos, BoolParaTexto(false)) == BoolParaTexto(true));
    // A stored index the combo does not have (edited by hand) falls back to the newest first.
    const int ordem = d->GetPreferencia(OpcaoOrdem, QStringLiteral("1")).toInt();
    // For example, a stored "0" stays ascending, while "1" or "7" selects entry 1.
    cbOrdem->setItemIndex(ordem == Crescente ? Crescente : 1);
    d->FechaPreferencias();
}

// Runs while the screen closes: an error here must not keep the closing from finishing, so
// it is shown and the choice is lost.
void TfrmPaciente_Historico_Agendamento::GravaPreferencias()
{
    try {
        Tdm *d = dm();
        const int usuario = uMM()->US_CODIGO.toInt();
        // AposMostrar closed the preferences after reading them, so they are loaded again before
        // the two values are set and saved together.
        d->CarregaPreferencias(usuario, Tela);
        d->SetPreferencia(OpcaoFuturos, BoolParaTexto(cbFuturos->isChecked()), Tela, usuario);
        d->SetPreferencia(OpcaoOrdem, QString::number(cbOrdem->itemIndex()), Tela, usuario);
        d->GravaPreferencias();
    } catch (const web::Abort &) {
        throw;
    } catch (const std::exception &e) {
        MostraExcecao(e);
    }
}

void TfrmPaciente_Historico_Agendamento::OpcaoMudou()
{
    // An inactive list means no search is being shown, so the new option just waits for the next
    // one.
    if (cdsHistConsulta->isActive())
        btnPesquisaClick();
}

void TfrmPaciente_Historico_Agendamento::CarregaListas(qint64 Matricula)
{
    const bool crescente = cbOrdem->itemIndex() == Crescente;
    QVariantMap parametros{{QStringLiteral("NMATRICULA"), Matricula}};
    // Clauses are appended to this text, so it must already have its WHERE and no ORDER BY. With
    // the box clear, ORDER BY follows it directly, so it must also end in a separator.
    QString sql = TAgenda::Class().Get_SQL(5);
    if (cbFuturos->isChecked()) {
        // Today's appointments count as future ones. HOJE is bound only here, where the SQL names
        // it.
        sql += QStringLiteral(" AND (DATARETORNO >= :HOJE) ");
        parametros.insert(QStringLiteral("HOJE"), QDate::currentDate());
    }
    sql += crescente ? QStringLiteral("ORDER BY DATARETORNO") : QStringLiteral("ORDER BY DATARETORNO DESC");
    dm()->Carrega(*cdsHistConsulta, sql, parametros);
    cdsHistConsulta->first();
    // The order is picked here by choosing between two complete queries, 4 for ascending and 3 for
    // descending. The future-only option does not narrow this list.
    dm()->Carrega(*cdsHistEncam, TEncaminhamento::Class().Get_SQL(crescente ? 4 : 3),
                  {{QStringLiteral("NMATRICULA"), Matricula}});
    cdsHistEncam->first();
}

void TfrmPaciente_Historico_Agendamento::FechaListas()
{
    // Closing this dataset also stops OpcaoMudou from searching again, since it tests whether the
    // list is active.
    cdsHistConsulta->close();
    cdsHistEncam->close();
}
