/*
 * Lists the medicines one patient picked up and adds a computed column, PROXIMA, to what the query
 * returns. The two dataset handlers set in the constructor do that work: one adds the field before
 * each open, the other fills it row by row. The base screen's overrides then need only load and
 * close cdsHistorico, and the report reads that same dataset.
 */
#include "patients/f_paciente_historico_produtos.h"

#include "core/data/u_dm_principal.h"
#include "patients/u_grade_historico.h"
#include "patients/u_proxima_retirada.h"
#include "tables/u_classe_Itens.h"

TfrmPaciente_Historico_Produtos::TfrmPaciente_Historico_Produtos()
    : TTelaHistoricoPaciente(QStringLiteral("frmPaciente_Historico_Produtos"),
                             QStringLiteral(".: Histórico dos Medicamentos Retirados por Paciente"), true)
{
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));
    cdsHistorico = create<data::ClientDataSet>(QStringLiteral("cdsHistorico"));
    dsHistorico = create<web::DataSource>(QStringLiteral("dsHistorico"), cdsHistorico);
    // The calculated column has to exist before the rows arrive, so it is added in this event and
    // not after the load.
    cdsHistorico->events().beforeOpen.connect([](data::DataSet &ds) {
        // The query's columns first: a dataset with a field of its own makes no others.
        TClasse_Base::AddFields(ds);
        TClasse_Base::AddFieldsCalculated(ds, QStringLiteral("PROXIMA"), TFieldType::ftString, 10);
    });
    cdsHistorico->events().onCalcFields.connect([](data::DataSet &ds) {
        // A null dose goes on as nullopt and not as 0, so ProximaRetirada can tell a dose that was
        // never recorded from a recorded zero.
        const data::Field &dose = *ds.fieldByName(QStringLiteral("DOSE_DIARIA"));
        ds.fieldByName(QStringLiteral("PROXIMA"))
            ->setValue(ProximaRetirada(ds.fieldByName(QStringLiteral("DATAS"))->asDate(),
                                       ds.fieldByName(QStringLiteral("QUAN2"))->asFloat(),
                                       dose.isNull() ? std::nullopt : std::optional<double>(dose.asFloat())));
    });

    dbgLista = GradeSomenteLeitura(*this, QStringLiteral("dbgLista"), dsHistorico,
                                   {{"DATAS", "Data", 80},
                                    {"DISC1", "Medicamento", 220},
                                    {"UNID1", "Unid.", 50},
                                    {"QUAN2", "Quant.", 60},
                                    {"LOTE", "Lote", 80},
                                    {"DOSE_DIARIA", "D. Diária", 60},
                                    {"PROXIMA", "Liberação", 80},
                                    {"POSOLOGIA", "Posologia", 160},
                                    {"NOMEFANTASIA", "Local da Retirada", 180},
                                    {"USUARIO", "Usuário que registrou", 160},
                                    {"MEDICO", "Médico que Receitou", 180},
                                    {"OBSERVACAO", "Observação", 200}});
    dbgLista->setFillsWindow(true);

    CriaImpressao({QStringLiteral("LISPRODPAC"), QStringLiteral("Histórico de Medicamentos Retirados"),
                   QStringLiteral(":/patients/relatorios/rpt_historico_produtos.xml")});
    // The report gets the live dataset, with no copy, so PROXIMA is there to print as well. The
    // name ppHistorico is what a layout uses to reach it.
    repLista->AdicionaPipeline(QStringLiteral("ppHistorico"), *cdsHistorico);
    TerminaTela();
}

void TfrmPaciente_Historico_Produtos::CarregaListas(qint64 Matricula)
{
    // Opening the dataset fires the handlers set in the constructor, so PROXIMA needs no step of
    // its own here.
    dm()->Carrega(*cdsHistorico, TItens::Class().Get_SQL(3), {{QStringLiteral("NMATRICULA"), Matricula}});
    cdsHistorico->first();
}

void TfrmPaciente_Historico_Produtos::FechaListas()
{
    cdsHistorico->close();
}
