/*
 * Reads and writes back attachment rows, with every query kind built on one unjoined SELECT and
 * the column rules applied from a private list.
 */
#include "tables/u_classe_anexos.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM ANEXOS");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("ID_ANEXO", "ID_ANEXO", {}, true),
    TRegraCampo::Padrao("ANEXO", "ANEXO", {}, false),
    TRegraCampo::Padrao("AJUSTAR", "AJUSTAR", {}, false),
    TRegraCampo::Padrao("CENTRALIZAR", "CENTRALIZAR", {}, false),
};
} // namespace

QString TAnexos::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE ID_ANEXO IS NULL";
    case 2: return Base + " WHERE ID_ANEXO = :ID_ANEXO";
    case 3: return Base + " WHERE ID_ANEXO IN (:ANEXOS)";
    default: return {};
    }
}

void TAnexos::SetFieldsProperties(data::DataSet &CDS) const
{
    AplicaRegrasProprias(Regras, CDS);
}

// The joined list is empty because Base reads one table; ID_ANEXO alone locates the row.
void TAnexos::SetProviderFlags(data::DataSet &sqlDS) const
{
    AplicaFlags(sqlDS, {"ID_ANEXO"}, {});
}
