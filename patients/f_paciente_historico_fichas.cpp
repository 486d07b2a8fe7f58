/*
 * Loads one patient's attendance history into cdsHistorico, shows it in a read-only grid and
 * prints it. The base screen supplies the patient number and the search button, and the overrides
 * here load, close and print the list. The report does not read the grid's dataset:
 * PreparaImpressao first copies the rows into the session's shared cdsLista, which the template
 * reads.
 */
#include "patients/f_paciente_historico_fichas.h"

#include "core/data/u_dm_principal.h"
#include "patients/u_grade_historico.h"
#include "tables/u_classe_fichaatendimento.h"

TfrmPaciente_Historico_Fichas::TfrmPaciente_Historico_Fichas()
    : TTelaHistoricoPaciente(QStringLiteral("frmPaciente_Historico_Fichas"),
                             QStringLiteral(".: Histórico de Fichas por Paciente"), true)
{
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));
    cdsHistorico = create<data::ClientDataSet>(QStringLiteral("cdsHistorico"));
    dsHistorico = create<web::DataSource>(QStringLiteral("dsHistorico"), cdsHistorico);
    dbgLista = GradeSomenteLeitura(*this, QStringLiteral("dbgLista"), dsHistorico,
                                   {{"TIPO", "Tipo", 50},
                                    {"DATA", "Data", 80},
                                    {"ESPECIALIDADE", "Especialidade", 180},
                                    {"MEDICO", "Profissional", 200},
                                    {"UNIDADE", "Unidade de Atendimento", 200},
                                    {"CONVENIO", "Convênio", 120}});
    dbgLista->setFillsWindow(true);
    dbgLista->setDrawCell([this](const web::CellDraw &c, web::CellStyle &e) { dbgListaDrawCell(c, e); });

    CriaImpressao({QStringLiteral("LISFAPAC"), QStringLiteral("Histórico de Atendimentos do Paciente"),
                   QStringLiteral(":/patients/relatorios/rpt_historico_fichas.xml")});
    // The patient's name in the built-in template and in any stored layout that keeps the label.
    repLista->Relatorio.hooks().onBeforePrint(QStringLiteral("pplbPaciente"),
                                              [this](report::Component *c, report::Band *) {
                                                  // The name is read when the label prints, so it is
                                                  // the one in the edit at that moment and not the one
                                                  // at construction.
                                                  if (c)
                                                      c->setText(edNome->text());
                                              });
    TerminaTela();
}

void TfrmPaciente_Historico_Fichas::CarregaListas(qint64 Matricula)
{
    dm()->Carrega(*cdsHistorico, TFichaatendimento::Class().Get_SQL(27), {{QStringLiteral("NMATRICULA"), Matricula}});
    cdsHistorico->first();
}

void TfrmPaciente_Historico_Fichas::FechaListas()
{
    cdsHistorico->close();
}

void TfrmPaciente_Historico_Fichas::PreparaImpressao()
{
    // The template reads the session's list copy (ppLista), in the list's own order.
    data::ClientDataSet &copia = *dm()->cdsLista;
    // cdsLista is shared by the whole session, so whatever an earlier use left in it is closed
    // before this list's rows replace it.
    copia.close();
    copia.setData(cdsHistorico->data());
    // Clears a sort order left by another use of the copy, which would rearrange the printed rows.
    copia.setIndexFieldNames(QString());
}

// The cell argument is ignored and the dataset's current record decides, so the colours do not
// depend on the column being drawn.
void TfrmPaciente_Historico_Fichas::dbgListaDrawCell(const web::CellDraw &, web::CellStyle &Estilo)
{
    // A missed attendance.
    if (!cdsHistorico->fieldByName(QStringLiteral("CD_MOTIVO_FALTA"))->asString().trimmed().isEmpty()) {
        Estilo.fontColor = QColor(0x00, 0x80, 0x80);
        Estilo.background = QColor(0xFF, 0xFF, 0xFF);
    }
}
