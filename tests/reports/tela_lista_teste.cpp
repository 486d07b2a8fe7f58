/*
 * Builds a list screen with a grid, a print button and a report that takes its rows from two
 * places. Showing the form loads the template and the users; the print button copies those rows to
 * the main data module, updates the one summary record and starts the print. The hook on the login
 * label is registered once, in the constructor, and the template is loaded later.
 */
#include "tela_lista_teste.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"

QString ModeloListaTeste()
{
    return QStringLiteral(BS_SOURCE_DIR "/tests/reports/relatorios/lista_usuarios.xml");
}

TfrmListaTeste::TfrmListaTeste()
{
    setName(QStringLiteral("frmListaTeste"));
    setText(QStringLiteral(".: Usuários"));
    cdsLista = create<data::ClientDataSet>(QStringLiteral("cdsLista"));
    dsLista = create<web::DataSource>(QStringLiteral("dsLista"), cdsLista);
    cdsResumo = create<data::ClientDataSet>(QStringLiteral("cdsResumo"));
    cdsResumo->fieldDefs().add(QStringLiteral("TOTAL"), data::FieldType::Integer);
    cdsResumo->createDataSet();
    // The single summary record must exist from the start, because btnImprimirClick edits it and
    // never appends.
    cdsResumo->appendRecord({0});

    repLista = create<TRelatorioTela>(QStringLiteral("repLista"));
    repLista->AdicionaPipeline(QStringLiteral("ppResumo"), *cdsResumo);
    repLista->Relatorio.hooks().onBeforePrint(
        QStringLiteral("lblUsuario"), [](report::Component *rotulo, report::Band *) {
            // Skips the text when there is no label or no main module to take the login from.
            if (rotulo && uMM())
                rotulo->setText(QStringLiteral("Impresso por: ") + uMM()->US_LOGIN);
        });

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnImprimir = pnBotoes->add<web::Button>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnSair = pnBotoes->add<web::Button>(QStringLiteral("btnSair"), QStringLiteral("Sair"));
    btnSair->setModalResult(web::ModalResult::Cancel);
    dbgLista = add<web::DBGrid>(QStringLiteral("dbgLista"), dsLista);
    dbgLista->setReadOnly(true);
    dbgLista->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
    dbgLista->addColumn(QStringLiteral("NOMECOMPLETO"), QStringLiteral("Nome"), 300);
    dbgLista->addColumn(QStringLiteral("DE_CARGO"), QStringLiteral("Cargo"), 150);
    dbgLista->columnsChanged();

    shown().connect([this] { UniFormShow(); });
    btnImprimir->clicked().connect([this] { btnImprimirClick(); });
}

void TfrmListaTeste::UniFormShow()
{
    // Runs at each show, so the built-in template and a fresh list of users replace what an
    // earlier show left.
    repLista->CarregaModelo(ModeloListaTeste());
    dm()->Carrega(*cdsLista,
                  QStringLiteral("SELECT CODIGO, NOME, NOMECOMPLETO, DE_CARGO FROM USUARIOS ORDER BY CODIGO"));
}

void TfrmListaTeste::btnImprimirClick()
{
    Tdm *d = dm();
    // The copy must come before the print, since the report reads its rows from the data module's
    // data set and not from the grid's.
    d->cdsLista->setData(cdsLista->data());
    cdsResumo->edit();
    // With three users listed, TOTAL becomes 3; post ends the edit before the report reads the
    // record.
    cdsResumo->fieldByName(QStringLiteral("TOTAL"))->setValue(cdsLista->recordCount());
    cdsResumo->post();
    repLista->Imprime(NomeImpressao, Origem);
}
