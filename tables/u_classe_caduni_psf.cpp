/*
 * Supplies the SELECT text for CADUNI_PSF, by unit, by sector, or for sectors shared between
 * units. An unknown kind gives an empty string.
 */
#include "tables/u_classe_caduni_psf.h"

namespace {
const QString Base = QStringLiteral("SELECT UP.*, U.NOMEFANTASIA, U.CNES FROM CADUNI_PSF UP LEFT JOIN CADUNI U ON "
                                    "U.CD_UNIDADE = UP.CD_UNIDADE ");

const TRegrasCampo Regras = {TRegraCampo::Padrao("CD_UNIDADE", "CD_UNIDADE", QString(), true),
                             TRegraCampo::Padrao("SEGMENTO", "SEGMENTO", QString(), true, QString(), QString(), 2),
                             TRegraCampo::Padrao("AREA", "AREA", QString(), true, QString(), QString(), 4)};
const QStringList Chaves = {"CD_UNIDADE", "SEGMENTO", "AREA"};
const QStringList Juntadas = {"NOMEFANTASIA", "CNES"};
} // namespace

QString TCaduni_psf::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE UP.CD_UNIDADE IS NULL";
    case 2: return Base + " WHERE UP.CD_UNIDADE = :CD_UNIDADE";
    case 3:
        // Written without the base text, so its rows carry FLG_AVISO_PSF but neither NOMEFANTASIA
        // nor CNES.
        return QStringLiteral("SELECT PSF.*, U.FLG_AVISO_PSF FROM CADUNI_PSF PSF LEFT JOIN CADUNI U ON U.CD_UNIDADE = "
                              "PSF.CD_UNIDADE WHERE PSF.SEGMENTO = :SEGMENTO AND PSF.AREA = :AREA ");
    case 4:
        // Lists sectors held by more than one unit: if units 1 and 2 both have segment 01, area
        // 0005, both rows appear, while an area held by unit 3 alone does not. The condition
        // starts without a blank and relies on the one ending the base text.
        return Base +
            QStringLiteral("WHERE EXISTS(  SELECT * FROM CADUNI_PSF B   WHERE B.SEGMENTO = UP.SEGMENTO   AND B.AREA "
                           "= UP.AREA   AND B.CD_UNIDADE <> UP.CD_UNIDADE) ORDER BY U.NOMEFANTASIA, UP.CD_UNIDADE ");
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCaduni_psf, Regras, Chaves, Juntadas)
