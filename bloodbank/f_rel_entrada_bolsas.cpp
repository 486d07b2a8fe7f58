/*
 * Builds the query and title for printing bags by the date they entered stock. MontaConsulta stops
 * when PeriodoInformado turns the period down; otherwise the date condition and the three code
 * filters follow the base statement of TBs_bolsa, in a fixed order.
 */
#include "bloodbank/f_rel_entrada_bolsas.h"

#include "core/data/u_dm_principal_filtros.h"
#include "tables/u_classe_Bs_bolsa.h"

namespace {

TMembroRelatorioBS Configuracao()
{
    return {QStringLiteral("frmRel_Entrada_Bolsas"),
            QStringLiteral(".: Relação de Entradas de Bolsas por Período"),
            QStringLiteral("Bs_Rel_Entrada_Bolsas"),
            QStringLiteral("BS_REL_EBS"),
            QStringLiteral("rpt_entrada_bolsas"),
            QStringLiteral("Entradas de Bolsas"),
            QStringLiteral(":/bloodbank/relatorios/rpt_entrada_bolsas.xml"),
            {TFiltroRelBS::Origem, TFiltroRelBS::Componente, TFiltroRelBS::Aborh}};
}

} // namespace

TfrmRel_Entrada_Bolsas::TfrmRel_Entrada_Bolsas() : TfrmRelatorioBS(Configuracao())
{
}

bool TfrmRel_Entrada_Bolsas::MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta)
{
    // Nothing has been put into Consulta at this point, so a refusal leaves it as it came.
    if (!PeriodoInformado(Periodo))
        return false;
    // Both end dates are included. No status is tested, so a bag since reserved or discarded still
    // counts as an entry.
    QString c = AdicionaCondicao({}, QStringLiteral("(B.DT_ENTRADA BETWEEN :DATA1 AND :DATA2)"));
    Consulta.Parametros.insert(QStringLiteral("DATA1"), Periodo.Inicio);
    Consulta.Parametros.insert(QStringLiteral("DATA2"), Periodo.Fim);
    CondicaoCodigo(TFiltroRelBS::Origem, QStringLiteral("B.CD_ORIGEM"), c, Consulta.Parametros);
    CondicaoCodigo(TFiltroRelBS::Componente, QStringLiteral("B.CD_TIPO_COMPONENTE"), c, Consulta.Parametros);
    CondicaoCodigo(TFiltroRelBS::Aborh, QStringLiteral("B.CD_ABORH"), c, Consulta.Parametros);
    // Bags that entered on the same date are listed by code.
    Consulta.Sql = TBs_bolsa::Class().Get_SQL(TipoSQL::Base) + c + QStringLiteral(" ORDER BY B.DT_ENTRADA, B.CD_BOLSA");
    Consulta.Titulo = QStringLiteral("RELAÇÃO DE ENTRADAS DE BOLSAS NO PERÍODO DE ") + DataTexto(Periodo.Inicio) +
        QStringLiteral(" ATÉ ") + DataTexto(Periodo.Fim);
    return true;
}
