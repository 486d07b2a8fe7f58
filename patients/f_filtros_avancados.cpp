/*
 * Keeps a list of filter conditions and a grid that mirrors it. Showing the form reads the columns
 * of Tabela from the catalogue, fills m_colunas and the field combo in the same order, and starts
 * without conditions, so Tabela must be set first. Adding hands the chosen column, operator,
 * connector and value to MontaCondicao and appends its result to m_condicoes; deleting takes
 * entries out by the index stored in the grid rows. Both then call MostraLinhas, which rebuilds
 * the grid from m_condicoes.
 */
#include "patients/f_filtros_avancados.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"

#include <algorithm>
#include <functional>

TfrmFiltro_Avancado::TfrmFiltro_Avancado()
{
    setName(QStringLiteral("frmFiltro_Avancado"));
    setText(QStringLiteral(".: Filtros Avançados"));
    setSize(640, 460);

    auto *pnCampo = add<web::Panel>(QStringLiteral("pnCampo"));
    pnCampo->setLayout(web::Layout::Row);
    lblCampo = pnCampo->add<web::Label>(QStringLiteral("lblCampo"), QStringLiteral("Campo:"));
    cbCampo = pnCampo->add<web::ComboBox>(QStringLiteral("cbCampo"));
    lblCampo->setFocusControl(cbCampo);
    lblLegenda = add<web::Label>(QStringLiteral("lblLegenda"),
                                 QStringLiteral("[C] Caracter, [N] Numérico, [$] Valores, [D] Data, [T] Hora"));

    auto *pnCondicao = add<web::Panel>(QStringLiteral("pnCondicao"));
    pnCondicao->setLayout(web::Layout::Row);
    lblCondicao = pnCondicao->add<web::Label>(QStringLiteral("lblCondicao"), QStringLiteral("Condição:"));
    cbCondicao = pnCondicao->add<web::ComboBox>(QStringLiteral("cbCondicao"));
    cbCondicao->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    cbCondicao->setItemIndex(0);
    lblCondicao->setFocusControl(cbCondicao);
    lblOperador = pnCondicao->add<web::Label>(QStringLiteral("lblOperador"), QStringLiteral("Operador:"));
    cbOperador = pnCondicao->add<web::ComboBox>(QStringLiteral("cbOperador"));
    cbOperador->setItems(OperadoresFiltro());
    cbOperador->setItemIndex(0);
    lblOperador->setFocusControl(cbOperador);
    lblValor = pnCondicao->add<web::Label>(QStringLiteral("lblValor"), QStringLiteral("Valor:"));
    edValor = pnCondicao->add<web::Edit>(QStringLiteral("edValor"));
    lblValor->setFocusControl(edValor);
    btnAdicionar = pnCondicao->add<web::Button>(QStringLiteral("btnAdicionar"), QStringLiteral("Inserir Filtro"));

    cdsFiltros = create<data::ClientDataSet>(QStringLiteral("cdsFiltros"));
    cdsFiltros->addField(QStringLiteral("LINHA"), data::FieldType::String, 400);
    // The row's position in m_condicoes. It gets no grid column: lbFiltrosKeyDown reads it to find
    // the condition behind a selected row.
    cdsFiltros->addField(QStringLiteral("INDICE"), data::FieldType::Integer);
    cdsFiltros->createDataSet();
    dsFiltros = create<web::DataSource>(QStringLiteral("dsFiltros"), cdsFiltros);
    lbFiltros = add<web::DBGrid>(QStringLiteral("lbFiltros"), dsFiltros);
    lbFiltros->setReadOnly(true);
    lbFiltros->setMultiSelect(true);
    lbFiltros->setPaged(false);
    lbFiltros->setTitleClickSorts(false);
    lbFiltros->addColumn(QStringLiteral("LINHA"), QStringLiteral("Filtros"), 560);
    lbFiltros->columnsChanged();
    lbFiltros->setHint(QStringLiteral("Delete: retira os filtros marcados"));

    pnBotoes = add<TUniVelantriPanel>(QStringLiteral("pnBotoes"));
    pnBotoes->setLayout(web::Layout::Row);
    btnConfirmar = pnBotoes->add<web::Button>(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"));
    btnConfirmar->setModalResult(web::ModalResult::Ok);
    // Escape acts as this same button, so it also ends with Ok and drops no condition.
    btnConfirmar->setCancel(true);

    shown().connect([this] { UniFormShow(); });
    cbCampo->changedByUser().connect([this] { cbCampoChange(); });
    cbOperador->changedByUser().connect([this] { cbOperadorChange(); });
    btnAdicionar->clicked().connect([this] { btnAdicionarClick(); });
    lbFiltros->keyDown().connect([this](web::KeyEvent &k) { lbFiltrosKeyDown(k); });
}

// Starts afresh at each showing: conditions from an earlier one are gone. The catalogue rows are
// copied into m_colunas before the working dataset is closed, and the combo is filled in that same
// order, because the other methods use its item index directly as an index into m_colunas. A table
// without columns leaves the index at -1, which they check for.
void TfrmFiltro_Avancado::UniFormShow()
{
    cbCampo->clearItems();
    m_colunas.clear();
    m_condicoes.clear();
    MostraLinhas();
    auto &linhas = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsCatalogoFiltro"));
    dm()->Carrega(linhas, SqlColunasCatalogo(), {{QStringLiteral("TABELA"), Tabela.trimmed().toUpper()}});
    m_colunas = ColunasDoCatalogo(linhas);
    linhas.close();
    for (const TColunaFiltro &c : m_colunas)
        cbCampo->addItem(c.Rotulo());
    cbCampo->setItemIndex(m_colunas.isEmpty() ? -1 : 0);
    cbCampoChange();
    cbCampo->setFocus();
}

void TfrmFiltro_Avancado::cbCampoChange()
{
    const int i = cbCampo->itemIndex();
    const bool data = i >= 0 && i < m_colunas.size() && (m_colunas[i].Letra == u'D' || m_colunas[i].Letra == u'T');
    edValor->setInputMask(data ? QStringLiteral("99/99/9999") : QString());
    cbOperadorChange();
}

// Text operators are accepted for columns of letter C alone; with another letter the user is told
// and the operator goes back to the first one. cbCampoChange calls this too, since a new column
// can make an operator chosen earlier invalid.
void TfrmFiltro_Avancado::cbOperadorChange()
{
    const int i = cbCampo->itemIndex();
    const auto operador = TOperadorFiltro(qMax(0, cbOperador->itemIndex()));
    if (i >= 0 && i < m_colunas.size() && OperadorDeTexto(operador) && m_colunas[i].Letra != u'C') {
        MostraMensagem(QStringLiteral("Operador inválido para o tipo de campo !!!"), TipoMensagem::Informacao);
        cbOperador->setItemIndex(0);
    }
}

void TfrmFiltro_Avancado::btnAdicionarClick()
{
    const QString alias = AliasDaTabela(Tabela);
    const int i = cbCampo->itemIndex();
    if (alias.isEmpty() || i < 0 || i >= m_colunas.size())
        return;
    const auto operador = TOperadorFiltro(qMax(0, cbOperador->itemIndex()));
    // The first argument tells MontaCondicao whether this is the first condition of the list, the
    // second whether "OU" was picked (item 1; "E" is item 0). Without a condition in the result,
    // its Erro is shown and the list stays as it was.
    const TNovaCondicao nova = MontaCondicao(m_condicoes.isEmpty(), cbCondicao->itemIndex() == 1, alias, m_colunas[i],
                                             operador, edValor->text());
    if (!nova.Condicao) {
        MostraMensagem(nova.Erro, TipoMensagem::Alerta);
        edValor->setFocus();
        return;
    }
    m_condicoes << *nova.Condicao;
    MostraLinhas();
}

void TfrmFiltro_Avancado::lbFiltrosKeyDown(web::KeyEvent &Key)
{
    if (Key.key != web::Key::Delete || cdsFiltros->isEmpty())
        return;
    Key.handled = true;
    // The indices are collected before anything is removed, because MostraLinhas empties the
    // dataset the bookmarks point into. With rows 1 and 3 marked, 3 goes first; removing 1 first
    // would shift the old 3 to 2.
    QList<int> indices;
    for (const data::Bookmark &b : lbFiltros->selectedRows()) {
        if (!cdsFiltros->bookmarkValid(b))
            continue;
        cdsFiltros->gotoBookmark(b);
        indices << cdsFiltros->fieldByName(QStringLiteral("INDICE"))->asInteger();
    }
    if (indices.isEmpty())
        indices << cdsFiltros->fieldByName(QStringLiteral("INDICE"))->asInteger();
    // From the last to the first, so each index still names its line.
    std::sort(indices.begin(), indices.end(), std::greater<int>());
    for (int i : indices)
        if (i >= 0 && i < m_condicoes.size())
            m_condicoes.removeAt(i);
    MostraLinhas();
}

// Rebuilds the whole grid, so INDICE matches the position in m_condicoes again after each change.
// The selection is cleared first, as its bookmarks belong to rows about to vanish.
void TfrmFiltro_Avancado::MostraLinhas()
{
    lbFiltros->clearSelection();
    cdsFiltros->emptyDataSet();
    for (qsizetype i = 0; i < m_condicoes.size(); ++i)
        cdsFiltros->appendRecord({m_condicoes[i].Linha, int(i)});
    cdsFiltros->first();
}
