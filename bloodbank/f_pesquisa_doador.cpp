#include "bloodbank/f_pesquisa_doador.h"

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
    edConteudo = gbConteudo->add<web::Edit>(QStringLiteral("edConteudo"));
    edConteudo->setCharCase(web::CharCase::Upper);
    cmbCAMPO = gbConteudo->add<web::ComboBox>(QStringLiteral("cmbCAMPO"));
    cmbCAMPO->setItems({QStringLiteral("Nome")});
    cmbCAMPO->setItemIndex(0);
    btnPesquisa = gbConteudo->add<web::Button>(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));
    gbOpcao = pnPesquisa->add<web::GroupBox>(QStringLiteral("gbOpcao"));
    gbOpcao->setText(QStringLiteral("Opções"));
    cbOpcao = gbOpcao->add<web::ComboBox>(QStringLiteral("cbOpcao"));
    cbOpcao->setItems({QStringLiteral("Começando"), QStringLiteral("Contendo")});
    cbOpcao->setItemIndex(0);

    dbgLista = add<web::DBGrid>(QStringLiteral("dbgLista"), dsPesquisa);
    dbgLista->setReadOnly(true);
    dbgLista->setRowSelect(true);
    dbgLista->setPaged(true);
    dbgLista->setPageSize(12);
    dbgLista->addColumn(QStringLiteral("CD_DOADOR"), QStringLiteral("Código"), 70);
    dbgLista->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 300);
    dbgLista->addColumn(QStringLiteral("SEXO"), QStringLiteral("Sexo"), 45);
    dbgLista->addColumn(QStringLiteral("DATANASCIMENTO"), QStringLiteral("Nascimento"), 90);
    dbgLista->addColumn(QStringLiteral("STATUS"), QStringLiteral("Situação"), 140);
    dbgLista->columnsChanged();

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    pnRecNo = pnBotoes->add<web::Label>(QStringLiteral("pnRecNo"), QStringLiteral("0/0"));
    btnok = pnBotoes->add<web::Button>(QStringLiteral("btnok"), QStringLiteral("Ok"));
    btnok->setModalResult(web::ModalResult::Ok);
    btnok->setEnabled(false);
    btncancel = pnBotoes->add<web::Button>(QStringLiteral("btncancel"), QStringLiteral("Cancelar"));
    btncancel->setModalResult(web::ModalResult::Cancel);

    Liga({edConteudo, btnPesquisa, dbgLista, cdsPesquisa, pnRecNo, btnok, btncancel, true});
}

void TfrmPesq_Doador::UniFormShow()
{
    cdsPesquisa->close();
    btnok->setEnabled(false);
    pnRecNo->setText(QStringLiteral("0/0"));
    edConteudo->setFocus();
}

void TfrmPesq_Doador::btnPesquisaClick()
{
    QString sql = QStringLiteral("SELECT D.* FROM BS_DOADOR D ");
    QVariantMap parametros;
    const QString texto = edConteudo->text().trimmed();
    if (!texto.isEmpty()) {
        sql += QStringLiteral("WHERE D.NOME LIKE :NOME ");
        parametros.insert(QStringLiteral("NOME"),
                          (cbOpcao->itemIndex() == Contendo ? QStringLiteral("%") : QString()) + texto.toUpper() +
                              QStringLiteral("%"));
    }
    cdsPesquisa->setIndexFieldNames(QStringLiteral("NOME"));
    btnok->setEnabled(CarregaLista(sql, parametros));
    dbgLista->setFocus();
}

TfrmPesq_Doador *frmPesq_Doador()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Doador>() : nullptr;
}
