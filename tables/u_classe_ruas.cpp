/*
 * Builds the street queries from one joined base text and passes the rules, key and joined columns
 * to the class macro. Kinds without a case, 3 among them, give an empty text.
 */
#include "tables/u_classe_ruas.h"

namespace {
// The LEFT JOINs keep a street whose type, neighbourhood or municipality is not found, with nulls
// in those columns. MUNICIPIO and UF follow the street's own CD_MUNICIPIO, not that of its
// neighbourhood.
const QString Base =
    QStringLiteral("SELECT R.*, T.TIPO, B.DESCRICAO AS BAIRRO, M.MUNICIPIO, M.UF FROM RUAS R LEFT JOIN "
                   "TIPOLOGR T ON T.CD_TIPOLOGR = R.CD_TIPOLOGR LEFT JOIN REGIAO B ON B.CD_BAIRRO = "
                   "R.CD_BAIRRO LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = R.CD_MUNICIPIO ");

const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_LOGRADOURO", "CD_LOGRADOURO", QString(), true),
    TRegraCampo::Padrao("CD_TIPOLOGR", "CD_TIPOLOGR", QString(), true),
    TRegraCampo::Padrao("NOME", "NOME", QString(), false, QString(), QString(), 50),
    TRegraCampo::Padrao("CD_BAIRRO", "CD_BAIRRO", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("CEP", "CEP", MascaraCep, false, QString(), QString(), 10),
    TRegraCampo::Padrao("NR_INI", "NR_INI", QString(), false),
    TRegraCampo::Padrao("NR_FIM", "NR_FIM", QString(), false),
    TRegraCampo::Padrao("CD_MUNICIPIO", "CD_MUNICIPIO", QString(), false, QString(), QString(), 7)};
const QStringList Chaves = {"CD_LOGRADOURO"};
const QStringList Juntadas = {"TIPO", "BAIRRO", "MUNICIPIO", "UF"};
} // namespace

QString TRuas::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE R.CD_LOGRADOURO IS NULL";
    case 2: return Base + " WHERE R.CD_LOGRADOURO = :CD_LOGRADOURO";
    // LIKE adds no wildcards, so the caller puts any % into :NOME.
    case 4: return Base + " WHERE R.NOME LIKE :NOME";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TRuas, Regras, Chaves, Juntadas)
