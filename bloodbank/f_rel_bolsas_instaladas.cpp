/*
 * Builds the query and title for printing bags installed within a period at the current unit.
 * MontaConsulta first asks PeriodoInformado whether the period will do and gives up if not; then
 * it adds the fixed conditions, the two code filters and the order to the statement in Linhas. The
 * order is fixed, so the constructor adds no combo.
 */
#include "bloodbank/f_rel_bolsas_instaladas.h"

#include "core/data/u_dm_principal_filtros.h"

namespace {

TMembroRelatorioBS Configuracao()
{
    return {QStringLiteral("frmRel_Bolsas_Instaladas"),
            QStringLiteral(".: Relação de Bolsas Instaladas por Período"),
            QStringLiteral("Bs_Rel_Bolsas_Instaladas"),
            QStringLiteral("BS_REL_BSINST"),
            QStringLiteral("rpt_bolsas_instaladas"),
            QStringLiteral("Bolsas Instaladas por Período"),
            QStringLiteral(":/bloodbank/relatorios/rpt_bolsas_instaladas.xml"),
            {TFiltroRelBS::Componente, TFiltroRelBS::Aborh}};
}

// The lines with their patient (address and telephones too, for a stored layout that
// wants them) and the bag's blood type and component.
const QString Linhas =
    QStringLiteral("SELECT RB.*, P.NOME, P.DATANASCIMENTO, P.NCARTAO, P.ENDERECO, P.NUMERO, P.CEP, P.FONE, P.FONE2, "
                   "M.MUNICIPIO, M.UF, BA.DESCRICAO AS BAIRRO, B.CD_ABORH, B.CD_TIPO_COMPONENTE "
                   "FROM BS_REQ_BOLSA RB "
                   "JOIN BS_REQUISICAO R ON R.CD_UNIDADE = RB.CD_UNIDADE AND R.CD_REQUISICAO = RB.CD_REQUISICAO "
                   "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = R.NMATRICULA "
                   "LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = P.CD_MUNICIPIO "
                   "LEFT JOIN REGIAO BA ON BA.CD_BAIRRO = P.CD_BAIRRO "
                   "LEFT JOIN BS_BOLSA B ON B.CD_BOLSA = RB.CD_BOLSA ");

} // namespace

TfrmRel_Bolsas_Instaladas::TfrmRel_Bolsas_Instaladas() : TfrmRelatorioBS(Configuracao())
{
}

bool TfrmRel_Bolsas_Instaladas::MontaConsulta(const TPeriodoRelBS &Periodo, TConsultaRelBS &Consulta)
{
    // Returning false here leaves Consulta untouched: no statement, parameter or title has been
    // set yet.
    if (!PeriodoInformado(Periodo))
        return false;
    // The unit comes first because requisitions are identified by unit and number together, as the
    // join to BS_REQUISICAO shows.
    QString c = AdicionaCondicao({}, QStringLiteral("(RB.CD_UNIDADE = :CD_UNIDADE)"));
    c = AdicionaCondicao(c, QStringLiteral("(RB.FLG_STATUS_BOLSA = 'I')"));
    c = AdicionaCondicao(c, QStringLiteral("(RB.DATA_INSTALACAO BETWEEN :DATA1 AND :DATA2)"));
    Consulta.Parametros.insert(QStringLiteral("CD_UNIDADE"), UnidadeAtual());
    Consulta.Parametros.insert(QStringLiteral("DATA1"), Periodo.Inicio);
    Consulta.Parametros.insert(QStringLiteral("DATA2"), Periodo.Fim);
    // B comes from a LEFT JOIN. Without these filters a line whose bag is not found in BS_BOLSA
    // still prints; with either of them its null column fails the comparison and the line drops
    // out.
    CondicaoCodigo(TFiltroRelBS::Componente, QStringLiteral("B.CD_TIPO_COMPONENTE"), c, Consulta.Parametros);
    CondicaoCodigo(TFiltroRelBS::Aborh, QStringLiteral("B.CD_ABORH"), c, Consulta.Parametros);
    // Bags installed on the same date follow by code, so the order does not vary between
    // printings.
    Consulta.Sql = Linhas + c + QStringLiteral(" ORDER BY RB.DATA_INSTALACAO, RB.CD_BOLSA");
    Consulta.Titulo = QStringLiteral("RELAÇÃO DE BOLSAS INSTALADAS NO PERÍODO DE ") + DataTexto(Periodo.Inicio) +
        QStringLiteral(" ATÉ ") + DataTexto(Periodo.Fim);
    return true;
}
