/*
 * Builds the donor queries from one base text and passes the field rules, key and joined columns
 * to the shared class macro. Get_SQL only adds a WHERE clause to Base, so all its filters see the
 * same columns and the aliases D, M and B.
 */
#include "tables/u_classe_bs_doador.h"

namespace {
// Left joins keep a donor with no matching municipality or neighbourhood, leaving those columns
// null.
const QString Base = QStringLiteral("SELECT D.*, M.MUNICIPIO, M.UF, B.DESCRICAO AS BAIRRO FROM BS_DOADOR D "
                                    "LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = D.CD_MUNICIPIO "
                                    "LEFT JOIN REGIAO B ON B.CD_BAIRRO = D.CD_BAIRRO ");

const TRegrasCampo Regras = {
    TRegraCampo::Simples("CD_DOADOR", true),
    TRegraCampo::Simples("NMATRICULA", false),
    TRegraCampo::Simples("NCARTAO", false, 15),
    TRegraCampo::Simples("DATANASCIMENTO", false, -1, MascaraData),
    TRegraCampo::Simples("DATAMATRICULA", false, -1, MascaraData),
    TRegraCampo::Simples("NOME", false, 70),
    TRegraCampo::Simples("SEXO", false, 1),
    TRegraCampo::Simples("CD_LOGRADOURO", false),
    TRegraCampo::Simples("ENDERECO", false, 50),
    TRegraCampo::Simples("NUMERO", false, 7),
    TRegraCampo::Simples("CD_BAIRRO", false, 5),
    TRegraCampo::Simples("CEP", false, 10, QStringLiteral("99999\\-999;1;_")),
    TRegraCampo::Simples("FONE", false, 14, QStringLiteral("!\\(99\\)9999-9999;1;_")),
    TRegraCampo::Simples("CELULAR", false, 14, QStringLiteral("!\\(99\\)99999-9999;1;_")),
    TRegraCampo::Simples("CONTATO", false, 14, QStringLiteral("!\\(99\\)99999-9999;1;_")),
    TRegraCampo::Simples("CD_MUNICIPIO", false, 7),
    TRegraCampo::Simples("CPF", false, 14, QStringLiteral("!999.999.999-99;1;_")),
    TRegraCampo::Simples("RG", false, 15),
    TRegraCampo::Simples("STATUS", false),
    TRegraCampo::Simples("FLG_DOADOR_ANTES_CADASTRO", false, 1),
    TRegraCampo::Simples("EMAIL", false, 50),
};
const QStringList Chaves = {"CD_DOADOR"};
// These are the names seen in the result, so B.DESCRICAO is listed under its alias BAIRRO.
const QStringList Juntadas = {"MUNICIPIO", "UF", "BAIRRO"};
} // namespace

QString TBs_doador::Get_SQL(int TipoSQL) const
{
    // 0 and 9 give the same unfiltered text, 2 needs :CD_DOADOR bound, and an unlisted number
    // yields an empty string, not an error.
    switch (TipoSQL) {
    case 0:
    case 9: return Base;
    case 1: return Base + " WHERE D.CD_DOADOR IS NULL ";
    case 2: return Base + " WHERE D.CD_DOADOR = :CD_DOADOR ";
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TBs_doador, Regras, Chaves, Juntadas)
