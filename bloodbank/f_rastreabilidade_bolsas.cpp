/*
 * Shows one bag and the requisitions of the current unit that held it, each in a dataset of its
 * own. The constructor only builds the controls and wires the events; the data is loaded when the
 * form is shown, so vBolsa must be set before that. UniFormShow loads the bag by its key and then
 * its requisitions, using the unit read from the principal data module. The keyboard handler
 * closes the form through the OK button.
 */
#include "bloodbank/f_rastreabilidade_bolsas.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "core/routines/u_trata_erros.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_bolsa.h"

namespace {

// Returns an empty value when the units' dataset is closed or has no such column. The requisition
// query compares the unit with "=", which in SQL is not true for null, so no requisition is listed
// then.
QVariant UnidadeAtual()
{
    const data::ClientDataSet *ua = dm()->cdsUA;
    const data::Field *unidade = ua->isActive() ? ua->findField(QStringLiteral("CD_UNIDADE")) : nullptr;
    return unidade ? unidade->value() : QVariant();
}

} // namespace

// Rows of one date come by time and then by number, so a bag reserved, returned and
// reserved again on one day reads in order.
QString TfrmRastreabilidade::SqlRequisicoes()
{
    // The join uses the unit as well as the number, so a requisition of another unit with the same
    // number cannot lend its bags to this one.
    return QStringLiteral(
        "SELECT R.CD_REQUISICAO, R.DATA_PEDIDO, R.HORA_PEDIDO, RB.FLG_STATUS_BOLSA FROM BS_REQUISICAO R "
        "JOIN BS_REQ_BOLSA RB ON RB.CD_UNIDADE = R.CD_UNIDADE AND RB.CD_REQUISICAO = R.CD_REQUISICAO "
        "WHERE R.CD_UNIDADE = :CD_UNIDADE AND RB.CD_BOLSA = :CD_BOLSA "
        "ORDER BY R.DATA_PEDIDO, R.HORA_PEDIDO, R.CD_REQUISICAO");
}

TfrmRastreabilidade::TfrmRastreabilidade()
{
    setName(QStringLiteral("frmRastreabilidade"));
    setText(QStringLiteral(".: Rastreamento de Bolsas"));
    setSize(520, 460);
    // The form sees a key before the focused control does, so Enter and Escape work from the grid
    // too.
    setKeyPreview(true);
    cdsBolsa = create<data::ClientDataSet>(QStringLiteral("cdsBolsa"));
    dsBolsa = create<web::DataSource>(QStringLiteral("dsBolsa"), cdsBolsa);
    cdsReq = create<data::ClientDataSet>(QStringLiteral("cdsReq"));
    dsReq = create<web::DataSource>(QStringLiteral("dsReq"), cdsReq);

    gbBolsa = add<web::GroupBox>(QStringLiteral("gbBolsa"));
    gbBolsa->setLayout(web::Layout::Row);
    // Names each edit after its column: "CD_BOLSA" gives "dbeCD_BOLSA". They are all read-only, as
    // this screen only displays.
    const auto campo = [this](const QString &coluna, const QString &legenda) {
        auto *e = gbBolsa->add<web::DBEdit>(QStringLiteral("dbe") + coluna, dsBolsa, coluna);
        e->setLabel(legenda);
        e->setReadOnly(true);
        return e;
    };
    dbeCD_BOLSA = campo(QStringLiteral("CD_BOLSA"), QStringLiteral("Código da Bolsa"));
    dbeDE_ABORH = campo(QStringLiteral("DE_ABORH"), QStringLiteral("ABO Rh"));
    dbeDT_ENTRADA = campo(QStringLiteral("DT_ENTRADA"), QStringLiteral("Entrada"));
    dbeDE_TIPO_COMPONENTE = campo(QStringLiteral("DE_TIPO_COMPONENTE"), QStringLiteral("Componente"));

    lblRequisicoes = add<web::Label>(QStringLiteral("lblRequisicoes"), QStringLiteral("R E Q U I S I Ç Õ E S"));
    dbgReq = add<web::DBGrid>(QStringLiteral("dbgReq"), dsReq);
    dbgReq->setReadOnly(true);
    dbgReq->setRowSelect(true);
    dbgReq->addColumn(QStringLiteral("CD_REQUISICAO"), QStringLiteral("Requisição"), 90);
    dbgReq->addColumn(QStringLiteral("DATA_PEDIDO"), QStringLiteral("Data"), 90);
    dbgReq->addColumn(QStringLiteral("HORA_PEDIDO"), QStringLiteral("Hora"), 80);
    dbgReq->addColumn(QStringLiteral("FLG_STATUS_BOLSA"), QStringLiteral("Status"), 60);
    dbgReq->columnsChanged();

    pnBotoes = add<web::Panel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnOK = pnBotoes->add<web::Button>(QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnOK->setDefault(true);
    // The button needs no click handler: its modal result is what ends the modal display.
    btnOK->setModalResult(web::ModalResult::Ok);

    shown().connect([this] { UniFormShow(); });
    keyDown().connect([this](web::KeyEvent &tecla) { UniFormKeyDown(tecla); });
}

void TfrmRastreabilidade::UniFormShow()
{
    // The two loads share one try, so if the bag cannot be loaded its requisitions are not asked
    // for.
    try {
        Tdm *d = dm();
        d->Carrega(*cdsBolsa, TBs_bolsa::Class().Get_SQL(TipoSQL::PorChave), {{QStringLiteral("CD_BOLSA"), vBolsa}});
        cdsReq->setIndexFieldNames(QStringLiteral("DATA_PEDIDO"));
        d->Carrega(*cdsReq, SqlRequisicoes(),
                   {{QStringLiteral("CD_UNIDADE"), UnidadeAtual()}, {QStringLiteral("CD_BOLSA"), vBolsa}});
        cdsReq->first();
    } catch (const web::Abort &) {
        // An Abort goes on to the caller without a message, and the focus line at the end is then
        // skipped.
        throw;
    } catch (const std::exception &e) {
        MostraMensagem(QStringLiteral("Não foi possível rastrear a Bolsa!\n\nErro: ") + TextoDaExcecao(e),
                       TipoMensagem::Erro);
    }
    // Also reached after a failed load, once the message has been shown, so the user can leave
    // with the keyboard.
    btnOK->setFocus();
}

void TfrmRastreabilidade::UniFormKeyDown(web::KeyEvent &Key)
{
    // Other keys are left unhandled, so the arrows still move through the grid.
    if (Key.key != web::Key::Enter && Key.key != web::Key::Escape)
        return;
    // Marked before the click so that the key is not processed a second time, Enter being also the
    // key of the default button.
    Key.handled = true;
    btnOK->click();
}

TfrmRastreabilidade *frmRastreabilidade()
{
    // With no current web session the result is null.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmRastreabilidade>() : nullptr;
}
