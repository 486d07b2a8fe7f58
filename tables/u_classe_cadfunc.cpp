/*
 * Builds the staff queries and spells out the field set-up in place of the shared rules macro,
 * because two result columns follow another class's rules. SetFieldsProperties walks the dataset's
 * field definitions and sends each name either to TCadmun or to this class's own SetFieldProperty.
 * The same column list tells SetProviderFlags which columns are joined.
 */
#include "tables/u_classe_cadfunc.h"

#include "platform/data/dataset.h"
#include "tables/u_classe_cadmun.h"

namespace {
const QString Base =
    QStringLiteral("SELECT F.*, M.MUNICIPIO, M.UF FROM CADFUNC F LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = "
                   "F.CD_MUNICIPIO ");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_FUNC", "Código", {}, true),
    TRegraCampo::Padrao("NOME", "Nome", {}, false, {}, {}, 60),
    TRegraCampo::Padrao("RG", "RG", {}, false, {}, {}, 12),
    TRegraCampo::Padrao("SEXO", "Sexo", {}, false, {}, {}, 1),
    TRegraCampo::Padrao("DATANASCIMENTO", "Data nascimento", MascaraData, false),
    TRegraCampo::Padrao("CARGO", "Cargo", {}, false, {}, {}, 40),
    TRegraCampo::Padrao("REGTRAB", "Registro de trabalho", {}, false, {}, {}, 20),
    TRegraCampo::Padrao("ENDERECO", "Endereço", {}, false, {}, {}, 30),
    TRegraCampo::Padrao("NUMERO", "Número", {}, false, {}, {}, 8),
    TRegraCampo::Padrao("BAIRRO", "Bairro", {}, false, {}, {}, 40),
    TRegraCampo::Padrao("CEP", "CEP", MascaraCep, false, {}, {}, 10),
    TRegraCampo::Padrao("CD_MUNICIPIO", "Código município", {}, false, {}, {}, 7),
    TRegraCampo::Padrao("FONE", "Telefone", {}, false, {}, {}, 14),
};

// The joined municipality columns take the municipality class's rules.
const QStringList ColunasDoMunicipio = {"MUNICIPIO", "UF"};
} // namespace

QString TCadfunc::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    // Gives no rows as long as no staff member is numbered 0.
    case 1: return Base + " WHERE CD_FUNC = 0";
    case 2: return Base + " WHERE CD_FUNC = :CD_FUNC";
    case 3: return Base + " WHERE NOME LIKE :NOME";
    default: return {};
    }
}

void TCadfunc::SetFieldsProperties(data::DataSet &CDS) const
{
    // Works from the definitions already in the dataset; with none, nothing is set.
    for (const QString &nome : CDS.fieldDefs().names()) {
        // The list lookup is case-sensitive, so names are upper-cased first: "Uf" becomes "UF" and
        // goes to TCadmun. CEP has a rule in both classes but is not in the list, so it keeps the
        // staff rule.
        const QString chave = nome.toUpper();
        if (ColunasDoMunicipio.contains(chave))
            TCadmun::Class().SetFieldProperty(CDS, chave, chave);
        else
            SetFieldProperty(CDS, chave, chave);
    }
}

void TCadfunc::SetFieldProperty(data::DataSet &CDS, const QString &strFieldName, const QString &strLookupField) const
{
    AplicaRegra(Regras, CDS, strFieldName, strLookupField);
}

void TCadfunc::SetProviderFlags(data::DataSet &sqlDS) const
{
    AplicaFlags(sqlDS, {"CD_FUNC"}, ColunasDoMunicipio);
}
