/*
 * Builds the query and title for printing discarded bags. The configuration names the five filters
 * the dialog offers, and MontaConsulta adds their conditions to the fixed status 'D'. The
 * statement kept in Bolsas supplies the joins, and the order chosen in cbOrdem closes it.
 * MontaConsulta refuses nothing: without a full period it lists discards of whatever date.
 */
#include "bloodbank/f_rel_bolsas_excluidas.h"

#include "core/data/u_dm_principal_filtros.h"

namespace {

TMembroRelatorioBS Configuracao()
{
    return {QStringLiteral("frmRel_Bolsas_Excluidas"),
            QStringLiteral(".: Relação de Desprezo de Bolsas"),
            QStringLiteral("Bs_Rel_Bolsas_Excluidas"),
            QStringLiteral("BS_REL_DESP"),
            QStringLiteral("rpt_bolsas_excluidas"),
            QStringLiteral("Desprezo de Bolsas"),
            QStringLiteral(":/bloodbank/relatorios/rpt_bolsas_excluidas.xml"),
            {TFiltroRelBS::Origem, TFiltroRelBS::Componente, TFiltroRelBS::Aborh, TFiltroRelBS::TipoExclusao,
             TFiltroRelBS::MotivoExclusao}};
}

const TOrdemImpressao Ordens[] = {
    {"Cód.Bolsa", "B.CD_BOLSA"},
    {"Dt.Exclusão", "B.DT_EXCLUSAO, B.CD_BOLSA"},
    {"ABO Rh", "B.CD_ABORH, B.CD_BOLSA"},
    {"Componente", "B.CD_TIPO_COMPONENTE, B.CD_BOLSA"},
};

// The test on FLG_STATUS_BOLSA sits in the ON of the last join, not in a WHERE. A bag discarded
// straight from stock has no such line and still prints, with CD_REQUISICAO null; moved to the
// WHERE, the test would drop it.
const QString Bolsas =
    QStringLiteral("SELECT B.*, TE.DE_TIPO_EXCLUSAO, ME.DE_MOTIVO_EXCLUSAO, RB.CD_REQUISICAO FROM BS_BOLSA B "
                   "LEFT JOIN BS_TIPO_EXCLUSAO TE ON TE.CD_TIPO_EXCLUSAO = B.CD_TIPO_EXCLUSAO "
                   "LEFT JOIN BS_MOTIVO_EXCLUSAO ME ON ME.CD_MOTIVO_EXCLUSAO = B.CD_MOTIVO_EXCLUSAO "
                   "LEFT JOIN BS_REQ_BOLSA RB ON RB.CD_BOLSA = B.CD_BOLSA AND RB.FLG_STATUS_BOLSA = 'D' ");

} // namespace

TfrmRel_Bolsas_Excluidas::TfrmRel_Bolsas_Excluidas() : TfrmRelatorioBS(Configuracao())
{
    cbOrdem = OrdemImpressao(Ordens);
}

bool TfrmRel_Bolsas_Excluidas::MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta)
{
    QString c = AdicionaCondicao({}, QStringLiteral("(B.FLG_STATUS = 'D')"));
    // BETWEEN takes in both end dates. The title is replaced only here, together with the
    // condition it describes.
    if (Periodo.Ambas()) {
        c = AdicionaCondicao(c, QStringLiteral("(B.DT_EXCLUSAO BETWEEN :DATA1 AND :DATA2)"));
        Consulta.Parametros.insert(QStringLiteral("DATA1"), Periodo.Inicio);
        Consulta.Parametros.insert(QStringLiteral("DATA2"), Periodo.Fim);
        Consulta.Titulo = QStringLiteral("RELAÇÃO DE BOLSAS DESPREZADAS ENTRE ") + DataTexto(Periodo.Inicio) +
            QStringLiteral(" ATÉ ") + DataTexto(Periodo.Fim);
    }
    CondicaoCodigo(TFiltroRelBS::Origem, QStringLiteral("B.CD_ORIGEM"), c, Consulta.Parametros);
    CondicaoCodigo(TFiltroRelBS::Componente, QStringLiteral("B.CD_TIPO_COMPONENTE"), c, Consulta.Parametros);
    CondicaoCodigo(TFiltroRelBS::Aborh, QStringLiteral("B.CD_ABORH"), c, Consulta.Parametros);
    // Type and motive are compared on the bag's own columns, so these two filters do not depend on
    // the joined description tables.
    CondicaoCodigo(TFiltroRelBS::TipoExclusao, QStringLiteral("B.CD_TIPO_EXCLUSAO"), c, Consulta.Parametros);
    CondicaoCodigo(TFiltroRelBS::MotivoExclusao, QStringLiteral("B.CD_MOTIVO_EXCLUSAO"), c, Consulta.Parametros);
    // The orders in Ordens end with the bag's code, so the requisition number settles the order
    // among several rows of one bag.
    Consulta.Sql = Bolsas + c + QStringLiteral(" ORDER BY ") + ColunasDaOrdem(*cbOrdem, Ordens) +
        QStringLiteral(", RB.CD_REQUISICAO");
    return true;
}
