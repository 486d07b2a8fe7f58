/*
 * Reads transfusion requisitions together with the people, places and descriptions their codes
 * point to. One base text holds all the joins, and Get_SQL adds the filter for the query kind
 * asked for. Regras covers columns of BS_REQUISICAO, and Juntadas lists the fourteen that come
 * from other tables. A column added to the joins therefore has to be added to Juntadas as well.
 */
#include "tables/u_classe_Bs_requisicao.h"

namespace {
// CADSOCIAL, CADMEDICO and CADFUNC all have a NOME column. The patient's keeps that name, while
// the physician's becomes MEDICO and the two staff names FUNC_ENTREGOU and FUNC_RECEBEU. The
// hospital is a row of TELEFONES_UTEIS, found by CONT, and its name is LUGAR. All joins are LEFT,
// so a requisition with no surgery type or receiver still appears, with nulls there.
const QString Base =
    QStringLiteral("SELECT R.*, TR.DE_TIPO_REQUISICAO, TA.DE_TIPO_ATENDIMENTO, P.NOME, P.DATANASCIMENTO, "
                   "P.MAE, P.SEXO, P.ANTICORPOS, M.NOME AS MEDICO, M.NUMEROCR, H.LUGAR, TC.DE_TIPO_CIRURGIA, "
                   "FE.NOME AS FUNC_ENTREGOU, FR.NOME AS FUNC_RECEBEU, A.DE_ABORH FROM BS_REQUISICAO R "
                   "LEFT JOIN BS_TIPO_REQUISICAO TR ON TR.CD_TIPO_REQUISICAO = R.CD_TIPO_REQUISICAO "
                   "LEFT JOIN BS_TIPO_ATENDIMENTO TA ON TA.CD_TIPO_ATENDIMENTO = R.CD_TIPO_ATENDIMENTO "
                   "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = R.NMATRICULA "
                   "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = R.CD_MEDICO "
                   "LEFT JOIN TELEFONES_UTEIS H ON H.CONT = R.CD_HOSPITAL "
                   "LEFT JOIN BS_TIPO_CIRURGIA TC ON TC.CD_TIPO_CIRURGIA = R.CD_TIPO_CIRURGIA "
                   "LEFT JOIN CADFUNC FE ON FE.CD_FUNC = R.CD_FUNC_ENTREGOU "
                   "LEFT JOIN CADFUNC FR ON FR.CD_FUNC = R.CD_FUNC_RECEBEU "
                   "LEFT JOIN BS_ABORH A ON A.CD_ABORH = R.CD_ABORH ");

// PACIENTE_PESO and PACIENTE_IDADE are columns of the requisition, so they stay as recorded. The
// patient's name and birth date are read from CADSOCIAL on each query and follow later changes
// there.
const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_UNIDADE", true),
    TRegraCampo::Simples("CD_REQUISICAO", true),
    TRegraCampo::Simples("DATA_PEDIDO", false, -1, MascaraData),
    TRegraCampo::Simples("HORA_PEDIDO", false, -1, MascaraHora),
    TRegraCampo::Simples("CD_TIPO_REQUISICAO", false),
    TRegraCampo::Simples("CD_TIPO_ATENDIMENTO", false),
    TRegraCampo::Simples("NMATRICULA", false),
    TRegraCampo::Simples("PACIENTE_PESO", false),
    TRegraCampo::Simples("PACIENTE_IDADE", false),
    TRegraCampo::Simples("CD_HOSPITAL", false),
    TRegraCampo::Simples("REGISTRO_HOSPITALAR", false, 20),
    TRegraCampo::Simples("QUARTO", false, 10),
    TRegraCampo::Simples("LEITO", false, 10),
    TRegraCampo::Simples("CD_MEDICO", false, 7),
    TRegraCampo::Simples("CLINICA", false, 20),
    TRegraCampo::Simples("FLG_REC_TRANSFUSAO_ANT", false, 1),
    TRegraCampo::Simples("FLG_NESTE_HOSPITAL", false, 1),
    TRegraCampo::Simples("FLG_NESTA_INTERNACAO", false, 1),
    TRegraCampo::Simples("DIAGNOSTICO", false, 60),
    TRegraCampo::Simples("INDICACAO_TRANSF", false, 40),
    TRegraCampo::Simples("HTHB", false, 10),
    TRegraCampo::Simples("LEUCOCITOS", false, 10),
    TRegraCampo::Simples("PLAQUETAS", false, 10),
    TRegraCampo::Simples("CD_TIPO_CIRURGIA", false),
    TRegraCampo::Simples("DATA_CIRURGIA", false, -1, MascaraData),
    TRegraCampo::Simples("HORA_CIRURGIA", false, -1, MascaraHora),
    TRegraCampo::Simples("CD_FUNC_ENTREGOU", false),
    TRegraCampo::Simples("DATA_ENTREGOU", false, -1, MascaraData),
    TRegraCampo::Simples("HORA_ENTREGOU", false, -1, MascaraHora),
    TRegraCampo::Simples("CD_FUNC_RECEBEU", false),
    TRegraCampo::Simples("DATA_RECEBEU", false, -1, MascaraData),
    TRegraCampo::Simples("HORA_RECEBEU", false, -1, MascaraHora),
    TRegraCampo::Simples("CD_ABORH", false, 3),
    TRegraCampo::Simples("EX_DFRACO", false, 8),
    TRegraCampo::Simples("EX_TAD", false, 8),
    TRegraCampo::Simples("EX_AUTO", false, 8),
    TRegraCampo::Simples("EX_PAI", false, 8),
    TRegraCampo::Simples("EX_ELUATO", false, 8),
    TRegraCampo::Simples("ANTICORPO_IDENTIFICADO", false, 40),
    TRegraCampo::Simples("SOROTECA", false, 40),
    TRegraCampo::Simples("REG_OCORRENCIA", false, 200),
    TRegraCampo::Simples("FLG_STATUS_REQ", false, 1),
};
// Numbers repeat from unit to unit, so CD_REQUISICAO identifies a requisition only together with
// CD_UNIDADE.
const QStringList Chaves = {"CD_REQUISICAO", "CD_UNIDADE"};
const QStringList Juntadas = {"NOME",
                              "DATANASCIMENTO",
                              "MAE",
                              "SEXO",
                              "ANTICORPOS",
                              "LUGAR",
                              "DE_TIPO_CIRURGIA",
                              "FUNC_ENTREGOU",
                              "FUNC_RECEBEU",
                              "MEDICO",
                              "NUMEROCR",
                              "DE_ABORH",
                              "DE_TIPO_ATENDIMENTO",
                              "DE_TIPO_REQUISICAO"};
} // namespace

QString TBs_requisicao::Get_SQL(int TipoSQL) const
{
    // Kinds 0 and 9 carry no filter and read the requisitions of every unit. Kind 2 needs both key
    // values bound, and an unlisted kind returns an empty text.
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE R.CD_UNIDADE = 0";
    case 2: return Base + " WHERE R.CD_UNIDADE = :CD_UNIDADE AND R.CD_REQUISICAO = :CD_REQUISICAO";
    default: return {};
    }
}

TCLASSE_REGRAS_DISPENSA(TBs_requisicao, Regras, Chaves, Juntadas)
