#include "tables/u_classe_arquivos_android.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM ARQUIVOS_ANDROID");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE ID IS NULL";
    case 2: return B + " WHERE ID = :ID";
    default: return {};
    }
}

const TRegrasCampo& Regras()
{
    static const TRegrasCampo regras = {
        TRegraCampo::Padrao("ID", "ID", {}, true),
        TRegraCampo::Padrao("BANCO_VAZIO", "BANCO_VAZIO", {}, false),
        TRegraCampo::Padrao("BANCO_PRONTO", "BANCO_PRONTO", {}, false),
    };
    return regras;
}

} // namespace

QString TArquivos_android::Get_SQL(int TipoSQL) const { return Texto(TipoSQL); }

void TArquivos_android::SetFieldsProperties(data::DataSet& CDS) const { AplicaRegrasPadrao(CDS); }

void TArquivos_android::SetFieldProperty(data::DataSet& CDS, const QString& strFieldName,
                                         const QString& strLookupField) const
{
    AplicaRegra(Regras(), CDS, strFieldName, strLookupField);
}

void TArquivos_android::SetProviderFlags(data::DataSet& sqlDS) const { AplicaFlags(sqlDS, {"ID"}, {}); }
