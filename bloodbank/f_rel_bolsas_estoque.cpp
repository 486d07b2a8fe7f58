/*
 * Builds the query, title and two summary counts for printing the stock list. The constructor
 * extends the base dialog with the reserved-bags box, the order combo and two more report
 * pipelines. MontaConsulta turns the choices on screen into conditions, parameters and an order,
 * and keeps the conditions in m_condicoes. CarregaComplementos runs both counts over those same
 * conditions, so it depends on a MontaConsulta made before it; FechaComplementos closes the two
 * datasets it filled.
 */
#include "bloodbank/f_rel_bolsas_estoque.h"

#include "bloodbank/u_pesquisa_bolsas.h"
#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_filtros.h"
#include "tables/u_classe_Bs_bolsa.h"

namespace {

// "Ordem de Impressão", in the order of the combo, and the columns each sorts by.
const TOrdemImpressao OrdensEstoque[] = {
    {"Cód.Bolsa", "B.CD_BOLSA"},
    {"Dt.Entrada", "B.DT_ENTRADA, B.CD_BOLSA"},
    {"Dt.Validade", "B.DT_VALIDADE, B.CD_BOLSA"},
    {"ABO Rh", "B.CD_ABORH, B.CD_BOLSA"},
    {"Componente", "B.CD_TIPO_COMPONENTE, B.CD_BOLSA"},
};

// The three filters listed here are the ones MontaConsulta turns into conditions; a filter added
// to this list narrows nothing until MontaConsulta handles it too.
TMembroRelatorioBS ConfiguracaoEstoque()
{
    return {QStringLiteral("frmRel_Bolsas_Estoque"),
            QStringLiteral(".: Relação de Estoque de Bolsas"),
            QStringLiteral("Bs_Rel_Bolsas_Estoque"),
            QStringLiteral("BS_REL_ESTO"),
            QStringLiteral("rpt_bolsas_estoque"),
            QStringLiteral("Estoque de Bolsas"),
            QStringLiteral(":/bloodbank/relatorios/rpt_bolsas_estoque.xml"),
            {TFiltroRelBS::Origem, TFiltroRelBS::Componente, TFiltroRelBS::Aborh},
            true};
}

// GROUP BY 1 and ORDER BY 1 point at the first column, so the text passed as Coluna is counted by
// and sorted by at once. With "B.CD_ABORH" the result is one row per blood type with its number of
// bags in QTD. No other table is joined, so Condicoes may name columns of B alone.
QString Contagem(const QString &Coluna, const QString &Condicoes)
{
    return QStringLiteral("SELECT %1, COUNT(B.CD_BOLSA) AS QTD FROM BS_BOLSA B %2 GROUP BY 1 ORDER BY 1")
        .arg(Coluna, Condicoes);
}

} // namespace

TfrmRel_Bolsas_Estoque::TfrmRel_Bolsas_Estoque() : TfrmRelatorioBS(ConfiguracaoEstoque())
{
    // The period is of the bags' expiry dates: its captions say so.
    edData1->setLabel(QStringLiteral("Validade de"));
    edData2->setLabel(QStringLiteral("Até"));
    cbReservadas = gbFiltros->add<web::CheckBox>(QStringLiteral("cbReservadas"));
    cbReservadas->setText(QStringLiteral("Mostrar também Bolsas Reservadas"));
    cbOrdem = OrdemImpressao(OrdensEstoque);

    cdsRelAbo = create<data::ClientDataSet>(QStringLiteral("cdsRelAbo"));
    cdsRelCompo = create<data::ClientDataSet>(QStringLiteral("cdsRelCompo"));
    repRel->AdicionaPipeline(QStringLiteral("ppRelAbo"), *cdsRelAbo);
    repRel->AdicionaPipeline(QStringLiteral("ppRelCompo"), *cdsRelCompo);
    // The login is read when the label prints, not when the dialog is built. Without a main module
    // the label keeps the text of its layout.
    repRel->Relatorio.hooks().onBeforePrint(QStringLiteral("ppLbUsuario"), [](report::Component *c, report::Band *) {
        if (c && uMM())
            c->setText(QStringLiteral("Impresso por: ") + uMM()->US_LOGIN);
    });
}

bool TfrmRel_Bolsas_Estoque::MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta)
{
    // Ticked, the box asks for situations E and R, in stock and reserved; unticked, for E alone.
    QString c =
        AdicionaCondicao({}, CondicaoSituacao(cbReservadas->isChecked() ? QStringLiteral("ER") : QStringLiteral("E")));
    if (Periodo.Ambas()) {
        c = AdicionaCondicao(c, QStringLiteral("(B.DT_VALIDADE BETWEEN :DATA1 AND :DATA2)"));
        Consulta.Parametros.insert(QStringLiteral("DATA1"), Periodo.Inicio);
        Consulta.Parametros.insert(QStringLiteral("DATA2"), Periodo.Fim);
        Consulta.Titulo = QStringLiteral("RELAÇÃO DE BOLSAS EM ESTOQUE COM VENCIMENTO ENTRE ") +
            DataTexto(Periodo.Inicio) + QStringLiteral(" E ") + DataTexto(Periodo.Fim);
    }
    CondicaoCodigo(TFiltroRelBS::Origem, QStringLiteral("B.CD_ORIGEM"), c, Consulta.Parametros);
    CondicaoCodigo(TFiltroRelBS::Componente, QStringLiteral("B.CD_TIPO_COMPONENTE"), c, Consulta.Parametros);
    CondicaoCodigo(TFiltroRelBS::Aborh, QStringLiteral("B.CD_ABORH"), c, Consulta.Parametros);
    // Kept before ORDER BY is added, because Contagem puts its own GROUP BY and ORDER BY after the
    // conditions.
    m_condicoes = c;
    // The conditions name the table by the alias B, so the base statement of TBs_bolsa has to use
    // that alias.
    Consulta.Sql = TBs_bolsa::Class().Get_SQL(TipoSQL::Base) + c + QStringLiteral(" ORDER BY ") +
        ColunasDaOrdem(*cbOrdem, OrdensEstoque);
    return true;
}

void TfrmRel_Bolsas_Estoque::CarregaComplementos(const TConsultaRelBS &Consulta)
{
    Tdm *d = dm();
    // The counts take the parameters of the main statement, since m_condicoes holds the same
    // placeholders, such as :DATA1.
    d->Carrega(*cdsRelAbo, Contagem(QStringLiteral("B.CD_ABORH"), m_condicoes), Consulta.Parametros);
    d->Carrega(*cdsRelCompo, Contagem(QStringLiteral("B.CD_TIPO_COMPONENTE"), m_condicoes), Consulta.Parametros);
}

void TfrmRel_Bolsas_Estoque::FechaComplementos()
{
    cdsRelAbo->close();
    cdsRelCompo->close();
}
