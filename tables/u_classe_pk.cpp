#include "tables/u_classe_pk.h"

namespace {
const QString Base = QStringLiteral("SELECT * FROM PK");

const TRegrasCampo& Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("TABELA", "TABELA", "", true, "", "", 30),
        TRegraCampo::Padrao("ID", "ID", "", false),
    };
    return regras;
}
} // namespace

QString TPk::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE TABELA IS NULL";
    case 2: return Base + " WHERE TABELA = :TABELA";
    case 3: return QStringLiteral("SELECT ID FROM PK WHERE TABELA = :TABELA");
    default: return {};
    }
}

void TPk::SetFieldsProperties(data::DataSet& CDS) const { AplicaRegrasPadrao(CDS); }

void TPk::SetFieldProperty(data::DataSet& CDS, const QString& strFieldName,
                           const QString& strLookupField) const
{
    AplicaRegra(Regras(), CDS, strFieldName, strLookupField);
}

void TPk::SetProviderFlags(data::DataSet& sqlDS) const { AplicaFlags(sqlDS, {"TABELA"}, {}); }
