/*
 * Builds the SELECT texts for FOTOS by numeric kind and gives the data sets their field rules and
 * key flag, with NMATRICULA as the one key throughout.
 */
#include "tables/u_classe_fotos.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM FOTOS");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("NMATRICULA", "Matrícula", {}, true),
    TRegraCampo::Padrao("FOTO1", "Foto1", {}, false),
    TRegraCampo::Padrao("FOTO2", "Foto2", {}, false),
    TRegraCampo::Padrao("AJUSTAR1", "Ajustar1", {}, false),
    TRegraCampo::Padrao("AJUSTAR2", "Ajustar2", {}, false),
    TRegraCampo::Padrao("CENTER1", "Centralizar1", {}, false),
    TRegraCampo::Padrao("CENTER2", "Centralizar2", {}, false),
};
} // namespace

QString TFotos::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Returns the columns without rows, as long as every stored row has an NMATRICULA.
    case 1: return Base + " WHERE NMATRICULA IS NULL";
    case 2: return Base + " WHERE NMATRICULA = :NMATRICULA";
    // An unknown kind yields an empty text, not an error.
    default: return {};
    }
}

void TFotos::SetFieldsProperties(data::DataSet &CDS) const
{
    AplicaRegrasProprias(Regras, CDS);
}

void TFotos::SetProviderFlags(data::DataSet &sqlDS) const
{
    AplicaFlags(sqlDS, {"NMATRICULA"}, {});
}
