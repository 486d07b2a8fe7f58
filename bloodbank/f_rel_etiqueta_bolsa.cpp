/*
 * Loads the bag lines of one requisition into cdsRel, shows them in a grid and prints their
 * labels. The number arrives by typing or through AbreRequisicao, and both ways end in
 * AbrirEtiquetas, which fills cdsRel. Whether cdsRel is open is the state the other methods go by:
 * UniFormShow loads only when it is closed, and printing needs it open with rows and closes it
 * afterwards.
 */
#include "bloodbank/f_rel_etiqueta_bolsa.h"

#include "bloodbank/u_dialogo_relatorio_bs.h"
#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "platform/web/session.h"

namespace {

// The same key serves printing and the layout manager; with two different keys, a layout saved in
// the manager would not be the one looked up when printing.
const QString Origem = QStringLiteral("BS_ETQ");
const QString Modelo = QStringLiteral(":/bloodbank/relatorios/rpt_etiqueta_bolsa.xml");

} // namespace

// BS_ABORH is joined twice: AP describes the patient's type taken from the requisition, AB the
// type of the bag. The two can differ, so the patient's columns carry the suffix _PACIENTE. The
// LEFT JOINs keep a label when, say, the doctor or the preparer is missing; that part then comes
// out null.
QString TfrmRel_Etiquetas::SqlEtiquetas()
{
    return QStringLiteral(
        "SELECT RB.*, R.DATA_PEDIDO, R.HORA_PEDIDO, R.CD_MEDICO, R.CD_ABORH AS CD_ABORH_PACIENTE, "
        "R.PACIENTE_IDADE, R.REGISTRO_HOSPITALAR, R.QUARTO, R.LEITO, MED.NOME AS MEDICO, "
        "P.NOME AS PACIENTE, P.SEXO, AP.DE_ABORH AS DE_ABORH_PACIENTE, B.VOLUME, B.CD_ABORH, "
        "B.CD_TIPO_COMPONENTE, AB.DE_ABORH, TC.DE_TIPO_COMPONENTE, F.NOME AS FUNC_PREPARO "
        "FROM BS_REQ_BOLSA RB "
        "LEFT JOIN BS_REQUISICAO R ON R.CD_UNIDADE = RB.CD_UNIDADE AND R.CD_REQUISICAO = RB.CD_REQUISICAO "
        "LEFT JOIN CADMEDICO MED ON MED.CD_MEDICO = R.CD_MEDICO "
        "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = R.NMATRICULA "
        "LEFT JOIN BS_ABORH AP ON AP.CD_ABORH = R.CD_ABORH "
        "LEFT JOIN BS_BOLSA B ON B.CD_BOLSA = RB.CD_BOLSA "
        "LEFT JOIN BS_ABORH AB ON AB.CD_ABORH = B.CD_ABORH "
        "LEFT JOIN BS_TIPO_COMPONENTE TC ON TC.CD_TIPO_COMPONENTE = B.CD_TIPO_COMPONENTE "
        "LEFT JOIN CADFUNC F ON F.CD_FUNC = RB.CD_FUNC_PREPARO "
        "WHERE RB.CD_UNIDADE = :CD_UNIDADE AND RB.CD_REQUISICAO = :CD_REQUISICAO "
        "AND RB.FLG_STATUS_BOLSA IN ('R', 'I') "
        "ORDER BY RB.CD_BOLSA");
}

// Spaces and case do not matter: " m " gives "MASCULINO". An empty text, as the hook in the
// constructor passes when there is no field, gives an empty word.
QString TfrmRel_Etiquetas::PalavraSexo(const QString &Sexo)
{
    const QString s = Sexo.trimmed().toUpper();
    if (s == u"M")
        return QStringLiteral("MASCULINO");
    if (s == u"F")
        return QStringLiteral("FEMININO");
    return {};
}

TfrmRel_Etiquetas::TfrmRel_Etiquetas()
{
    setName(QStringLiteral("frmRel_Etiquetas"));
    setText(QStringLiteral(".: Impressão de Etiquetas para Bolsa de Sangue"));
    setSize(560, 420);
    cdsRel = create<data::ClientDataSet>(QStringLiteral("cdsRel"));
    dsRel = create<web::DataSource>(QStringLiteral("dsRel"), cdsRel);
    repRel = create<TRelatorioTela>(QStringLiteral("repRel"));
    repRel->AdicionaPipeline(QStringLiteral("ppRel"), *cdsRel);
    // Both labels of a row print the word of the row's patient.
    for (const QString &variavel : {QStringLiteral("ppVariable1"), QStringLiteral("ppVariable2")})
        repRel->Relatorio.hooks().onCalc(variavel, [this](QVariant &valor) {
            // The field is looked up at each calculation, because cdsRel is closed and reopened
            // between requisitions. A closed dataset or a statement without SEXO prints a blank.
            const data::Field *sexo = cdsRel->isActive() ? cdsRel->findField(QStringLiteral("SEXO")) : nullptr;
            valor = PalavraSexo(sexo ? sexo->asString() : QString());
        });

    gbRequisicao = add<web::GroupBox>(QStringLiteral("gbRequisicao"));
    gbRequisicao->setLayout(web::Layout::Row);
    lblRequisicao = gbRequisicao->add<web::Label>(QStringLiteral("lblRequisicao"), QStringLiteral("Nº da Requisição"));
    edRequisicao = gbRequisicao->add<web::Edit>(QStringLiteral("edRequisicao"));
    lblRequisicao->setFocusControl(edRequisicao);

    gbBolsas = add<web::GroupBox>(QStringLiteral("gbBolsas"));
    gbBolsas->setText(QStringLiteral("Bolsas"));
    UniDBGrid1 = gbBolsas->add<web::DBGrid>(QStringLiteral("UniDBGrid1"), dsRel);
    UniDBGrid1->setReadOnly(true);
    UniDBGrid1->addColumn(QStringLiteral("CD_BOLSA"), QStringLiteral("Código da Bolsa"), 140);
    UniDBGrid1->addColumn(QStringLiteral("CD_TIPO_COMPONENTE"), QStringLiteral("Componente"), 110);
    UniDBGrid1->addColumn(QStringLiteral("CD_ABORH"), QStringLiteral("ABO Rh"), 70);
    UniDBGrid1->addColumn(QStringLiteral("VOLUME"), QStringLiteral("Volume"), 80);
    UniDBGrid1->columnsChanged();

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnImprimir = pnBotoes->add<web::Button>(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    btnImprimir->setWaitMask(QStringLiteral("Visualizando Impressão ..."));
    btnLayout = pnBotoes->add<web::Button>(QStringLiteral("btnLayout"), QStringLiteral("Layout"));
    btnSair = pnBotoes->add<web::Button>(QStringLiteral("btnSair"), QStringLiteral("Cancelar"));
    btnSair->setModalResult(web::ModalResult::Cancel);
    btnSair->setCancel(true);

    // Events are connected last, when the controls they use exist.
    shown().connect([this] { UniFormShow(); });
    closed().connect([this] { UniFormClose(); });
    edRequisicao->exited().connect([this] { edRequisicaoExit(); });
    edRequisicao->keyDown().connect([this](web::KeyEvent &tecla) { edRequisicaoKeyDown(tecla); });
    btnImprimir->clicked().connect([this] { btnImprimirClick(); });
    btnLayout->clicked().connect([this] { btnLayoutClick(); });
}

void TfrmRel_Etiquetas::AbreRequisicao(qint64 Numero)
{
    // Setting the text does not load anything by itself, hence the call that follows. With cdsRel
    // open after it, UniFormShow does not load a second time.
    edRequisicao->setText(QString::number(Numero));
    AbrirEtiquetas();
}

void TfrmRel_Etiquetas::AbrirEtiquetas()
{
    const QString numero = edRequisicao->text().trimmed();
    if (numero.isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o Número da Requisição para imprimir a Etiqueta!"),
                       TipoMensagem::Informacao);
        return;
    }
    // Closed before the number is read, so that a number that cannot be used does not leave the
    // labels of the previous requisition ready to print.
    cdsRel->close();
    // A number that is no number finds no requisition: nothing is loaded.
    bool ok = false;
    const qint64 requisicao = numero.toLongLong(&ok);
    if (!ok)
        return;
    // Requisition numbers belong to a unit, so the same number in another unit is not found. A
    // number without lines to label leaves cdsRel open but empty, which btnImprimirClick tells the
    // user.
    dm()->Carrega(*cdsRel, SqlEtiquetas(),
                  {{QStringLiteral("CD_UNIDADE"), TfrmRelatorioBS::UnidadeAtual()},
                   {QStringLiteral("CD_REQUISICAO"), requisicao}});
    cdsRel->first();
}

void TfrmRel_Etiquetas::UniFormShow()
{
    RegistraModelosBS();
    repRel->CarregaModelo(Modelo);
    // Covers a number put into the box without AbreRequisicao. The test on isActive avoids
    // repeating a load already made, and the test on the text keeps the screen from opening with
    // the message about a missing number.
    if (!edRequisicao->text().trimmed().isEmpty() && !cdsRel->isActive())
        AbrirEtiquetas();
    edRequisicao->setFocus();
}

void TfrmRel_Etiquetas::UniFormClose()
{
    cdsRel->close();
}

void TfrmRel_Etiquetas::edRequisicaoExit()
{
    // Loads even if the number has not changed; this is also how the list comes back after a print
    // has emptied it.
    AbrirEtiquetas();
}

void TfrmRel_Etiquetas::edRequisicaoKeyDown(web::KeyEvent &Key)
{
    // Enter and Tab both move on to the print button, and leaving the box brings in the labels
    // through its exit event. Other keys pass through untouched.
    if (Key.key != web::Key::Enter && Key.key != web::Key::Tab)
        return;
    Key.handled = true;
    btnImprimir->setFocus();
}

void TfrmRel_Etiquetas::btnImprimirClick()
{
    // Closed means no number was loaded or the labels were already printed; open but empty means
    // the requisition has no reserved or installed bag.
    if (!cdsRel->isActive() || cdsRel->isEmpty()) {
        MostraMensagem(QStringLiteral("Nada a imprimir !"), TipoMensagem::Alerta);
        edRequisicao->setFocus();
        return;
    }
    // The user may have moved through the grid, so the cursor goes back to the first label.
    cdsRel->first();
    repRel->Imprime(QStringLiteral("rpt_etiqueta_bolsa"), Origem);
    cdsRel->close();
}

void TfrmRel_Etiquetas::btnLayoutClick()
{
    repRel->RestauraModelo();
    uMM()->AbrirGerenciadorLayout(this, Origem, QStringLiteral("Etiquetas de Bolsas"), repRel->Relatorio,
                                  repRel->Relatorio);
}

TfrmRel_Etiquetas *frmRel_Etiquetas()
{
    // Outside a session there is no instance to give and the result is null.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmRel_Etiquetas>() : nullptr;
}
