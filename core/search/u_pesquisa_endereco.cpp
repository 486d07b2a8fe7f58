/*
 * Builds an address search dialog from the configuration its subclass passes, and runs the search.
 * The constructor creates the controls, hands the shared ones to the base class through Liga and
 * names the two combos whose choices are remembered. A search turns the typed text into a
 * condition, lets the subclass set the sort through Ordena, and then loads the configured
 * statement; whether Ok can be pressed follows the result of that load.
 */
#include "core/search/u_pesquisa_endereco.h"

TPesquisaEndereco::TPesquisaEndereco(const TConfiguracao &configuracao) : m_configuracao(configuracao)
{
    setName(m_configuracao.Nome);
    setText(m_configuracao.Titulo);
    cdsPesquisa = create<data::ClientDataSet>(QStringLiteral("cdsPesquisa"));
    dsPesquisa = create<web::DataSource>(QStringLiteral("dsPesquisa"), cdsPesquisa);

    // The targets must stand in the order of the tuple MontaBarraCampo returns; the three group
    // boxes share a type, as do the two combos, so swapping them would still compile.
    std::tie(gbCampo, cmbCampo, gbOpcao, cmbOpcao, gbConteudo, edConteudo, btnPesquisa) = MontaBarraCampo(
        *add<web::Panel>(QStringLiteral("pnPesquisa")), m_configuracao.Campos, QStringLiteral("Opções"));

    dbgLista = MontaLista(dsPesquisa);
    dbgLista->setLoadMask(QStringLiteral("Carregando dados ..."));
    for (const TColuna &c : m_configuracao.Colunas)
        dbgLista->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    dbgLista->columnsChanged();

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    pnRecNo = pnBotoes->add<web::Label>(QStringLiteral("pnRecNo"), QStringLiteral("0/0"));
    btnNovo = pnBotoes->add<web::Button>(QStringLiteral("btnNovo"), QStringLiteral("Novo"));
    btnOk = pnBotoes->add<web::Button>(QStringLiteral("btnOk"), QStringLiteral("Ok"));
    btnOk->setModalResult(web::ModalResult::Ok);
    btnOk->setEnabled(false);
    btnCancelar = pnBotoes->add<web::Button>(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnCancelar->setModalResult(web::ModalResult::Cancel);

    Liga({edConteudo, btnPesquisa, dbgLista, cdsPesquisa, pnRecNo, btnOk, btnCancelar, true});
    Preferencias = {{QStringLiteral("OPCAO"), cmbOpcao}, {QStringLiteral("CAMPO"), cmbCampo}};
    btnNovo->clicked().connect([this] { btnNovoClick(); });
}

void TPesquisaEndereco::Mostrado()
{
    edConteudo->setFocus();
}

void TPesquisaEndereco::btnPesquisaClick()
{
    QString condicao;
    QVariantMap parametros;
    const QString texto = edConteudo->text().trimmed();
    // A blank box adds neither condition nor parameter, so the configured statement runs as it is.
    if (!texto.isEmpty()) {
        // A position without an entry, such as -1 when nothing is chosen, falls back to the first
        // column. The name is joined into the statement because a column cannot be a parameter; it
        // comes from the configuration.
        const QString coluna =
            m_configuracao.ColunasPesquisa.value(cmbCampo->itemIndex(), m_configuracao.ColunasPesquisa.value(0));
        condicao = QStringLiteral(" WHERE (") + coluna + QStringLiteral(" LIKE :CONTEUDO)");
        // Only the letters a to z are raised: the column is compared as stored.
        QString maiusculo = texto;
        for (QChar &c : maiusculo)
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - u'a' + u'A');
        // With "centro" typed, position 1 searches "%CENTRO%", and any other position "CENTRO%".
        const bool contendo = cmbOpcao->itemIndex() == 1;
        parametros.insert(QStringLiteral("CONTEUDO"),
                          contendo ? QLatin1Char('%') + maiusculo + QLatin1Char('%') : maiusculo + QLatin1Char('%'));
    }
    Ordena();
    btnOk->setEnabled(CarregaLista(m_configuracao.Sql + condicao, parametros));
    dbgLista->setFocus();
}

void TPesquisaEndereco::btnNovoClick()
{
    NovoCadastro(m_configuracao.Cadastro, m_configuracao.JaAberto);
}
