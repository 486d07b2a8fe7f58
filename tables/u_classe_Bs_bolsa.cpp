/*
 * Reads the blood bags with the descriptions of their codes, through one base text that Get_SQL
 * narrows by query kind. The rules cover columns of the bag itself, while Juntadas names those
 * that the joins bring in.
 */
#include "tables/u_classe_Bs_bolsa.h"

namespace {
// The LEFT JOINs keep a bag whose code is null or unknown; its description then comes back null.
// The text stops before any WHERE so that Get_SQL can append one.
const QString Base = QStringLiteral("SELECT B.*, A.DE_ABORH, TC.DE_TIPO_COMPONENTE, O.DE_ORIGEM, TE.DE_TIPO_EXCLUSAO, "
                                    "ME.DE_MOTIVO_EXCLUSAO FROM BS_BOLSA B "
                                    "LEFT JOIN BS_ABORH A ON A.CD_ABORH = B.CD_ABORH "
                                    "LEFT JOIN BS_TIPO_COMPONENTE TC ON TC.CD_TIPO_COMPONENTE = B.CD_TIPO_COMPONENTE "
                                    "LEFT JOIN BS_ORIGEM O ON O.CD_ORIGEM = B.CD_ORIGEM "
                                    "LEFT JOIN BS_TIPO_EXCLUSAO TE ON TE.CD_TIPO_EXCLUSAO = B.CD_TIPO_EXCLUSAO "
                                    "LEFT JOIN BS_MOTIVO_EXCLUSAO ME ON ME.CD_MOTIVO_EXCLUSAO = B.CD_MOTIVO_EXCLUSAO ");

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_BOLSA", true, 15),
    TRegraCampo::Simples("CD_ORIGEM", false),
    TRegraCampo::Simples("INICIAIS_DOADOR", false, 10),
    TRegraCampo::Simples("DT_COLETA", false, -1, MascaraData),
    TRegraCampo::Simples("HR_COLETA", false, -1, MascaraHora),
    TRegraCampo::Simples("DT_VALIDADE", false, -1, MascaraData),
    TRegraCampo::Simples("DT_ENTRADA", false, -1, MascaraData),
    TRegraCampo::Simples("VOLUME", false),
    TRegraCampo::Simples("CD_ABORH", false, 3),
    TRegraCampo::Simples("FLG_STATUS", false, 1),
    TRegraCampo::Simples("DT_INSTALACAO", false, -1, MascaraData),
    TRegraCampo::Simples("HR_INSTALACAO", false, -1, MascaraHora),
    TRegraCampo::Simples("DT_EXCLUSAO", false, -1, MascaraData),
    TRegraCampo::Simples("CD_TIPO_EXCLUSAO", false),
    TRegraCampo::Simples("CD_MOTIVO_EXCLUSAO", false),
};
const QStringList Chaves = {"CD_BOLSA"};
// These are the five descriptions selected in Base; a column joined there later belongs here too.
const QStringList Juntadas = {"DE_ABORH", "DE_ORIGEM", "DE_TIPO_EXCLUSAO", "DE_MOTIVO_EXCLUSAO", "DE_TIPO_COMPONENTE"};
} // namespace

QString TBs_bolsa::Get_SQL(int TipoSQL) const
{
    // Kinds 0 and 9 read the whole stock, kind 2 one bag by :CD_BOLSA, and an unlisted kind gets
    // an empty text.
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Gives the columns without rows as long as no bag has a blank code.
    case 1: return Base + " WHERE B.CD_BOLSA = '' ";
    case 2: return Base + " WHERE B.CD_BOLSA = :CD_BOLSA";
    default: return {};
    }
}

TCLASSE_REGRAS_DISPENSA(TBs_bolsa, Regras, Chaves, Juntadas)
