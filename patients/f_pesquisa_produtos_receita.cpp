/*
 * Builds one SELECT from the dialog's choices and loads it into cdsLista, which feeds the grid and
 * from which the caller reads the chosen row. Mostrado prepares each showing: the type asked for,
 * the stock reference from the settings and, for "E", the list of units. btnPesquisaClick then
 * joins the type, option, check boxes and text into SQL with named parameters, taking the stock
 * column from ColunaEstoque. The base dialog starts a search through Pesquisa, and the filter and
 * order are applied on the loaded rows.
 */
#include "patients/f_pesquisa_produtos_receita.h"

#include "core/shell/MainModule.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "core/registers/u_estados_tela.h"
#include "core/registers/u_pagina_registro.h"
#include "platform/web/session.h"
#include "tables/u_classe_cadest_outros.h"
#include "tables/u_classe_caduni.h"
#include "tables/u_classe_dadosmunicipios.h"

namespace {

// Items of cmbTipo, cmbOpcao and cmbUnidades.
enum { TipoTodos = 0, TipoFarmacia = 1, TipoOutros = 2 };
// The values are the positions given to setItems in the constructor, so items and enum must change
// together.
enum { OpcaoComecando = 0, OpcaoContendo = 1 };
// Positions above EstoqueUnidadeAtual are the active units, each carrying its CD_UNIDADE as item
// data.
enum { EstoqueGeral = 0, EstoqueUnidadeAtual = 1 };

const QColor Verdeazulado(0x00, 0x80, 0x80);

// Other medicines and catalogue products in one shape; the stock of a catalogue product
// comes from ESTOQUE by the reference chosen.
const QString Outros = QStringLiteral(
    "SELECT CAST(NULL AS VARCHAR(11)) AS CADPRO, O.CD_MEDICAMENTO, O.CD_APLICACAO, CAST(O.DISC1 AS VARCHAR(200)) AS "
    "DISC1, O.UNID1, CAST('O' AS CHAR(1)) AS TIPO, CAST(NULL AS NUMERIC(15,3)) AS ESTOQUE_TOTAL FROM CADEST_OUTROS O "
    "WHERE 1 = 1");
// Must keep the same columns in the same order as Outros, because the two are joined by UNION ALL;
// each casts a typed NULL for the code the other one has. The %1 takes the stock subquery, which
// refers to this query's alias P.
const QString Catalogo = QStringLiteral(
    "SELECT P.CADPRO, CAST(NULL AS INTEGER) AS CD_MEDICAMENTO, P.CD_APLICACAO, CAST('  ' || P.DISC1 AS VARCHAR(200)) "
    "AS DISC1, P.UNID1, CAST('P' AS CHAR(1)) AS TIPO, CAST(%1 AS NUMERIC(15,3)) AS ESTOQUE_TOTAL FROM CADEST P "
    "WHERE P.FLG_RECEITA = 'S'");

} // namespace

TfrmPesq_Produto_Receita::TfrmPesq_Produto_Receita()
{
    setName(QStringLiteral("frmPesq_Produto_Receita"));
    setText(QStringLiteral("Localizando Produtos"));
    cdsLista = create<data::ClientDataSet>(QStringLiteral("cdsLista"));
    dsLista = create<web::DataSource>(QStringLiteral("dsLista"), cdsLista);

    auto *barra = add<web::Panel>(QStringLiteral("pnPesquisa"));
    barra->setLayout(web::Layout::Row);
    const auto grupo = [barra](const QString &nome, const QString &titulo) {
        auto *g = barra->add<web::GroupBox>(nome);
        g->setText(titulo);
        g->setLayout(web::Layout::Row);
        return g;
    };
    gbConteudo = grupo(QStringLiteral("gbConteudo"), QStringLiteral("Informe o conteúdo a ser pesquisado"));
    edConteudo = gbConteudo->add<web::Edit>(QStringLiteral("edConteudo"));
    edConteudo->setCharCase(web::CharCase::Upper);
    edConteudo->setTag(TagControle::Pesquisa);
    btnPesquisa = gbConteudo->add<web::Button>(QStringLiteral("btnPesquisa"), QStringLiteral("Pesquisa"));
    btnPesquisa->setWaitMask(QStringLiteral("Carregando..."));
    gbTipo = grupo(QStringLiteral("gbTipo"), QStringLiteral("Tipo de Produto"));
    cmbTipo = gbTipo->add<web::ComboBox>(QStringLiteral("cmbTipo"));
    cmbTipo->setItems({QStringLiteral("Todos"), QStringLiteral("Farmácia"), QStringLiteral("Outros")});
    cmbTipo->setItemIndex(TipoTodos);
    gbOpcao = grupo(QStringLiteral("gbOpcao"), QStringLiteral("Opções de Pesquisa"));
    cmbOpcao = gbOpcao->add<web::ComboBox>(QStringLiteral("cmbOpcao"));
    cmbOpcao->setItems({QStringLiteral("Começando"), QStringLiteral("Contendo")});
    cmbOpcao->setItemIndex(OpcaoComecando);
    gbFiltro = grupo(QStringLiteral("gbFiltro"), QStringLiteral("Filtro Adicional "));
    chAtivos = gbFiltro->add<web::CheckBox>(QStringLiteral("chAtivos"));
    chAtivos->setText(QStringLiteral("Somente Produtos Ativos"));
    chEstoque = gbFiltro->add<web::CheckBox>(QStringLiteral("chEstoque"));
    chEstoque->setText(QStringLiteral("Somente com Estoque"));
    pnEstoque = barra->add<web::Panel>(QStringLiteral("pnEstoque"));
    gbEstoque = pnEstoque->add<web::GroupBox>(QStringLiteral("gbEstoque"));
    gbEstoque->setText(QStringLiteral("Referência do Campo Estoque"));
    cmbUnidades = gbEstoque->add<web::ComboBox>(QStringLiteral("cmbUnidades"));
    // Stays hidden until Mostrado has read the settings, and shows only when they leave the
    // reference to the user.
    pnEstoque->setVisible(false);
    TPaginaRegistro::NomeiaPeloGrupo(*gbConteudo, *edConteudo);
    TPaginaRegistro::NomeiaPeloGrupo(*gbTipo, *cmbTipo);
    TPaginaRegistro::NomeiaPeloGrupo(*gbOpcao, *cmbOpcao);
    TPaginaRegistro::NomeiaPeloGrupo(*gbEstoque, *cmbUnidades);

    dbgLista = MontaLista(dsLista);
    dbgLista->addColumn(QStringLiteral("CADPRO"), QStringLiteral("Cód. Farma"), 80);
    dbgLista->addColumn(QStringLiteral("CD_MEDICAMENTO"), QStringLiteral("Cód. Outro"), 80);
    dbgLista->addColumn(QStringLiteral("DISC1"), QStringLiteral("Descrição"), 400);
    dbgLista->addColumn(QStringLiteral("UNID1"), QStringLiteral("Unidade"), 75);
    dbgLista->addColumn(QStringLiteral("ESTOQUE_TOTAL"), QStringLiteral("Estoque"), 80);
    dbgLista->columnsChanged();
    // The other medicines in teal, the catalogue's products in the text's colour.
    dbgLista->setDrawCell([this](const web::CellDraw &, web::CellStyle &estilo) {
        if (cdsLista->fieldByName(QStringLiteral("TIPO"))->asString() == u"O")
            estilo.fontColor = Verdeazulado;
    });

    std::tie(pnBotoes, pnRecNo, btnok, btncancel) = MontaBotoes();
    btnCadastro = pnBotoes->add<web::Button>(QStringLiteral("btnCadastro"), QStringLiteral("&Novo"));
    // MontaBotoes makes Ok and Cancel before btnCadastro exists, so they are attached to the panel
    // again after it.
    pnBotoes->reparent(btnok);
    pnBotoes->reparent(btncancel);

    // Hands the base dialog the controls it drives. No click of btnPesquisa is connected here: the
    // search is reached through the Pesquisa override.
    Liga({edConteudo, btnPesquisa, dbgLista, cdsLista, pnRecNo, btnok, btncancel, true});
    // Each entry has the key, then a combo box or, with nullptr in its place, a check box. The
    // stock reference in cmbUnidades is not among them.
    Preferencias = {{QStringLiteral("TIPO"), cmbTipo},
                    {QStringLiteral("OPCAO"), cmbOpcao},
                    {QStringLiteral("ATIVOS"), nullptr, chAtivos},
                    {QStringLiteral("SALDO"), nullptr, chEstoque}};

    btnCadastro->clicked().connect([this] { btnCadastroClick(); });
    cmbOpcao->changedByUser().connect([this] { cmbOpcaoChange(); });
    cmbTipo->changedByUser().connect([this] { cmbTipoChange(); });
}

// Sets the type before calling cmbTipoChange, and reads the stock reference before any search of
// this showing can need it.
void TfrmPesq_Produto_Receita::Mostrado()
{
    Tdm &d = *dm();
    btnCadastro->setVisible(d.VerificaPermissaoBotao(QStringLiteral("Cad_Outros_Medicamentos"),
                                                     uMM()->US_CODIGO.toInt(), QStringLiteral("INC")));
    // The caller's type replaces the one remembered.
    cmbTipo->setItemIndex(vTipo == u"F" ? TipoFarmacia : vTipo == u"O" ? TipoOutros : TipoTodos);
    // A type imposed by the caller cannot be changed: vTipo "F" selects item 1 and locks the
    // combo, while an empty vTipo selects item 0 and leaves it open.
    cmbTipo->setEnabled(cmbTipo->itemIndex() == TipoTodos);
    // Called by hand because the connected signal answers the user's changes, not an index set by
    // code.
    cmbTipoChange();

    const QVariantMap ajustes = d.LeValores(TDadosMunicipios::Class().Get_SQL(TDadosMunicipios::Configuracao));
    vMostrar_Estoque = ajustes.value(QStringLiteral("FLG_ESTOQUE_RECEITA")).toString().trimmed();
    // A blank setting counts as "G", the sum over every unit.
    if (vMostrar_Estoque.isEmpty())
        vMostrar_Estoque = QStringLiteral("G");
    vUnidade_Estoque = ajustes.value(QStringLiteral("CD_UNIDADE_ESTOQUE")).toString().trimmed();
    if (vUnidade_Estoque.isEmpty())
        vUnidade_Estoque = QStringLiteral("0");
    const bool escolhe = vMostrar_Estoque == u"E";
    if (escolhe) {
        // Emptied first so that filling again does not repeat the units. The two fixed items have
        // to come before them, in the order of the enum, so the first unit gets position 2.
        cmbUnidades->clearItems();
        cmbUnidades->addItem(QStringLiteral("Geral"));
        cmbUnidades->addItem(QStringLiteral("Unidade Atual"));
        data::ClientDataSet &unidades = d.ConjuntoDeTrabalho(QStringLiteral("cdsUnidadesEstoque"));
        d.Carrega(unidades, TCaduni::Class().Get_SQL(TCaduni::Ativas));
        for (unidades.first(); !unidades.eof(); unidades.next())
            cmbUnidades->addItem(unidades.fieldByName(QStringLiteral("NOMEFANTASIA"))->asString(),
                                 unidades.fieldByName(QStringLiteral("CD_UNIDADE"))->value());
        unidades.close();
        cmbUnidades->setItemIndex(EstoqueGeral);
    }
    pnEstoque->setVisible(escolhe);
    edConteudo->setFocus();
}

void TfrmPesq_Produto_Receita::cmbTipoChange()
{
    // Only catalogue products have stock.
    chEstoque->setVisible(cmbTipo->itemIndex() == TipoFarmacia);
}

// Text typed for one way of searching is not carried over to the other; the rows already listed
// stay until the next search.
void TfrmPesq_Produto_Receita::cmbOpcaoChange()
{
    edConteudo->setText(QString());
}

// Returns the subquery and, only when it names :UNIDADE_ESTOQUE, adds that parameter, so SQL and
// parameters stay in step. With "E" and item 2, the first unit's code becomes the parameter and
// the single-unit query is returned; with item 0 no unit is set and the sum is returned.
QString TfrmPesq_Produto_Receita::ColunaEstoque(QVariantMap &Parametros) const
{
    const QString soma = QStringLiteral("(SELECT SUM(E.QUAN3) FROM ESTOQUE E WHERE E.CADPRO = P.CADPRO)");
    // Used as a column value, so it relies on ESTOQUE having at most one row per product and unit:
    // a second row would make the query fail.
    const QString daUnidade =
        QStringLiteral("(SELECT E.QUAN3 FROM ESTOQUE E WHERE E.CADPRO = P.CADPRO AND E.CD_UNIDADE = :UNIDADE_ESTOQUE)");
    const QVariant atual = dm()->cdsUA->fieldByName(QStringLiteral("CD_UNIDADE"))->value();
    QVariant unidade;
    if (vMostrar_Estoque == u"A") {
        unidade = atual;
    } else if (vMostrar_Estoque == u"P") {
        unidade = vUnidade_Estoque.toInt();
    } else if (vMostrar_Estoque == u"E") {
        const int item = cmbUnidades->itemIndex();
        if (item == EstoqueUnidadeAtual)
            unidade = atual;
        else if (item > EstoqueUnidadeAtual)
            unidade = cmbUnidades->itemData(item);
    }
    // A null unit covers "G", any unknown letter, "Geral", no item selected and a current unit
    // without a code: all of them fall back to the sum.
    if (unidade.isNull())
        return soma;
    Parametros.insert(QStringLiteral("UNIDADE_ESTOQUE"), unidade);
    return daUnidade;
}

void TfrmPesq_Produto_Receita::btnPesquisaClick()
{
    QVariantMap parametros;
    QString outros = Outros;
    // ColunaEstoque fills parametros as it builds the column, so it runs even when the catalogue
    // half ends up unused.
    QString catalogo = Catalogo.arg(ColunaEstoque(parametros));
    if (chAtivos->isChecked()) {
        // The two tables mark an active row differently: 'S' here, 'T' in CADEST.
        outros += QStringLiteral(" AND O.FLG_ATIVO = 'S'");
        catalogo += QStringLiteral(" AND P.FLG_ATIVO = 'T'");
    }
    // Blank text adds no condition, so the search lists everything the other choices allow. The
    // text is upper-cased to match the UPPER of the columns.
    if (const QString conteudo = edConteudo->text().trimmed().toUpper(); !conteudo.isEmpty()) {
        // The text as typed, "%" and "_" included; the beginning of a name is found through
        // the upper-case name's index.
        const QString nome = cmbOpcao->itemIndex() == OpcaoContendo
            ? QStringLiteral("POSITION(:CONTEUDO IN UPPER(%1)) > 0")
            : QStringLiteral("UPPER(%1) STARTING WITH :CONTEUDO");
        // The pattern is reused with each column name. Typing "dip" under "Começando" gives
        // UPPER(O.DISC1) STARTING WITH :CONTEUDO with the value "DIP", and one parameter serves
        // every place that names it.
        outros += QStringLiteral(" AND ") + nome.arg(QStringLiteral("O.DISC1"));
        catalogo += QStringLiteral(" AND (") + nome.arg(QStringLiteral("P.DISC1")) + QStringLiteral(" OR ") +
            nome.arg(QStringLiteral("P.APDOS")) + u')';
        parametros.insert(QStringLiteral("CONTEUDO"), conteudo);
    }
    QString sql;
    switch (cmbTipo->itemIndex()) {
    case TipoFarmacia: sql = catalogo; break;
    case TipoOutros:
        sql = outros;
        // The query of other medicines has no such placeholder, so the parameter ColunaEstoque may
        // have added is taken out.
        parametros.remove(QStringLiteral("UNIDADE_ESTOQUE"));
        break;
    default: sql = catalogo + QStringLiteral(" UNION ALL ") + outros; break;
    }
    // The filter of an earlier search is switched off first, or it would still hide rows when the
    // box is no longer ticked.
    cdsLista->setFiltered(false);
    CarregaLista(sql, parametros);
    if (chEstoque->isVisible() && chEstoque->isChecked()) {
        cdsLista->setFilter(QStringLiteral("ESTOQUE_TOTAL > 0"));
        cdsLista->setFiltered(true);
    }
    // The SQL has no ORDER BY, so the order on screen comes from here; first() then puts the
    // cursor on the top row of that order.
    cdsLista->setIndexFieldNames(QStringLiteral("DISC1"));
    cdsLista->first();
    // Judged after the filter, so Ok needs a row that is really listed, since the caller reads the
    // current one.
    btnok->setEnabled(!cdsLista->isEmpty());
    dbgLista->setFocus();
}

void TfrmPesq_Produto_Receita::btnCadastroClick()
{
    NovoCadastro(QStringLiteral("TfrmOutros_Medicamentos"),
                 QStringLiteral("O Cadastro de Outros Medicamentos já está aberto. Feche-o e tente novamente!"));
    // The session's list of prescribable products takes the new medicine too.
    data::ClientDataSet &produtos = *dmLista()->cdsLisProd;
    // A list not open yet holds nothing outdated and is left alone.
    if (produtos.isActive())
        dm()->Carrega(produtos, TCadest_outros::Class().Get_SQL(TCadest_outros::Prescreviveis));
}

// Gives nullptr when no web session is current, so a caller outside one must check.
TfrmPesq_Produto_Receita *frmPesq_Produto_Receita()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Produto_Receita>() : nullptr;
}
