/*
 * A search dialog for any simple table: the caller describes the table, its code and name columns,
 * an optional filter and an optional register class through the v... members before showing it.
 * Mostrado turns that description into grid columns, and btnPesquisaClick builds the SELECT from
 * it, so Mostrado has to run first. It also rewrites vCampo_Nome, keeping the full list of columns
 * in vCampos_Mostrar.
 */
#include "core/search/f_pesquisa_simples.h"
#include "core/registers/u_estados_tela.h"

#include "core/data/u_identificadores_sql.h"
#include "core/routines/u_texto.h"
#include "core/registers/u_pagina_registro.h"
#include "platform/web/session.h"

namespace {

// The table, or the table and its alias ("CADMUN M"), each written as an identifier.
QString TabelaSQL(const QString &tabela)
{
    // "CADMUN M" becomes two identifiers with a space between them; repeated spaces are collapsed
    // first. Anything that is not exactly two words is treated as a single identifier.
    const QStringList partes = tabela.simplified().split(QLatin1Char(' '));
    if (partes.size() == 2)
        return IdentificadorSQL(partes[0]) + QLatin1Char(' ') + IdentificadorSQL(partes[1]);
    return IdentificadorSQL(tabela);
}

} // namespace

TfrmPesquisa_Simples::TfrmPesquisa_Simples()
{
    setName(QStringLiteral("frmPesquisa_Simples"));
    setText(QStringLiteral(".: Pesquisando "));
    setSize(584, 491);
    cdsPesquisa = create<data::ClientDataSet>(QStringLiteral("cdsPesquisa"));
    dsPesquisa = create<web::DataSource>(QStringLiteral("dsPesquisa"), cdsPesquisa);

    gbPesquisa = add<web::GroupBox>(QStringLiteral("gbPesquisa"));
    gbPesquisa->setLayout(web::Layout::Row);
    // The option reads as the start of the search ("Começando com ... Descrição:"); named
    // for screen readers too.
    auto *lblOpcao =
        TPaginaRegistro::RotuloOculto(*gbPesquisa, QStringLiteral("lblOpcao"), QStringLiteral("Opção de pesquisa"));
    cmbOpcao = gbPesquisa->add<web::ComboBox>(QStringLiteral("cmbOpcao"));
    lblOpcao->setFocusControl(cmbOpcao);
    cmbOpcao->setItems({QStringLiteral("Começando com"), QStringLiteral("Contendo")});
    cmbOpcao->setItemIndex(0);
    cmbOpcao->setTabStop(false);
    lblDescricao = gbPesquisa->add<web::Label>(QStringLiteral("lblDescricao"), QStringLiteral("Descrição:"));
    edConteudo = gbPesquisa->add<web::Edit>(QStringLiteral("edConteudo"));
    edConteudo->setTag(TagControle::Pesquisa);
    // Upper-case input is what lets the query compare against UPPER(column) and so ignore case.
    edConteudo->setCharCase(web::CharCase::Upper);
    lblDescricao->setFocusControl(edConteudo);
    btnPesquisa = gbPesquisa->add<web::Button>(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));

    dbgLista = add<web::DBGrid>(QStringLiteral("dbgLista"), dsPesquisa);
    dbgLista->setReadOnly(true);
    dbgLista->setRowSelect(true);
    dbgLista->setPaged(true);
    dbgLista->setPageSize(13);
    dbgLista->setLoadMask(QStringLiteral("Carregando dados ..."));
    // Both columns start without a field; Mostrado names them once the table is known.
    dbgLista->addColumn(QString(), QStringLiteral("Código"), 76);
    dbgLista->addColumn(QString(), QStringLiteral("Descrição"), 398);
    dbgLista->columnsChanged();

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    pnRecNo = pnBotoes->add<web::Label>(QStringLiteral("pnRecNo"), QStringLiteral("0/0"));
    btnnovo = pnBotoes->add<web::Button>(QStringLiteral("btnnovo"), QStringLiteral("Novo"));
    btnok = pnBotoes->add<web::Button>(QStringLiteral("btnok"), QStringLiteral("Ok"));
    btnok->setModalResult(web::ModalResult::Ok);
    btncancel = pnBotoes->add<web::Button>(QStringLiteral("btncancel"), QStringLiteral("Cancelar"));
    btncancel->setModalResult(web::ModalResult::Cancel);

    Liga({edConteudo, btnPesquisa, dbgLista, cdsPesquisa, pnRecNo, btnok, btncancel, true});
    Preferencias = {{QStringLiteral("OPCAO"), cmbOpcao}};
    btnnovo->clicked().connect([this] { btnnovoClick(); });
}

QString TfrmPesquisa_Simples::TelaPreferencias() const
{
    // The option is remembered per table, so vTabela must be set before the preferences are read
    // or saved.
    return QStringLiteral("PESQ_") + vTabela;
}

void TfrmPesquisa_Simples::Mostrado()
{
    setText(QStringLiteral(".: Pesquisando ") + vDescricao);
    btnnovo->setVisible(!vClasse_Novo.isEmpty());
    edConteudo->setFocus();

    // The code column, then the shown columns; the first shown one is searched and sorted.
    std::vector<web::GridColumn> &colunas = dbgLista->columns();
    // Drops the extra columns that an earlier showing for another table added.
    colunas.resize(2);
    colunas[0].fieldName = TextoAposPonto(vCampo_Codigo);
    // The full list is saved before vCampo_Nome is cut down to its first column. For M.MUNICIPIO
    // and M.UF, both stay in vCampos_Mostrar, vCampo_Nome becomes MUNICIPIO and UF is added as a
    // third column. A caller has to set vCampo_Nome again before each showing, or the extra
    // columns are lost.
    vCampos_Mostrar = vCampo_Nome;
    const QStringList nomes = PartesDaLista(vCampo_Nome);
    vCampo_Nome = TextoAposPonto(nomes.value(0));
    colunas[1].fieldName = vCampo_Nome;
    for (qsizetype i = 1; i < nomes.size(); ++i)
        dbgLista->addColumn(TextoAposPonto(nomes[i]));
    dbgLista->columnsChanged();
}

void TfrmPesquisa_Simples::btnPesquisaClick()
{
    QStringList mostrar;
    for (const QString &coluna : PartesDaLista(vCampos_Mostrar))
        mostrar << IdentificadorSQL(coluna);
    // Column and table names cannot be bound as parameters, so each goes through IdentificadorSQL.
    const QString sql = QStringLiteral("SELECT ") + IdentificadorSQL(vCampo_Codigo) + QStringLiteral(", ") +
        mostrar.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + TabelaSQL(vTabela);

    QString condicao;
    // A filter containing "WHERE" in capitals is appended as it stands, straight after the table
    // name, and so must start with a space. A bare one such as UF = 'SP' becomes " WHERE (UF =
    // 'SP') ", where the parentheses keep an OR inside it together when the text condition
    // follows.
    if (!vFiltro.isEmpty())
        condicao = vFiltro.contains(QLatin1String("WHERE"))
            ? vFiltro
            : QStringLiteral(" WHERE (") + vFiltro + QStringLiteral(") ");
    const QString nome = PartesDaLista(vCampo_Nome).value(0);
    QVariantMap parametros;
    const QString texto = edConteudo->text().trimmed();
    // An empty box adds no condition, so the search lists every row the filter allows.
    if (!texto.isEmpty()) {
        condicao += (condicao.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
            QStringLiteral("UPPER(") + IdentificadorSQL(nome) + QStringLiteral(") LIKE :CONTEUDO");
        const bool contendo = cmbOpcao->itemIndex() == 1;
        // For "ANA" the pattern is "ANA%" with "Começando com" and "%ANA%" with "Contendo".
        parametros.insert(QStringLiteral("CONTEUDO"),
                          contendo ? QLatin1Char('%') + texto + QLatin1Char('%') : texto + QLatin1Char('%'));
    }
    cdsPesquisa->setIndexFieldNames(TextoAposPonto(nome));
    // "Ok" follows the result of each search and goes off again when the load reports nothing.
    btnok->setEnabled(CarregaLista(sql + condicao, parametros));
    dbgLista->setFocus();
}

void TfrmPesquisa_Simples::btnnovoClick()
{
    if (!vClasse_Novo.isEmpty())
        NovoCadastro(vClasse_Novo, QStringLiteral("Este cadastro já está aberto. Feche-o e tente novamente!"));
}

TfrmPesquisa_Simples *frmPesquisa_Simples()
{
    // Null when there is no current session.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesquisa_Simples>() : nullptr;
}
