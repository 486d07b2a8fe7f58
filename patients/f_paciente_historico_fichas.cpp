#include "patients/f_paciente_historico_fichas.h"

#include "core/data/u_dm_principal.h"
#include "tables/u_classe_fichaatendimento.h"

TfrmPaciente_Historico_Fichas::TfrmPaciente_Historico_Fichas()
    : TTelaHistoricoPaciente(QStringLiteral("frmPaciente_Historico_Fichas"),
                             QStringLiteral(".: Histórico de Fichas por Paciente"), true)
{
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));
    cdsHistorico = create<data::ClientDataSet>(QStringLiteral("cdsHistorico"));
    dsHistorico = create<web::DataSource>(QStringLiteral("dsHistorico"), cdsHistorico);
    dbgLista = add<web::DBGrid>(QStringLiteral("dbgLista"), dsHistorico);
    dbgLista->setReadOnly(true);
    dbgLista->setRowSelect(true);
    dbgLista->setFillsWindow(true);
    dbgLista->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50);
    dbgLista->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    dbgLista->addColumn(QStringLiteral("ESPECIALIDADE"), QStringLiteral("Especialidade"), 180);
    dbgLista->addColumn(QStringLiteral("MEDICO"), QStringLiteral("Profissional"), 200);
    dbgLista->addColumn(QStringLiteral("UNIDADE"), QStringLiteral("Unidade de Atendimento"), 200);
    dbgLista->addColumn(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), 120);
    dbgLista->columnsChanged();
    dbgLista->setDrawCell([this](const web::CellDraw &c, web::CellStyle &e) { dbgListaDrawCell(c, e); });

    CriaImpressao({QStringLiteral("LISFAPAC"), QStringLiteral("Histórico de Atendimentos do Paciente"),
                   QStringLiteral(":/patients/relatorios/rpt_historico_fichas.xml")});
    // The patient's name in the built-in template and in any stored layout that keeps the label.
    repLista->Relatorio.hooks().onBeforePrint(QStringLiteral("pplbPaciente"), [this](report::Component *c,
                                                                                    report::Band *) {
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
    copia.close();
    copia.setData(cdsHistorico->data());
    copia.setIndexFieldNames(QString());
}

void TfrmPaciente_Historico_Fichas::dbgListaDrawCell(const web::CellDraw &, web::CellStyle &Estilo)
{
    // A missed attendance.
    if (!cdsHistorico->fieldByName(QStringLiteral("CD_MOTIVO_FALTA"))->asString().trimmed().isEmpty()) {
        Estilo.fontColor = QColor(0x00, 0x80, 0x80);
        Estilo.background = QColor(0xFF, 0xFF, 0xFF);
    }
}
