/*
 * Maintains neighbourhoods, each tied to a municipality, on top of the base register. The list is
 * narrowed by a name text and by a municipality combo, which is filled when the screen is prepared
 * and again after a save; CarregaLista turns both into SQL conditions. The record page takes the
 * municipality by code or through a search and requires code, name and municipality. Two rows can
 * also be merged into one, after a confirmation, and the list is then read again.
 */
#include "patients/f_bairros.h"

#include "core/data/u_dm_principal.h"
#include "core/routines/u_mensagens.h"
#include "core/search/u_pesquisa_campo.h"
#include "patients/u_referencias_cadastro.h"
#include "patients/u_unificacao.h"
#include "reports/u_modelo_lista.h"
#include "tables/u_classe_regiao.h"

namespace {

// The filter's first two items; the municipalities follow with their codes.
constexpr int Todos = 0;
// CarregaLista compares positions, so these constants must match the order in which
// CarregaMunicipios adds the items. The first municipality is at index 2.
constexpr int Nenhum = 1;

// The definition keeps the addresses of the table class and of the ReferenciasBairro() result, so
// both must outlive the expression that builds it.
TDefinicaoCadastro DefinicaoBairros()
{
    return {.Nome = QStringLiteral("frmBairros"),
            .Legenda = QStringLiteral(".: Cadastro de Bairros"),
            .TituloEdicao = QStringLiteral("Dados do Bairro"),
            .Classe = &TRegiao::Class(),
            .Edicao = dm()->cdsBairro,
            .Chave = QStringLiteral("CD_BAIRRO"),
            .ColunaPesquisa = QStringLiteral("DESCRICAO"),
            .Opcao = QStringLiteral("acCadBairro"),
            .RotuloPesquisa = QStringLiteral("Nome"),
            .PerguntaExclusao = QStringLiteral("Deseja excluir o bairro "),
            .Referencias = &ReferenciasBairro(),
            .NomeImpressao = QStringLiteral("Listagem_bairros"),
            .OrigemImpressao = QStringLiteral("LIS_BAIRROS"),
            .InclusaoRapidaSoCadastro = true,
            .InclusaoRapidaSemAviso = true,
            .InstrucoesUnificacao = Tdm::UnificarMontaMensagem(QStringLiteral("BAIRROS")),
            .Colunas = {{QStringLiteral("CD_BAIRRO"), QStringLiteral("Código"), 70},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Bairro"), 280},
                        {QStringLiteral("MUNICIPIO"), QStringLiteral("Município"), 180},
                        {QStringLiteral("UF"), QStringLiteral("UF"), 30}}};
}

} // namespace

TfrmBairros::TfrmBairros() : TfrmCadastroBase(DefinicaoBairros())
{
    repLista.setLayout(ModeloLista({QStringLiteral("Relação de Bairros"),
                                    {{QStringLiteral("Código"), QStringLiteral("CD_BAIRRO"), 18},
                                     {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 90},
                                     {QStringLiteral("Município"), QStringLiteral("MUNICIPIO"), 70},
                                     {QStringLiteral("UF"), QStringLiteral("UF"), 12, report::Align::Center}},
                                    TCabecalhoLista::Municipio}));
    web::Panel *bairro = Pagina().Linha(*pnCadastro, QStringLiteral("pnBairro"));
    dbeCD_BAIRRO = Pagina().Campo(*bairro, QStringLiteral("CD_BAIRRO"), QStringLiteral("Código"));
    // Nenhuma is passed only to reach the last argument, which names the control dbeBAIRRO
    // although its field is DESCRICAO.
    dbeBAIRRO = Pagina().Campo(*bairro, QStringLiteral("DESCRICAO"), QStringLiteral("Nome"), TagControle::Nenhuma,
                               QStringLiteral("dbeBAIRRO"));
    web::Panel *municipio = Pagina().Linha(*pnCadastro, QStringLiteral("pnMunicipio"));
    dbeCD_MUNICIPIO = Pagina().Campo(*municipio, QStringLiteral("CD_MUNICIPIO"), QStringLiteral("Município"));
    btnBuscaNaturalidade =
        Pagina().BotaoBusca(*municipio, QStringLiteral("btnBuscaNaturalidade"), QStringLiteral("Pesquisar municípios"));
    // Filled by the municipality's code, never typed.
    dbeMUNICIPIO = Pagina().Campo(*municipio, QStringLiteral("MUNICIPIO"), QStringLiteral("Nome do município"),
                                  TagControle::SomenteLeitura);
    dbeUF = Pagina().Campo(*municipio, QStringLiteral("UF"), QStringLiteral("UF"), TagControle::SomenteLeitura);
    // The code comes filled: an insert starts at the name, and the checks focus their edits.
    PrimeiroCampo = dbeBAIRRO;

    cbPesqMunicipios =
        Pagina().Filtro<web::ComboBox>(*pnPesquisa, QStringLiteral("cbPesqMunicipios"), QStringLiteral("Município"));
    // Done after the filter has been created, so that the search button follows the combo in the
    // panel.
    pnPesquisa->reparent(btnPesquisa);

    dbeCD_BAIRRO->exited().connect([this] { dbeCD_BAIRROExit(); });
    btnBuscaNaturalidade->clicked().connect([this] { btnBuscaNaturalidadeClick(); });
    cbPesqMunicipios->changedByUser().connect([this] { cbPesqMunicipiosChange(); });
}

void TfrmBairros::PreparaTela()
{
    CarregaMunicipios();
}

// Offers only municipalities that have a neighbourhood, as others would give an empty list. EXISTS
// yields a municipality's row once, even with 40 neighbourhoods, where a plain join would repeat
// it 40 times.
void TfrmBairros::CarregaMunicipios()
{
    cbPesqMunicipios->clearItems();
    cbPesqMunicipios->addItem(QStringLiteral("Todos"));
    cbPesqMunicipios->addItem(QStringLiteral("Nenhum"));
    data::ClientDataSet &municipios = dm()->ConjuntoDeTrabalho(QStringLiteral("cdsMunicipiosComBairros"));
    dm()->Carrega(municipios,
                  QStringLiteral("SELECT M.CD_MUNICIPIO, M.MUNICIPIO FROM CADMUN M WHERE EXISTS "
                                 "(SELECT 1 FROM REGIAO B WHERE B.CD_MUNICIPIO = M.CD_MUNICIPIO) "
                                 "ORDER BY M.MUNICIPIO"));
    // The code travels as item data beside the visible name; CarregaLista reads it back by the
    // item's position.
    for (municipios.first(); !municipios.eof(); municipios.next())
        cbPesqMunicipios->addItem(municipios.fieldByName(QStringLiteral("MUNICIPIO"))->asString(),
                                  municipios.fieldByName(QStringLiteral("CD_MUNICIPIO"))->value());
    municipios.close();
    // After a rebuild an old position could mean another municipality, so the selection starts
    // again at the first item.
    cbPesqMunicipios->setItemIndex(Todos);
}

// Acts like a press of the search button, and only while that button would accept one, so a choice
// cannot reload the list when searching is disabled.
void TfrmBairros::cbPesqMunicipiosChange()
{
    if (btnPesquisa->acceptsInput())
        btnPesquisaClick();
}

void TfrmBairros::CarregaLista(const QString &Texto)
{
    QStringList condicoes;
    QVariantMap parametros;
    if (!Texto.isEmpty()) {
        condicoes << QStringLiteral("B.DESCRICAO LIKE :DESCRICAO");
        parametros.insert(QStringLiteral("DESCRICAO"), u'%' + Texto.toUpper() + u'%');
    }
    const int filtro = cbPesqMunicipios->itemIndex();
    // Nenhum finds rows without a municipality and needs no parameter, since NULL is not matched
    // by "=". An index below it adds no condition.
    if (filtro == Nenhum) {
        condicoes << QStringLiteral("B.CD_MUNICIPIO IS NULL");
    } else if (filtro > Nenhum) {
        condicoes << QStringLiteral("B.CD_MUNICIPIO = :CD_MUNICIPIO");
        parametros.insert(QStringLiteral("CD_MUNICIPIO"), cbPesqMunicipios->itemData(filtro));
    }
    // The appended text expects a base query that calls its table B and has no WHERE or ORDER BY
    // of its own.
    QString sql = TRegiao::Class().Get_SQL(TipoSQL::Base);
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    dm()->Carrega(*cdsLista, sql, parametros);
}

void TfrmBairros::dbeCD_BAIRROExit()
{
    PreencheCodigo(*dbeCD_BAIRRO, QStringLiteral("CD_BAIRRO"), 5, QStringLiteral("Código inválido para bairros!"));
}

void TfrmBairros::btnBuscaNaturalidadeClick()
{
    dbeCD_MUNICIPIO->setFocus();
    // The search receives the edit row's field itself, not a copy of its value, so the chosen code
    // can go straight into the record.
    PesquisaCampo(QStringLiteral("Municípios"), QStringLiteral("CADMUN"), QStringLiteral("CD_MUNICIPIO"),
                  QStringLiteral("MUNICIPIO"), *Edicao().fieldByName(QStringLiteral("CD_MUNICIPIO")),
                  QStringLiteral("TfrmMunicipios"));
}

// Pairs each required field with its message and the edit to focus. The municipality is required
// here although the filter offers Nenhum: that item finds rows already stored without one.
bool TfrmBairros::ConfereRegistro()
{
    return ConfereObrigatorios(
        {{QStringLiteral("CD_BAIRRO"), QStringLiteral("O código do bairro é obrigatório!"), dbeCD_BAIRRO},
         {QStringLiteral("DESCRICAO"), QStringLiteral("O nome do bairro é obrigatório!"), dbeBAIRRO},
         {QStringLiteral("CD_MUNICIPIO"), QStringLiteral("O município do bairro é obrigatório!"), dbeCD_MUNICIPIO}});
}

// CADSOCIAL also holds this code, as Unifica shows, so changing it here could leave those rows
// without their neighbourhood.
void TfrmBairros::PreparaAlteracao()
{
    // A saved code is never changed here.
    dbeCD_BAIRRO->setEnabled(false);
    TfrmCadastroBase::PreparaAlteracao();
}

void TfrmBairros::AposGravar()
{
    // A new neighbourhood may bring a municipality into the filter.
    CarregaMunicipios();
}

// Merges the row Sai into the row Fica. Both are read into plain strings before anything is
// rewritten, because the closing message still needs the text of the row that has gone.
void TfrmBairros::Unifica(const TDuasLinhas &Linhas)
{
    struct TBairro {
        QString codigo, descricao;
    };
    // Appends what UnificarPegaReferencias reports for CADSOCIAL to the description, so the
    // question and the closing message both carry it.
    const auto le = [this](const data::Bookmark &linha) {
        const QString codigo = ValorDaLinha(linha, QStringLiteral("CD_BAIRRO")).toString();
        return TBairro{
            codigo,
            ValorDaLinha(linha, QStringLiteral("DESCRICAO")).toString() +
                dm()->UnificarPegaReferencias(QStringLiteral("CADSOCIAL"), QStringLiteral("CD_BAIRRO"), codigo)};
    };
    const TBairro sai = le(Linhas.Sai);
    const TBairro fica = le(Linhas.Fica);
    // Only the answer 6 goes on; any other returns before a row is changed.
    if (Confirmacao(Tdm::UnificarMontaConfirmacao(sai.codigo, sai.descricao, fica.codigo, fica.descricao)) != 6)
        return;
    // The lambda borrows both records by reference, so it has to run before Reescreve returns. On
    // false neither the reload nor the success message follows.
    if (!Reescreve([&] { UnificaBairros(sai.codigo, fica.codigo); }))
        return;
    // Until it is read again, the list still holds the row that was merged away.
    btnPesquisaClick();
    Mensagem(QStringLiteral("Bairro unificado\r\rBairro: ") + sai.descricao + QStringLiteral("\r\rSubstituído pelo: ") +
                 fica.descricao,
             TipoMensagem::Informacao);
}
