/*
 * Lets the user search blood bags by four criteria and leaves the result in cdsPesquisa for the
 * caller to read. The constructor builds the filter row, the list and the buttons, and passes them
 * to the dialog base through Liga. Each showing empties the list and reloads the code combos from
 * the database. A search then turns the criteria into a condition plus named parameters, adds the
 * status condition and loads the list, whose outcome decides whether "Ok" can be pressed.
 */
#include "bloodbank/f_pesquisa_bolsa.h"

#include "bloodbank/u_pesquisa_bolsas.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_filtros.h"
#include "core/registers/u_pagina_registro.h"
#include "platform/data/params.h"
#include "platform/web/session.h"
#include "tables/u_classe_Bs_bolsa.h"

namespace {

// "Situação" in the order of the combo; the status letter each one searches ("Todos": none).
struct TSituacao {
    const char *texto;
    const char *letra;
};
// The position of an entry is also its index in cbStatus, so btnPesquisaClick can go from the
// chosen item to its letter without comparing texts.
const TSituacao Situacoes[] = {
    {"Todos", ""}, {"Em Estoque", "E"}, {"Reservada", "R"}, {"Instalada", "I"}, {"Desprezada", "D"},
};
// Index of "Em Estoque" in the table above; it has to change with the table if the entries are
// reordered.
constexpr int EmEstoque = 1;

} // namespace

TfrmPesq_Bolsa::TfrmPesq_Bolsa()
{
    setName(QStringLiteral("frmPesq_Bolsa"));
    setText(QStringLiteral("Localizando Bolsas"));
    setSize(760, 491);
    cdsPesquisa = create<data::ClientDataSet>(QStringLiteral("cdsPesquisa"));
    dsPesquisa = create<web::DataSource>(QStringLiteral("dsPesquisa"), cdsPesquisa);

    gbPesquisa = add<web::GroupBox>(QStringLiteral("gbPesquisa"));
    gbPesquisa->setText(QStringLiteral("Informe o conteúdo a ser pesquisado"));
    gbPesquisa->setLayout(web::Layout::Row);
    edCodigoBolsa = TPaginaRegistro::Filtro<web::Edit>(*gbPesquisa, QStringLiteral("edCodigoBolsa"),
                                                       QStringLiteral("Código da Bolsa"));
    edCodigoBolsa->setCharCase(web::CharCase::Upper);
    cbAborh = TPaginaRegistro::Filtro<web::ComboBox>(*gbPesquisa, QStringLiteral("cbAborh"), QStringLiteral("ABO Rh"));
    cbComponente = TPaginaRegistro::Filtro<web::ComboBox>(*gbPesquisa, QStringLiteral("cbComponente"),
                                                          QStringLiteral("Componente"));
    cbStatus =
        TPaginaRegistro::Filtro<web::ComboBox>(*gbPesquisa, QStringLiteral("cbStatus"), QStringLiteral("Situação"));
    QStringList situacoes;
    // Filling the combo from the table itself keeps the two in the same order.
    for (const TSituacao &s : Situacoes)
        situacoes << QString::fromUtf8(s.texto);
    cbStatus->setItems(situacoes);
    cbStatus->setItemIndex(EmEstoque);
    btnPesquisa = gbPesquisa->add<web::Button>(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));

    dbgLista = MontaLista(dsPesquisa);
    dbgLista->addColumn(QStringLiteral("CD_BOLSA"), QStringLiteral("Código"), 100);
    dbgLista->addColumn(QStringLiteral("DE_ABORH"), QStringLiteral("ABO Rh"), 90);
    dbgLista->addColumn(QStringLiteral("VOLUME"), QStringLiteral("Volume"), 60);
    dbgLista->addColumn(QStringLiteral("CD_TIPO_COMPONENTE"), QStringLiteral("Componente"), 80);
    dbgLista->addColumn(QStringLiteral("DT_ENTRADA"), QStringLiteral("Entrada"), 75);
    dbgLista->addColumn(QStringLiteral("DT_VALIDADE"), QStringLiteral("Validade"), 75);
    dbgLista->addColumn(QStringLiteral("FLG_STATUS"), QStringLiteral("Situação"), 60);
    dbgLista->addColumn(QStringLiteral("DE_ORIGEM"), QStringLiteral("Origem"), 120);
    dbgLista->addColumn(QStringLiteral("INICIAIS_DOADOR"), QStringLiteral("Iniciais"), 60);
    dbgLista->columnsChanged();

    // The tuple is unpacked by position: button panel, record counter, "Ok", "Cancelar". Swapping
    // the two buttons here would compile, as both have the same type.
    std::tie(pnBotoes, pnRecNo, btnok, btncancel) = MontaBotoes();

    // Has to come last: it hands over the pointers themselves, so each control must exist by now.
    Liga({edCodigoBolsa, btnPesquisa, dbgLista, cdsPesquisa, pnRecNo, btnok, btncancel, true});
}

QString TfrmPesq_Bolsa::TelaPreferencias() const
{
    return QStringLiteral("PESQ_BOLSA");
}

// Drops the rows of an earlier search before the dialog is used again. The typed bag number is not
// touched here, while the status goes back to "Em Estoque".
void TfrmPesq_Bolsa::UniFormShow()
{
    cdsPesquisa->close();
    PreencheComboCodigos(*cbAborh, QStringLiteral("SELECT CD_ABORH FROM BS_ABORH "));
    PreencheComboCodigos(*cbComponente, QStringLiteral("SELECT CD_TIPO_COMPONENTE FROM BS_TIPO_COMPONENTE ORDER BY 1"));
    cbStatus->setItemIndex(EmEstoque);
    btnok->setEnabled(false);
    pnRecNo->setText(QStringLiteral("0/0"));
    dbgLista->setFocus();
}

void TfrmPesq_Bolsa::btnPesquisaClick()
{
    // FiltroBolsas fills this while it writes the condition, so the values can be taken from it
    // only after that call.
    data::Params parametros;
    QString filtro =
        FiltroBolsas(CodigoEscolhido(*cbComponente), edCodigoBolsa->text(), CodigoEscolhido(*cbAborh), parametros);
    const int situacao = cbStatus->itemIndex();
    if (situacao > 0 && situacao < int(std::size(Situacoes)))
        filtro = AdicionaCondicao(filtro, CondicaoSituacao(QString::fromLatin1(Situacoes[situacao].letra)));

    cdsPesquisa->setIndexFieldNames(QStringLiteral("CD_BOLSA"));
    // The result of the load drives "Ok", so that the dialog is not confirmed without a row to
    // read.
    btnok->setEnabled(
        CarregaLista(TBs_bolsa::Class().Get_SQL(TipoSQL::Base) + filtro, ValoresDosParametros(parametros)));
    dbgLista->setFocus();
}

TfrmPesq_Bolsa *frmPesq_Bolsa()
{
    // The result is null when no web session is current.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Bolsa>() : nullptr;
}
