/*
 * Reads the bags attached to requisitions, each line with staff names, discard descriptions and
 * data of the bag itself. Get_SQL appends a filter to one base text, and the rules describe the
 * columns of the line. Juntadas separates the columns that belong to other tables.
 */
#include "tables/u_classe_Bs_req_bolsa.h"

namespace {
// CADFUNC is joined five times, once for each staff role, and every NOME gets its own alias;
// otherwise five columns would share one name. The LEFT JOINs keep a line whose later steps, such
// as installation or discard, have no staff code yet.
const QString Base =
    QStringLiteral("SELECT RB.*, FP.NOME AS FUNC_PREPARO, FR.NOME AS FUNC_RECEBEU, FI.NOME AS FUNC_INSTALOU, "
                   "FE.NOME AS FUNC_EXCLUSAO, FRI.NOME AS FUNC_REC_INST, TE.DE_TIPO_EXCLUSAO, ME.DE_MOTIVO_EXCLUSAO, "
                   "B.CD_TIPO_COMPONENTE, B.CD_ABORH, B.VOLUME, B.FLG_STATUS, B.DT_VALIDADE FROM BS_REQ_BOLSA RB "
                   "LEFT JOIN CADFUNC FP ON FP.CD_FUNC = RB.CD_FUNC_PREPARO "
                   "LEFT JOIN CADFUNC FR ON FR.CD_FUNC = RB.CD_FUNC_RECEBEU "
                   "LEFT JOIN CADFUNC FI ON FI.CD_FUNC = RB.CD_FUNC_INSTALOU "
                   "LEFT JOIN CADFUNC FE ON FE.CD_FUNC = RB.CD_FUNC_EXCLUSAO "
                   "LEFT JOIN CADFUNC FRI ON FRI.CD_FUNC = RB.CD_FUNC_REC_INST "
                   "LEFT JOIN BS_TIPO_EXCLUSAO TE ON TE.CD_TIPO_EXCLUSAO = RB.CD_TIPO_EXCLUSAO "
                   "LEFT JOIN BS_MOTIVO_EXCLUSAO ME ON ME.CD_MOTIVO_EXCLUSAO = RB.CD_MOTIVO_EXCLUSAO "
                   "LEFT JOIN BS_BOLSA B ON B.CD_BOLSA = RB.CD_BOLSA ");

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_UNIDADE", true),
    TRegraCampo::Simples("CD_REQUISICAO", true),
    TRegraCampo::Simples("CD_BOLSA", true, 15),
    TRegraCampo::Simples("PROVA_COMPATIBILIDADE", false, 8),
    TRegraCampo::Simples("DATA_PREPARO", false, -1, MascaraData),
    TRegraCampo::Simples("HORA_PREPARO", false, -1, MascaraHora),
    TRegraCampo::Simples("CD_FUNC_PREPARO", false),
    TRegraCampo::Simples("CD_FUNC_RECEBEU", false),
    TRegraCampo::Simples("DATA_INSTALACAO", false, -1, MascaraData),
    TRegraCampo::Simples("HORA_INSTALACAO", false, -1, MascaraHora),
    TRegraCampo::Simples("VOLUME_UTILIZADO", false),
    TRegraCampo::Simples("CD_FUNC_INSTALOU", false),
    TRegraCampo::Simples("CD_FUNC_REC_INST", false),
    TRegraCampo::Simples("FLG_FILTRO", false, 1),
    TRegraCampo::Simples("OBSERVACAO", false, 200),
    TRegraCampo::Simples("CD_TIPO_EXCLUSAO", false),
    TRegraCampo::Simples("CD_MOTIVO_EXCLUSAO", false),
    TRegraCampo::Simples("DATA_EXCLUSAO", false, -1, MascaraData),
    TRegraCampo::Simples("HORA_EXCLUSAO", false, -1, MascaraHora),
    TRegraCampo::Simples("CD_FUNC_EXCLUSAO", false),
    TRegraCampo::Simples("FLG_STATUS_BOLSA", false, 1),
};
// The three columns identify a line together, so the key lets one bag stand in more than one
// requisition.
const QStringList Chaves = {"CD_BOLSA", "CD_REQUISICAO", "CD_UNIDADE"};
// VOLUME and FLG_STATUS come from BS_BOLSA; the line's own counterparts are VOLUME_UTILIZADO and
// FLG_STATUS_BOLSA, which have rules above. Keep the pairs apart when changing either list.
const QStringList Juntadas = {"FUNC_PREPARO",     "FUNC_RECEBEU",       "FUNC_INSTALOU",      "FUNC_EXCLUSAO",
                              "DE_TIPO_EXCLUSAO", "DE_MOTIVO_EXCLUSAO", "CD_TIPO_COMPONENTE", "CD_ABORH",
                              "VOLUME",           "FLG_STATUS",         "FUNC_REC_INST",      "DT_VALIDADE"};
} // namespace

QString TBs_req_bolsa::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Yields the columns without rows as long as no unit is numbered 0.
    case 1: return Base + " WHERE RB.CD_UNIDADE = 0";
    // Filters on two of the three key columns, so it returns all the bags of one requisition and
    // not a single line.
    case 2: return Base + " WHERE RB.CD_UNIDADE = :CD_UNIDADE AND RB.CD_REQUISICAO = :CD_REQUISICAO ";
    default: return {};
    }
}

TCLASSE_REGRAS_DISPENSA(TBs_req_bolsa, Regras, Chaves, Juntadas)
