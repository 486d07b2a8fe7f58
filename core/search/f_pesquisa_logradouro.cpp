/*
 * Configures the shared address search for streets; the description passed to the base constructor
 * holds the query, the searchable fields and the grid columns, and the one behaviour added is a
 * fixed sort by name.
 */
#include "core/search/f_pesquisa_logradouro.h"

#include "platform/web/session.h"

// Campos and ColunasPesquisa list the same three fields in the same order and must be changed
// together. The LEFT JOINs keep a street whose type, neighbourhood or municipality is missing.
TfrmPesq_Logradouro::TfrmPesq_Logradouro()
    : TPesquisaEndereco({
          .Nome = QStringLiteral("frmPesq_Logradouro"),
          .Titulo = QStringLiteral("Localizando Logradouros"),
          .Campos = {QStringLiteral("Descrição"), QStringLiteral("Bairro"), QStringLiteral("Município")},
          .ColunasPesquisa = {QStringLiteral("R.NOME"), QStringLiteral("B.DESCRICAO"), QStringLiteral("M.MUNICIPIO")},
          .Sql = QStringLiteral("SELECT R.*, T.TIPO, B.DESCRICAO AS BAIRRO, M.MUNICIPIO, M.UF FROM RUAS R LEFT JOIN "
                                "TIPOLOGR T ON T.CD_TIPOLOGR = R.CD_TIPOLOGR LEFT JOIN REGIAO B ON B.CD_BAIRRO = "
                                "R.CD_BAIRRO LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = R.CD_MUNICIPIO "),
          .Tela = QStringLiteral("PESQ_RUAS"),
          .Cadastro = QStringLiteral("TfrmLogradouros"),
          .JaAberto = QStringLiteral("O Cadastro de Logradouros já está aberto. Feche-o e tente novamente!"),
          .Colunas = {{"CD_LOGRADOURO", "Código", 70},
                      {"TIPO", "Tipo", 70},
                      {"NOME", "Nome", 280},
                      {"BAIRRO", "Bairro", 200},
                      {"MUNICIPIO", "Município", 200},
                      {"UF", "UF", 50}},
      })
{
}

void TfrmPesq_Logradouro::Ordena()
{
    // Set unconditionally, so any sort the list had before is replaced, unlike in TfrmPesq_Bairro.
    cdsPesquisa->setIndexFieldNames(QStringLiteral("NOME"));
}

TfrmPesq_Logradouro *frmPesq_Logradouro()
{
    web::Session *s = web::Session::current();
    return s ? s->form<TfrmPesq_Logradouro>() : nullptr;
}
