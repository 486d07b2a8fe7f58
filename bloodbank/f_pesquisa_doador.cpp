/*
 * Searches donors by name and leaves the rows in cdsPesquisa, where the caller reads the chosen
 * one. The constructor builds the text box, the two combos, the list and the buttons, then passes
 * the shared ones to the dialog base through Liga. Each showing closes the previous result and
 * disables "Ok". A search builds the query from the text and the chosen option, and the outcome of
 * the load enables "Ok" again.
 */
#include "bloodbank/f_pesquisa_doador.h"

#include "core/registers/u_pagina_registro.h"
#include "platform/web/session.h"

namespace {

constexpr int Contendo = 1; // cbOpcao's item that searches any part of the name

} // namespace

TfrmPesq_Doador::TfrmPesq_Doador()
{
    setName(QStringLiteral("frmPesq_Doador"));
    setText(QStringLiteral("Localizando Doadores de Sangue"));
    setSize(700, 480);
    cdsPesquisa = create<data::ClientDataSet>(QStringLiteral("cdsPesquisa"));
    dsPesquisa = create<web::DataSource>(QStringLiteral("dsPesquisa"), cdsPesquisa);

    auto *pnPesquisa = add<web::Panel>(QStringLiteral("pnPesquisa"));
    pnPesquisa->setLayout(web::Layout::Row);
    gbConteudo = pnPesquisa->add<web::GroupBox>(QStringLiteral("gbConteudo"));
    gbConteudo->setText(QStringLiteral("Informe o conteúdo a ser pesquisado"));
    gbConteudo->setLayout(web::Layout::Row);
    // The groups' titles are what the eye reads; each box is named for screen readers too.
    auto *lblConteudo = TPaginaRegistro::RotuloOculto(*gbConteudo, QStringLiteral("lblConteudo"),
                                                      QStringLiteral("Conteúdo a pesquisar"));
    edConteudo = gbConteudo->add<web::Edit>(QStringLiteral("edConteudo"));
    edConteudo->setCharCase(web::CharCase::Upper);
    lblConteudo->setFocusControl(edConteudo);
    auto *lblCampo =
        TPaginaRegistro::RotuloOculto(*gbConteudo, QStringLiteral("lblCAMPO"), QStringLiteral("Campo pesquisado"));
    cmbCAMPO = gbConteudo->add<web::ComboBox>(QStringLiteral("cmbCAMPO"));
    lblCampo->setFocusControl(cmbCAMPO);
    // The name is the only choice, and btnPesquisaClick queries NOME without reading this combo;
    // another item here would need its own condition there.
    cmbCAMPO->setItems({QStringLiteral("Nome")});
    cmbCAMPO->setItemIndex(0);
    btnPesquisa = gbConteudo->add<web::Button>(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));
    gbOpcao = pnPesquisa->add<web::GroupBox>(QStringLiteral("gbOpcao"));
    gbOpcao->setText(QStringLiteral("Opções"));
    auto *lblOpcao =
        TPaginaRegistro::RotuloOculto(*gbOpcao, QStringLiteral("lblOpcao"), QStringLiteral("Opção de pesquisa"));
    cbOpcao = gbOpcao->add<web::ComboBox>(QStringLiteral("cbOpcao"));
    lblOpcao->setFocusControl(cbOpcao);
    // The order matters: the constant Contendo is the index of the second item, and index 0
    // searches from the beginning of the name.
    cbOpcao->setItems({QStringLiteral("Começando"), QStringLiteral("Contendo")});
    cbOpcao->setItemIndex(0);

    dbgLista = MontaLista(dsPesquisa);
    dbgLista->addColumn(QStringLiteral("CD_DOADOR"), QStringLiteral("Código"), 70);
    dbgLista->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 300);
    dbgLista->addColumn(QStringLiteral("SEXO"), QStringLiteral("Sexo"), 45);
    dbgLista->addColumn(QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), 90);
    dbgLista->addColumn(QStringLiteral("STATUS"), QStringLiteral("Situação"), 140);
    dbgLista->columnsChanged();

    std::tie(pnBotoes, pnRecNo, btnok, btncancel) = MontaBotoes();

    // Comes after all the controls are made, since their pointers are copied into the argument at
    // this moment.
    Liga({edConteudo, btnPesquisa, dbgLista, cdsPesquisa, pnRecNo, btnok, btncancel, true});
}

// The typed text and the option are left as they are; the focus goes to the text box, ready for a
// new name.
void TfrmPesq_Doador::UniFormShow()
{
    cdsPesquisa->close();
    btnok->setEnabled(false);
    pnRecNo->setText(QStringLiteral("0/0"));
    edConteudo->setFocus();
}

void TfrmPesq_Doador::btnPesquisaClick()
{
    // The space at the end separates the alias from the WHERE that may be appended.
    QString sql = QStringLiteral("SELECT D.* FROM BS_DOADOR D ");
    QVariantMap parametros;
    const QString texto = edConteudo->text().trimmed();
    // With nothing typed, or only blanks, no condition is added and the query brings every donor.
    if (!texto.isEmpty()) {
        sql += QStringLiteral("WHERE D.NOME LIKE :NOME ");
        // "silva" becomes "SILVA%" with "Começando" and "%SILVA%" with "Contendo". The parentheses
        // around the choice are needed: without them the name and the last "%" would belong to the
        // second branch only. A "%" typed by the user also acts as a wildcard.
        parametros.insert(QStringLiteral("NOME"),
                          (cbOpcao->itemIndex() == Contendo ? QStringLiteral("%") : QString()) + texto.toUpper() +
                              QStringLiteral("%"));
    }
    // The query has no ORDER BY, so the order by name comes from this index.
    cdsPesquisa->setIndexFieldNames(QStringLiteral("NOME"));
    btnok->setEnabled(CarregaLista(sql, parametros));
    dbgLista->setFocus();
}

TfrmPesq_Doador *frmPesq_Doador()
{
    // Null is returned when no web session is current.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Doador>() : nullptr;
}
