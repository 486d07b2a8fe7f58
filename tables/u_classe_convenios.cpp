/*
 * Builds the queries that read insurers with the codes, descriptions and values they refer to, and
 * the rules for showing and checking the insurer's own columns. Get_SQL either filters the wide
 * joined query Base or returns a narrow three-column query without joins. The macro at the end
 * ties the rules, the key and the list of joined columns to the class, so an alias changed in Base
 * has to be changed in that list too.
 */
#include "tables/u_classe_convenios.h"

namespace {
// The joins are LEFT joins so that an insurer with no table or coefficient in one of the roles is
// still returned, with nulls in those columns. TABELAS is joined five times and COEFICIENTES six
// times, once per role, which is why every result needs its own alias. For medicines and materials
// the specific TISS code wins and the general one is the fallback: with CD_TISS_TABELA_MED null
// and CD_TISS_TABELA 20 the result is 20, while a specific 19 gives 19.
const QString Base =
    QStringLiteral("SELECT C.*, TP.CD_TISS_TABELA AS CD_TISS_TABELA_PROF, TH.CD_TISS_TABELA AS "
                   "CD_TISS_TABELA_HOSP, TS.CD_TISS_TABELA AS CD_TISS_TABELA_SADT, "
                   "COALESCE(TM.CD_TISS_TABELA_MED, TM.CD_TISS_TABELA) AS CD_TISS_TABELA_MEDI, "
                   "COALESCE(TT.CD_TISS_TABELA_MAT, TT.CD_TISS_TABELA) AS CD_TISS_TABELA_MATE, CH.DE_COE AS "
                   "DE_COE_H, CH.VALOR_COE AS VALOR_COE_H, CF.DE_COE AS DE_COE_F, CF.VALOR_COE AS "
                   "VALOR_COE_F, CP.DE_COE AS DE_COE_P, CP.VALOR_COE AS VALOR_COE_P, CS.DE_COE AS DE_COE_S, "
                   "CS.VALOR_COE AS VALOR_COE_S, CX.DE_COE AS DE_COE_X, CX.VALOR_COE AS VALOR_COE_X, "
                   "CU.DE_COE AS DE_COE_UCO, CU.VALOR_COE AS VALOR_COE_UCO FROM CONVENIOS C LEFT JOIN "
                   "COEFICIENTES CH ON CH.CD_COE = C.CD_COE_HOSP LEFT JOIN COEFICIENTES CF ON CF.CD_COE = "
                   "C.CD_COE_FILME LEFT JOIN COEFICIENTES CP ON CP.CD_COE = C.CD_COE_PROF LEFT JOIN "
                   "COEFICIENTES CS ON CS.CD_COE = C.CD_COE_SADT LEFT JOIN COEFICIENTES CX ON CX.CD_COE = "
                   "C.CD_COE_RAIOX LEFT JOIN COEFICIENTES CU ON CU.CD_COE = C.CD_COE_UCO LEFT JOIN TABELAS "
                   "TP ON TP.CD_TABELA = C.CD_TAB_PROF LEFT JOIN TABELAS TH ON TH.CD_TABELA = C.CD_TAB_HOSP "
                   "LEFT JOIN TABELAS TS ON TS.CD_TABELA = C.CD_TAB_SADT LEFT JOIN TABELAS TM ON "
                   "TM.CD_TABELA = C.CD_TAB_MED LEFT JOIN TABELAS TT ON TT.CD_TABELA = C.CD_TAB_MAT ");

// Only CD_CONVENIO is required. The two empty strings before a size merely hold the places of
// arguments not used here, and a rule that ends at the required flag leaves the size at Padrao's
// default. The CNPJ size of 18 counts the punctuation: 14 digits plus 4 separators.
const TRegrasCampo Regras = {
    TRegraCampo::Padrao("CD_CONVENIO", "Código", QString(), true),
    TRegraCampo::Padrao("NOME", "Nome", QString(), false, QString(), QString(), 30),
    TRegraCampo::Padrao("ABRV_CONVENIO", "Abreviação", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_TAB_PROF", "Tab.Profissional", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_TAB_HOSP", "Tab.Hospital", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_TAB_SADT", "Tab.SADT", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_TAB_MED", "Tab.Medicamento", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_TAB_MAT", "Tab.Material", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("CD_COE_PROF", "Coef. Prof.", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("CD_COE_HOSP", "Coef. Hospital", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("CD_COE_SADT", "Coef. SADT", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("CD_COE_FILME", "Coef. Filme", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("CD_COE_UCO", "Coef. U.C.O.", QString(), false, QString(), QString(), 5),
    TRegraCampo::Padrao("TIPO_VALOR_MED", "Tipo Valor Medicamento", QString(), false),
    TRegraCampo::Padrao("TIPO_VALOR_MAT", "Tipo Valor Material", QString(), false),
    TRegraCampo::Padrao("TIPO_VALOR_OPM", "Tipo Valor OPM", QString(), false),
    TRegraCampo::Padrao("PERC_MED", "% Acre./Desc. Medicamento", QString(), false),
    TRegraCampo::Padrao("PERC_MAT", "% Acre./Desc. Material", QString(), false),
    TRegraCampo::Padrao("PERC_OPM", "% Acre./Desc. OPM", QString(), false),
    TRegraCampo::Padrao("REGISTRO_ANS", "Registro ANS", QString(), false, QString(), QString(), 6),
    TRegraCampo::Padrao("CNPJ", "CNPJ", MascaraCnpj, false, QString(), QString(), 18),
    TRegraCampo::Padrao("TIPO_CIH", "Tipo CIH", QString(), false, QString(), QString(), 2),
    TRegraCampo::Padrao("CD_HOSP_CONVENIO", "Cód.Hospital", QString(), false, QString(), QString(), 15),
    TRegraCampo::Padrao("CD_CONVENIO_TISS", "Cód.Convênio p/ TISS", QString(), false, QString(), QString(), 10),
    TRegraCampo::Padrao("FLG_EXIGE_PLANO_PAC", "Exige Plano Cadastro Paciente", QString(), false, QString(), QString(),
                        1),
    TRegraCampo::Padrao("FLG_EXIGE_CARTEIRA_PAC", "Exige nº Carteira Cadastro Paciente", QString(), false, QString(),
                        QString(), 1),
    TRegraCampo::Padrao("FLG_EXIGE_VALIDADE_PAC", "Exige Validade Cadastro Paciente", QString(), false, QString(),
                        QString(), 1),
    TRegraCampo::Padrao("FLG_EXIGE_ADM_PAC", "Exige Admissão Cadastro Paciente", QString(), false, QString(), QString(),
                        1)};

const QStringList Chaves = {"CD_CONVENIO"};
// Aliases that Base takes from the joined tables rather than from CONVENIOS: five TISS codes and
// six pairs of coefficient description and value, 17 in all. They must be spelled as in Base, and
// a new joined column belongs in both places.
const QStringList Juntadas = {"CD_TISS_TABELA_PROF", "CD_TISS_TABELA_HOSP",
                              "CD_TISS_TABELA_SADT", "CD_TISS_TABELA_MEDI",
                              "CD_TISS_TABELA_MATE", "DE_COE_H",
                              "VALOR_COE_H",         "DE_COE_F",
                              "VALOR_COE_F",         "DE_COE_P",
                              "VALOR_COE_P",         "DE_COE_S",
                              "VALOR_COE_S",         "DE_COE_X",
                              "VALOR_COE_X",         "DE_COE_UCO",
                              "VALOR_COE_UCO"};
} // namespace

QString TConvenios::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 0: return Base;
    // A null key matches no insurer, so this gives the full set of columns, joined ones included,
    // without rows.
    case 1: return Base + " WHERE C.CD_CONVENIO IS NULL";
    case 2: return Base + " WHERE C.CD_CONVENIO = :CD_CONVENIO";
    // No wildcard is added here, so the caller puts it in the bound value: SAUDE% finds names that
    // begin with SAUDE, and SAUDE alone finds no longer name.
    case 3: return Base + " WHERE C.NOME LIKE :NOME ";
    // Kinds 8 and 9 read CONVENIOS without joins. Their rows carry the code, name and abbreviation
    // only, so code that needs a coefficient or a TISS code must use a kind built on Base.
    case 8:
        return QStringLiteral(
            "SELECT CD_CONVENIO, NOME, ABRV_CONVENIO FROM CONVENIOS  WHERE CD_CONVENIO = :CD_CONVENIO");
    case 9: return QStringLiteral("SELECT CD_CONVENIO, NOME, ABRV_CONVENIO FROM CONVENIOS ");
    // Kinds 4 to 7 have no query in this class and end here, as does any other unlisted number;
    // the caller gets a null QString.
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TConvenios, Regras, Chaves, Juntadas)
