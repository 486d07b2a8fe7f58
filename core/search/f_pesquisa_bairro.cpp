/*
 * Configures the shared address search for neighbourhoods with one description passed to the base
 * constructor, and adds a sort that follows the field combo. Choosing a field re-sorts the rows
 * and empties the box, while Ordena sets a sort just where none exists yet, so it leaves that
 * choice alone.
 */
#include "core/search/f_pesquisa_bairro.h"

#include "core/shell/u_ajudantes_navegador.h"
#include "platform/web/session.h"

// The LEFT JOIN keeps a neighbourhood that has no matching municipality; its MUNICIPIO and UF then
// come back null.
TfrmPesq_Bairro::TfrmPesq_Bairro()
    : TPesquisaEndereco({
          .Nome = QStringLiteral("frmPesq_Bairro"),
          .Titulo = QStringLiteral("Localizando Bairros"),
          .Campos = {QStringLiteral("Descrição"), QStringLiteral("Município")},
          .ColunasPesquisa = {QStringLiteral("B.DESCRICAO"), QStringLiteral("M.MUNICIPIO")},
          .Sql = QStringLiteral("SELECT B.*, M.MUNICIPIO, M.UF FROM REGIAO B LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = "
                                "B.CD_MUNICIPIO "),
          .Tela = QStringLiteral("PESQ_BAIRRO"),
          .Cadastro = QStringLiteral("TfrmBairros"),
          .JaAberto = QStringLiteral("O Cadastro de Bairros já está aberto. Feche-o e tente novamente!"),
          .Colunas = {{"CD_BAIRRO", "Código", 75},
                      {"DESCRICAO", "Descrição", 250},
                      {"MUNICIPIO", "Município", 240},
                      {"UF", "UF", 50}},
      })
{
    btnNovo->setVisible(false);
    cmbCampo->changedByUser().connect([this] { cmbCampoCloseUp(); });
}

void TfrmPesq_Bairro::cmbCampoCloseUp()
{
    // Item 1 is "Município" in Campos. Any other index, -1 included, sorts by DESCRICAO, so
    // reordering Campos means changing this test.
    cdsPesquisa->setIndexFieldNames(cmbCampo->itemIndex() == 1 ? QStringLiteral("MUNICIPIO")
                                                               : QStringLiteral("DESCRICAO"));
    MascaraEntrada(edConteudo, QString());
    edConteudo->setText(QString());
}

// The sort chosen with the field stays; before any choice the rows go by description.
void TfrmPesq_Bairro::Ordena()
{
    if (cdsPesquisa->indexFieldNames().isEmpty())
        cdsPesquisa->setIndexFieldNames(QStringLiteral("DESCRICAO"));
}

TfrmPesq_Bairro *frmPesq_Bairro()
{
    // Null without a current session, so callers must be ready for that.
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Bairro>() : nullptr;
}
