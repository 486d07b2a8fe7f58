/*
 * Assembles the patient queries from shared join fragments, select lists and filters, and hands
 * the field rules, key and joined columns to the shared class macro. Get_SQL picks a kind; the
 * text builders then chain the fragments after "FROM CADSOCIAL P" and add the filter. Select lists
 * refer to the aliases of the fragments, so a fragment and the lists that use it must change
 * together. The two search lists are written out whole and name the patient C instead of P.
 */
#include "tables/u_classe_cadsocial.h"

namespace {
// The joins of the patient texts, each preceded by a blank; the patient is P.
namespace Junta {
// Residence municipality. The alias M is also read by the select lists, so it cannot be renamed
// here alone.
const QString M = QStringLiteral(" LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = P.CD_MUNICIPIO");
const QString NT = QStringLiteral(" LEFT JOIN CADMUN NT ON NT.CD_MUNICIPIO = P.MUNNASCTO");
const QString C = QStringLiteral(" LEFT JOIN CONVENIOS C ON C.CD_CONVENIO = P.CD_CONVENIO");
// Both columns are compared because CD_PLANO alone would also match a plan with the same code
// under another CD_CONVENIO, repeating the patient.
const QString PL =
    QStringLiteral(" LEFT JOIN PLANOS PL ON PL.CD_CONVENIO = P.CD_CONVENIO AND PL.CD_PLANO = P.CD_PLANO");
const QString N = QStringLiteral(" LEFT JOIN NACIONALIDADE N ON N.CD_NACIONALIDADE = P.CD_NACIONALIDADE");
const QString R = QStringLiteral(" LEFT JOIN RACA R ON R.CD_RACA = P.CD_RACA");
const QString ET = QStringLiteral(" LEFT JOIN ETNIAS_INDIGENAS ET ON ET.CD_ETNIA = P.CD_ETNIA");
const QString B = QStringLiteral(" LEFT JOIN REGIAO B ON B.CD_BAIRRO = P.CD_BAIRRO");
const QString T = QStringLiteral(" LEFT JOIN TIPOIDENTIDADE T ON T.CD_TIPOIDENT = P.CD_TIPOIDENT");
const QString TE = QStringLiteral(" LEFT JOIN TIPOESCOLARIDADE TE ON TE.CD_TIPOESC = P.ESCOLARIDADE");
const QString U = QStringLiteral(" LEFT JOIN USUARIOS U ON U.CODIGO = P.USUARIO_ALTEROU");
const QString US = QStringLiteral(" LEFT JOIN CADUNI US ON US.CD_UNIDADE = P.CD_UNIDADE_ORIGEM");
const QString CT = QStringLiteral(" LEFT JOIN COMUNIDADE_TRAD CT ON CT.CD_COMUNIT = P.ESUS_CD_COMUNIT");
const QString CP = QStringLiteral(" LEFT JOIN TU_CBO CP ON CP.CD_CBO = P.CD_CBO_PROFISSAO");
// The patient's chart at the unit of the named parameter.
QString CC(const QString &parametro)
{
    // The name is passed without its colon: CC("CD_UNIDADE") ends in ":CD_UNIDADE", which must
    // then be bound. The unit test belongs in the join, so a patient with no chart at that unit is
    // kept and only the chart columns are null.
    return " LEFT JOIN CADSOCIAL_CADUNI CC ON CC.NMATRICULA = P.NMATRICULA AND CC.CD_UNIDADE = :" + parametro;
}
const QString L = QStringLiteral(" LEFT JOIN RUAS L ON L.CD_LOGRADOURO = P.CD_LOGRADOURO");
// Reads L.CD_TIPOLOGR, so L has to come before TL in the chain.
const QString TL = QStringLiteral(" LEFT JOIN TIPOLOGR TL ON TL.CD_TIPOLOGR = L.CD_TIPOLOGR");
// The head of the patient's household.
const QString F =
    QStringLiteral(" LEFT JOIN CADSOCIAL F ON F.NMATRICULA = (SELECT FIRST 1 NMATRICULA FROM CADSOCIAL WHERE "
                   "SEGMENTO = P.SEGMENTO AND AREA = P.AREA AND MICROAREA = P.MICROAREA AND FAMILIA = P.FAMILIA "
                   "AND ESUS_RESP_FAMILIA = 'S')");
// MR and BR describe the address of the household head, so both must follow F. If any of the
// patient's four sector codes is null, F finds nobody and these columns are null as well.
const QString MR = QStringLiteral(" LEFT JOIN CADMUN MR ON MR.CD_MUNICIPIO = F.CD_MUNICIPIO");
const QString BR = QStringLiteral(" LEFT JOIN REGIAO BR ON BR.CD_BAIRRO = F.CD_BAIRRO");
// A household is found by all four codes together. A null in any of them matches nothing, leaving
// the patient in the result with empty household columns.
const QString D =
    QStringLiteral(" LEFT JOIN DOMICILIO D ON D.SEGMENTO = P.SEGMENTO AND D.AREA = P.AREA AND D.MICROAREA = "
                   "P.MICROAREA AND D.FAMILIA = P.FAMILIA");
} // namespace Junta

// The first unit that serves the patient's sector.
const QString UnidadePsf =
    QStringLiteral("(SELECT FIRST 1 B.NOMEFANTASIA FROM CADUNI_PSF A LEFT JOIN CADUNI B ON B.CD_UNIDADE = "
                   "A.CD_UNIDADE WHERE A.SEGMENTO = P.SEGMENTO AND A.AREA = P.AREA) AS UNIDADE_PSF");

// The base text: every patient column with the descriptions it points to.
QString TextoB()
{
    using namespace Junta;
    // The closing blank lets a filter follow with or without a blank of its own. NOME_UNIFICOU has
    // no source here: the cast only gives the result a typed, null column of that name. Alias B
    // inside UnidadePsf is the unit table of that subselect and does not clash with the
    // neighbourhood B outside it.
    return "SELECT P.*, M.MUNICIPIO, M.UF, C.NOME AS CONVENIO, C.CD_TAB_PROF AS CD_TABELA, "
           "C.FLG_EXIGE_PLANO_PAC, C.FLG_EXIGE_CARTEIRA_PAC, C.FLG_EXIGE_VALIDADE_PAC, "
           "C.FLG_EXIGE_ADM_PAC, N.DESCRICAO AS NACIONALIDADE, N.PAIS, R.RACA, "
           "B.DESCRICAO AS BAIRRO, NT.MUNICIPIO AS NATURALIDADE, NT.UF AS NATURALIDADE_UF, "
           "CP.DE_CBO, CT.DE_COMUNIT, PL.DE_PLANO, T.TIPO AS ORGAORG, TE.DE_TIPOESC, "
           "U.NOME AS USUARIO, US.NOMEFANTASIA, ET.DE_ETNIA, "
           "CAST(NULL AS VARCHAR(100)) AS NOME_UNIFICOU, " +
        UnidadePsf + " FROM CADSOCIAL P" + M + NT + C + PL + N + R + ET + B + T + TE + U + US + CT + CP + " ";
}

// The search list of the patient search dialog.
const QString S9 =
    QStringLiteral("SELECT C.NMATRICULA, C.NOME, C.SEGMENTO, C.AREA, C.MICROAREA, C.FAMILIA, C.GESTANTE, "
                   "C.DATANASCIMENTO, C.RG, C.MAE, C.PAI, C.USOMUN, M.MUNICIPIO, M.UF, C.NCARTAO, C.SEXO, "
                   "C.OBITO, CD_LOGRADOURO, C.FLG_FLUTUANTE, C.FLG_REVISAO, C.FONE, C.FONE2, "
                   "CC.USOMUN AS PRONTUARIO_FISICO, C.ENDERECO, C.NUMERO, C.CD_UNIDADE_ORIGEM, U.NOMEFANTASIA, "
                   "C.CD_BAIRRO, C.CD_MUNICIPIO, C.CEP, C.CPF, C.CELULAR, C.ESUS_APELIDO, C.EMAIL, "
                   "B.DESCRICAO AS BAIRRO, C.ESUS_SITUACAO, C.COMPLEMENTO, "
                   "TRUNC(((CURRENT_DATE - CAST(C.DATANASCIMENTO AS DATE))/365.25),0) AS IDADE "
                   "FROM CADSOCIAL C LEFT JOIN CADSOCIAL_CADUNI CC ON CC.NMATRICULA = C.NMATRICULA AND "
                   "CC.CD_UNIDADE = :CD_UNIDADE_CADASTRO LEFT JOIN CADUNI U ON U.CD_UNIDADE = C.CD_UNIDADE_ORIGEM "
                   "LEFT JOIN REGIAO B ON B.CD_BAIRRO = C.CD_BAIRRO LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = "
                   "C.CD_MUNICIPIO ");

// The chart search list: only patients with a chart at the unit.
const QString S19 =
    QStringLiteral("SELECT C.NMATRICULA, C.NOME, C.AREA, C.MICROAREA, C.FAMILIA, C.GESTANTE, C.DATANASCIMENTO, "
                   "C.RG, C.MAE, C.PAI, C.USOMUN, M.MUNICIPIO, M.UF, C.NCARTAO, C.SEXO, C.OBITO, "
                   "C.FLG_FLUTUANTE, C.FLG_REVISAO, C.FONE, CC.USOMUN AS PRONTUARIO_FISICO, C.ENDERECO, "
                   "C.NUMERO FROM CADSOCIAL C INNER JOIN CADSOCIAL_CADUNI CC ON CC.NMATRICULA = C.NMATRICULA "
                   "AND CC.CD_UNIDADE = :CD_UNIDADE_CADASTRO LEFT JOIN CADMUN M ON M.CD_MUNICIPIO = "
                   "C.CD_MUNICIPIO ");

// Both ends are included, so giving the same number twice selects one patient. It starts without a
// blank, so the text before it must end with one.
const QString FaixaDeMatriculas =
    QStringLiteral("WHERE P.NMATRICULA >= :NMATRICULA1 AND P.NMATRICULA <= :NMATRICULA2 ORDER BY P.NMATRICULA ");

// Turns 'T' into 'S' and everything else into 'N'; a null flag also gives 'N', since comparing
// null with 'T' is not true. There is no comma at either end, so the texts that insert it supply
// their own.
const QString SimNao = QStringLiteral("CASE WHEN P.DIABETICO='T' THEN 'S' ELSE 'N' END AS SN_DIABETES, "
                                      "CASE WHEN P.INSULINA='T' THEN 'S' ELSE 'N' END AS SN_INSULINA, "
                                      "CASE WHEN P.HIPERTENSO='T' THEN 'S' ELSE 'N' END AS SN_HIPERTENSAO");

// The registration-form and identity-card rows, with the household head.
QString TextoP10()
{
    using namespace Junta;
    // The head F is another reading of CADSOCIAL, so its columns are renamed with RESP_; otherwise
    // F.NOME would collide with the NOME in P.*. Order matters in the chain: F precedes MR and BR,
    // and L precedes TL. The text needs :CD_UNIDADE, :NMATRICULA1 and :NMATRICULA2.
    return "SELECT F.NMATRICULA AS RESP_NMATRICULA, F.NOME AS RESP_NOME, F.CPF AS RESP_CPF, "
           "F.RG AS RESP_RG, F.ENDERECO AS RESP_ENDERECO, F.NUMERO AS RESP_NUMERO, "
           "F.CEP AS RESP_CEP, BR.DESCRICAO AS RESP_BAIRRO, MR.MUNICIPIO AS RESP_MUNICIPIO, "
           "F.CELULAR AS RESP_CELULAR, F.FONE AS RESP_FONE, F.FONE2 AS RESP_FONE2, "
           "F.NCARTAO AS RESP_NCARTAO, P.NMATRICULA AS POSICAO, P.*, M.MUNICIPIO, M.UF, "
           "C.NOME AS CONVENIO, C.CD_TAB_PROF AS CD_TABELA, N.DESCRICAO AS NACIONALIDADE, R.RACA, "
           "B.DESCRICAO AS BAIRRO, NT.MUNICIPIO AS NATURALIDADE, NT.UF AS NATURALIDADE_UF, "
           "PL.DE_PLANO, T.TIPO AS ORGAORG, TE.DE_TIPOESC, U.NOME AS USUARIO, "
           "CC.USOMUN AS PRONTUARIO_FISICO, C.FLG_EXIGE_PLANO_PAC, C.FLG_EXIGE_CARTEIRA_PAC, "
           "C.FLG_EXIGE_VALIDADE_PAC, C.FLG_EXIGE_ADM_PAC, ET.DE_ETNIA, "
           "TL.TIPO AS TIPO_LOGRADOURO, "
           "CAST((CURRENT_DATE - CAST(P.DATANASCIMENTO AS DATE))/365.25 AS INTEGER) AS IDADE, " +
        SimNao + " FROM CADSOCIAL P" + F + M + NT + MR + L + TL + C + PL + N + R + ET + B + BR + T + U + TE +
        CC("CD_UNIDADE") + " " + FaixaDeMatriculas;
}

// The descriptions of the label rows (without the chart and the number as text).
const QString DescricoesP14 =
    QStringLiteral("M.MUNICIPIO, M.UF, C.NOME AS CONVENIO, C.CD_TAB_PROF AS CD_TABELA, "
                   "N.DESCRICAO AS NACIONALIDADE, R.RACA, B.DESCRICAO AS BAIRRO, NT.MUNICIPIO AS NATURALIDADE, "
                   "NT.UF AS NATURALIDADE_UF, PL.DE_PLANO, T.TIPO AS ORGAORG, U.NOME AS USUARIO");

QString JuntasP14()
{
    using namespace Junta;
    // Serves both TextoP14 and Texto20 and supplies every alias that DescricoesP14 reads. ET is
    // included for the DE_ETNIA that both callers select themselves, so it cannot be dropped just
    // because DescricoesP14 does not use it.
    return M + NT + C + PL + N + R + ET + B + T + U;
}

// The label rows, open after the chart join.
QString TextoP14()
{
    // Carries no WHERE: kind 14 adds the number range, while kind 18 returns it as it stands,
    // covering every patient unless a filter follows. The closing blank makes either use possible.
    // PRONTUARIO repeats the number as text, so 123 becomes '123'.
    return "SELECT P.*, " + DescricoesP14 +
        ", CC.USOMUN AS PRONTUARIO_FISICO, C.FLG_EXIGE_PLANO_PAC, C.FLG_EXIGE_CARTEIRA_PAC, "
        "C.FLG_EXIGE_VALIDADE_PAC, C.FLG_EXIGE_ADM_PAC, ET.DE_ETNIA, "
        "CAST(P.NMATRICULA AS VARCHAR(20)) AS PRONTUARIO FROM CADSOCIAL P" +
        JuntasP14() + Junta::CC("CD_UNIDADE") + " ";
}

// The patient with its household and the household's decoded descriptions.
QString Texto15()
{
    using namespace Junta;
    // The two CASE expressions treat unlisted values differently. TP_LOCALIZACAO 84 gives 'Rural'
    // and anything else 'Urbana', which includes the null of a patient without a household.
    // ST_MORADIA has no ELSE: 75 gives 'Próprio', but an unlisted or null code gives null. D must
    // be joined for both and for D.*, and L must precede TL.
    return "SELECT P.*, D.*, M.MUNICIPIO, M.UF, N.DESCRICAO AS NACIONALIDADE, "
           "TL.TIPO AS DE_TIPO_LOGR, R.RACA, B.DESCRICAO AS BAIRRO, NT.MUNICIPIO AS NATURALIDADE, "
           "NT.UF AS NATURALIDADE_UF, "
           "CASE WHEN D.TP_LOCALIZACAO = 84 THEN 'Rural' ELSE 'Urbana' END AS DE_LOC_DOMICILIO, "
           "CASE D.ST_MORADIA WHEN 75 THEN 'Próprio' WHEN 76 THEN 'Financiado' "
           "WHEN 77 THEN 'Alugado' WHEN 78 THEN 'Arrendado' WHEN 79 THEN 'Cedido' "
           "WHEN 80 THEN 'Invasão' WHEN 81 THEN 'Situação de Rua' WHEN 82 THEN 'Outra' "
           "END AS DE_SIT_DOMICILIO, " +
        UnidadePsf + " FROM CADSOCIAL P" + D + M + NT + N + R + B + L + TL + " WHERE P.NMATRICULA = :NMATRICULA ";
}

// The registration row of one patient.
QString Texto17()
{
    using namespace Junta;
    // Names its patient columns one by one, so a new CADSOCIAL column does not appear until it is
    // added here. ESUS_APELIDO is returned as NOME_SOCIAL. The chart's unit is bound as
    // :CD_UNIDADE_PRONTUARIO, not as the :CD_UNIDADE used by the label rows.
    return "SELECT P.NMATRICULA, P.NCARTAO, P.DATANASCIMENTO, P.NOME, P.CD_RACA, P.PAI, P.MAE, "
           "P.SCONJUGAL, P.CD_CONVENIO, P.PROFISSAO, P.USOMUN, P.SEGMENTO, P.AREA, P.MICROAREA, "
           "P.FAMILIA, P.ENDERECO, P.NUMERO, P.COMPLEMENTO, P.CD_BAIRRO, P.CEP, P.CD_MUNICIPIO, "
           "P.FONE, P.FONE2, P.CELULAR, P.CPF, P.RG, P.UFRG, P.DTEMRG, P.ESTADO_CIVIL, "
           "P.RELIGIAO, P.ESUS_APELIDO AS NOME_SOCIAL, P.ESUS_RESP_FAMILIA, M.MUNICIPIO, M.UF, "
           "C.NOME AS CONVENIO, C.CD_TAB_PROF AS CD_TABELA, N.DESCRICAO AS NACIONALIDADE, N.PAIS, "
           "R.RACA, B.DESCRICAO AS BAIRRO, NT.MUNICIPIO AS NATURALIDADE, "
           "NT.UF AS NATURALIDADE_UF, CP.DE_CBO, CT.DE_COMUNIT, PL.DE_PLANO, T.TIPO AS ORGAORG, "
           "TE.DE_TIPOESC, U.NOME AS USUARIO, US.NOMEFANTASIA, ET.DE_ETNIA, "
           "CC.USOMUN AS PRONTUARIO_FISICO FROM CADSOCIAL P" +
        M + NT + C + PL + N + R + ET + B + T + TE + U + US + CT + CP + CC("CD_UNIDADE_PRONTUARIO") +
        " WHERE P.NMATRICULA = :NMATRICULA ";
}

// The patient rows with their position and yes/no columns; one patient by number.
QString Texto20()
{
    // The first NMATRICULA has no alias. It depends on the chart join being absent: adding CC,
    // which has an NMATRICULA too, would make the name ambiguous.
    return "SELECT NMATRICULA AS POSICAO, P.*, " + SimNao + ", " + DescricoesP14 +
        ", C.FLG_EXIGE_PLANO_PAC, C.FLG_EXIGE_CARTEIRA_PAC, C.FLG_EXIGE_VALIDADE_PAC, "
        "C.FLG_EXIGE_ADM_PAC, ET.DE_ETNIA FROM CADSOCIAL P" +
        JuntasP14() + " WHERE P.NMATRICULA = :NMATRICULA ";
}

// The condition flags that the summaries and the conditions list report.
const QList<std::pair<QString, QString>> Condicoes = {
    {"GESTANTE", "GRAVIDEZ"},
    {"AUTISTA", "AUTISMO"},
    {"DOWN", "SINDROME DE DOWN"},
    {"HIPERTENSO", "HIPERTENSÃO"},
    {"DIABETICO", "DIABETES"},
    {"INSULINA", "INSULINODEPENDENTE"},
    {"DEF_FISICA", "DEFICIENTE FISICO"},
    {"DEF_VISUAL", "DEFICIENTE VISUAL"},
    {"DEF_AUDITIVA", "DEFICIENTE AUDITIVO"},
    {"DEF_MENTAL", "DEFICIENTE MENTAL"},
};

// A short summary of one patient; with the chart at :CD_UNIDADE, or with PSICOTROPICO.
QString Resumo(bool comProntuario)
{
    // Each name is written with its own trailing comma and blank, as in "P.GESTANTE, P.AUTISTA, ",
    // so the string fits between two fixed parts of the select list.
    QString flags;
    // Taking the columns from Condicoes keeps this summary in step with Texto27: a condition added
    // to the list reaches both.
    for (const auto &[coluna, problema] : Condicoes)
        flags += "P." + coluna + ", ";
    if (!comProntuario)
        flags += "P.PSICOTROPICO, ";
    // The chart column and its join depend on the same flag and must stay paired, or the text
    // would name an alias that is not joined. The || operator gives null when any part is null, so
    // SETOR is complete or null: '12', '03' and '0045' give '12-03-0045'. MUNICIPIO here is the
    // name and state in one column, unlike in the other texts.
    return "SELECT P.NMATRICULA, P.NOME, P.SEXO, P.DATANASCIMENTO, P.MAE, P.NCARTAO, P.CPF, P.RG, "
           "P.SEGMENTO, P.AREA, P.MICROAREA, P.FAMILIA, " +
        flags +
        "P.AREA||'-'||P.MICROAREA||'-'||P.FAMILIA AS SETOR, "
        "M.MUNICIPIO||'-'||M.UF AS MUNICIPIO, B.DESCRICAO AS BAIRRO" +
        (comProntuario ? ", CC.USOMUN AS PRONTUARIO_FISICO" : "") + " FROM CADSOCIAL P" + Junta::M + Junta::B +
        (comProntuario ? Junta::CC("CD_UNIDADE") : QString()) + " WHERE P.NMATRICULA = :NMATRICULA";
}

// One row per condition of the patient.
QString Texto27()
{
    // Makes one SELECT for each condition, returning its label only when the flag is 'T'. A
    // patient with GESTANTE and DIABETICO set gets the rows GRAVIDEZ and DIABETES; one with no
    // flag set gets an empty result.
    QStringList partes;
    // The label goes between quotes in the SQL, so an apostrophe in a Condicoes label would end
    // the literal early. The cast gives labels of different lengths one common type across the
    // branches.
    for (const auto &[coluna, problema] : Condicoes)
        partes << "SELECT CAST('" + problema +
                "' AS VARCHAR(100)) AS PROBLEMA FROM CADSOCIAL "
                "WHERE NMATRICULA = :NMATRICULA AND " +
                coluna + " = 'T'";
    // UNION merges equal rows, so two conditions sharing a label would show once. No order is
    // requested, so the rows need not follow Condicoes. :NMATRICULA occurs in every branch and
    // must have the same value in all of them.
    return partes.join(" UNION ");
}

// The lambda is called on the spot, so the list is filled once during start-up and the mask and
// helper stay local to it.
const TRegrasCampo Regras = [] {
    const QString fone = QStringLiteral("!\\(99\\)#9999-9999;1;_");
    // Puts the size ahead of the mask, the reverse of Padrao, so text fields need only name, label
    // and size; dates pass -1 to reach the mask.
    auto r = [](const QString &c, const QString &l, int tamanho = -1, const QString &m = {}) {
        return TRegraCampo::Padrao(c, l, m, false, {}, {}, tamanho);
    };
    // NMATRICULA bypasses r because r fixes the fourth argument at false. The entries are columns
    // of CADSOCIAL itself; joined names such as CONVENIO have none.
    return TRegrasCampo{
        TRegraCampo::Padrao("NMATRICULA", "Matrícula", {}, true),
        r("NCARTAO", "Nº CNS", 15),
        r("DATANASCIMENTO", "Data Nascimento", -1, MascaraData),
        r("DATAMATRICULA", "Data Cadastro", -1, MascaraData),
        r("NOME", "Nome", 70),
        r("SEXO", "Sexo", 1),
        r("CD_RACA", "Cód.Raça/Cor", 2),
        r("CD_ETNIA", "Cód.Etnia Indígena", 4),
        r("PAI", "Pai", 70),
        r("MAE", "Mãe", 70),
        r("SCONJUGAL", "Situação Conjugal", 80),
        r("CD_CONVENIO", "Cod.Convênio"),
        r("PROFISSAO", "Profissão", 50),
        r("CBO", "CBO", 5),
        r("ESCOLARIDADE", "Escolaridade", 2),
        r("FREQESCOLA", "Frequenta Escola", 1),
        r("MUNNASCTO", "Naturalidade", 7),
        r("OBITO", "Óbito", 1),
        r("DTOBITO", "Data óbito", -1, MascaraData),
        r("CERTOBITO", "Certidão de Óbito", 40),
        r("USOMUN", "Uso Municipal", 100),
        r("SEGMENTO", "Segmento", 2),
        r("AREA", "Área", 4),
        r("MICROAREA", "Microárea", 2),
        r("FAMILIA", "Família", 4),
        r("CD_LOGRADOURO", "Cód.Logradouro"),
        r("ENDERECO", "Endereço/Logradouro", 50),
        r("NUMERO", "Número", 7),
        r("COMPLEMENTO", "Complemento", 15),
        r("CD_BAIRRO", "Cód.Bairro", 5),
        r("CEP", "CEP", 10, MascaraCep),
        r("FONE", "Fone", 14, fone),
        r("FONE2", "Fone Comercial", 14, fone),
        r("CELULAR", "Fone", 14, fone),
        r("CD_MUNICIPIO", "Cód.Município", 7),
        r("PIS", "PIS", 11),
        r("CPF", "CPF", 14, QStringLiteral("!999.999.999-99;1;_")),
        r("CD_NACIONALIDADE", "Cód.Nacionalidade", 3),
        r("DTCHEGADABRASIL", "Data Chegada ao Brasil", -1, MascaraData),
        r("DTNATURALIZACAO", "Data Naturalização", -1, MascaraData),
        r("PORTNATURA", "Portaria Naturalização", 16),
        r("TIPOCERTIDAO", "Tipo Certidão", 1),
        r("NCERTIDAO", "Nº Certidão", 40),
        r("NOMECARTORIO", "Cartório", 20),
        r("LIVRO", "Livro", 8),
        r("FOLHA", "Folha", 4),
        r("TERMO", "Termo", 8),
        r("DTEMCERTIDAO", "Data Emissão Certidão", -1, MascaraData),
        r("DISTCERTNASCIMENTO", "Distrito Certidão", 30),
        r("COCERTNASCIMENTO", "Comarca Certidão", 30),
        r("RG", "RG", 15),
        r("CD_TIPOIDENT", "Cód.Tipo Identidade", 2),
        r("UFRG", "UF RG", 2),
        r("DTEMRG", "Data Emissão RG", -1, MascaraData),
        r("CARTTRABALHO", "Carteira de Trabalho", 7),
        r("SERIE", "Série", 5),
        r("UFCARTEIRA", "UF Carteira", 2),
        r("DTEMCARTEIRA", "Data Emissão Carteira", -1, MascaraData),
        r("TITULOELEITOR", "Título Eleitor", 13),
        r("ZONA", "Zona", 4),
        r("SECAO", "Seção", 4),
        r("BOLSAALIM", "Bolsa Alimentação", 1),
        r("PRODEA", "PRODEA", 1),
        r("LEITE", "Programa do Leite", 1),
        r("DIABETICO", "Diabético", 1),
        r("HIPERTENSO", "Hipertenso", 1),
        r("SMENTAL", "Saúde Mental", 1),
        r("EPILETICO", "Epilético", 1),
        r("FUMANTE", "Fumante", 1),
        r("ATIVO", "Paciente Ativo", 1),
        r("NUM_CONVENIO", "Nº Convênio", 20),
        r("INSULINA", "Diabético(Insulina)"),
        r("CARDIACO", "Cardíaco"),
        r("HEMODIALISE", "Hemodiálise"),
        r("HANSENIASE", "Hanseníase"),
        r("TUBERCULOSE", "Tuberculose"),
        r("CD_UNIDADE_ORIGEM", "Cód.Unidade Origem"),
        r("DT_ALTEROU", "Data Alteração cadastral", -1, MascaraData),
        r("LEITE_DT_INSCR", "Data Inscrição Prog.Leite", -1, MascaraData),
        r("LEITE_PESO", "Peso Prog.Leite"),
        r("LEITE_GRUPO", "Grupo Prog.Leite", 2),
        r("NR_ORDEM", "Nº Ordem Prog.Leite"),
        r("CD_UNIDADE_ALTEROU", "Cód.Unidade Alteração"),
        r("NMATRICULA_ANT", "Matrícula Anterior"),
        r("ESTADO_CIVIL", "Estado Civil", 20),
        r("RELIGIAO", "Religião", 30),
        r("EMPRESA", "Empresa", 50),
        r("EMPRESA_FONE", "Telefone Empresa", 20),
        r("CONJUGE", "Cônjuge", 40),
        r("SANGUE", "Tipo Sanguíneo", 3),
        r("CONV_CARTEIRA_VALIDADE", "Validade Carteira Convênio", 0, MascaraData),
        r("CONV_CARTEIRA", "Carteira Convênio", 20),
        r("CONV_CARTEIRA_ADM", "Admissão Convênio", 0, MascaraData),
        r("NOME_FONETICO", "Nome Fonético", 70),
        r("GESTANTE", "Gestante", 1),
        r("DTCHEGADA", "Chegada no Município", -1, MascaraData),
        r("DTMUDANCA", "Saída do Município", -1, MascaraData),
        r("SITUACAO_MERCADO", "Situação no Mercado de Trabalho", 40),
    };
}();

const QStringList Chaves = {"NMATRICULA"};
// Lists what TextoB adds to P.*, under the result names: NATURALIDADE, not NT.MUNICIPIO. It
// includes UNIDADE_PSF and NOME_UNIFICOU, which come from a subselect and a null cast. A column
// added to TextoB's joins needs an entry here as well.
const QStringList Juntadas = {"MUNICIPIO",
                              "UF",
                              "CONVENIO",
                              "CD_TABELA",
                              "DE_PLANO",
                              "NACIONALIDADE",
                              "PAIS",
                              "RACA",
                              "DE_ETNIA",
                              "BAIRRO",
                              "NATURALIDADE",
                              "NATURALIDADE_UF",
                              "ORGAORG",
                              "DE_TIPOESC",
                              "FLG_EXIGE_PLANO_PAC",
                              "FLG_EXIGE_CARTEIRA_PAC",
                              "FLG_EXIGE_VALIDADE_PAC",
                              "FLG_EXIGE_ADM_PAC",
                              "USUARIO",
                              "NOMEFANTASIA",
                              "UNIDADE_PSF",
                              "NOME_UNIFICOU",
                              "DE_CBO",
                              "DE_COMUNIT"};
} // namespace

QString TCadsocial::Get_SQL(int TipoSQL) const
{
    // Numbers past 2 have meanings of their own in this class; 9 is the search list, not a second
    // name for 0.
    switch (TipoSQL) {
    case 0: return TextoB();
    case 1: return TextoB() + " WHERE P.NMATRICULA IS NULL";
    case 2: return TextoB() + " WHERE P.NMATRICULA = :NMATRICULA";
    // Stops right after LIKE, so it cannot run until the caller supplies the pattern.
    case 3: return TextoB() + " WHERE P.NOME LIKE ";
    case 4: return TextoB() + " WHERE (P.FLG_FLUTUANTE = 'T') ";
    case 5:
        // Counts patients with at least one of the four sector codes filled; only those with all
        // four null are left out.
        return QStringLiteral("SELECT COUNT(NMATRICULA) FROM CADSOCIAL WHERE (NOT SEGMENTO IS NULL) OR (NOT AREA IS "
                              "NULL) OR (NOT MICROAREA IS NULL) OR (NOT FAMILIA IS NULL)");
    case 6: return TextoB() + "WHERE P.NOME_FONETICO = :NOME_FONETICO ";
    // All three tests must hold. The birth date is compared exactly, so a patient whose date is
    // null is not found.
    case 7:
        return TextoB() + "WHERE P.NOME_FONETICO LIKE :NOME_FONETICO " + "AND P.DATANASCIMENTO = :DATANASCIMENTO " +
            "AND P.MAE LIKE :MAE ";
    // Finds other patients holding the same NR_ORDEM; the <> test keeps the given patient out of
    // the answer.
    case 8: return TextoB() + "WHERE NMATRICULA <> :NMATRICULA " + "AND NR_ORDEM = :NR_ORDEM ";
    // S9 names the patient C, so a filter added to it must use C, not P. It needs
    // :CD_UNIDADE_CADASTRO, and its left join keeps patients without a chart there. IDADE drops
    // the fraction: 10,000 days divided by 365.25 is about 27.4, giving 27.
    case 9: return S9;
    case 10: return TextoP10();
    case 11: return TextoB() + "WHERE P.NCARTAO = :NCARTAO ";
    case 12: return TextoB() + "WHERE P.CPF= :CPF ";
    // Like kind 3, this is left open after LIKE for the caller to complete.
    case 13: return TextoB() + "WHERE P.NOME_FONETICO LIKE ";
    case 14: return TextoP14() + FaixaDeMatriculas;
    case 15: return Texto15();
    case 16:
        // Lists the members of one household. A null ESUS_SITUACAO counts as 'S', so those
        // patients stay in, and a null ESUS_RESP_FAMILIA reads as 'N'. EXCLUIR and CONTAR are
        // constants, 'N' and 1 on each row, not stored columns. All four codes must be bound with
        // values, as a null matches nobody.
        return QStringLiteral(
            "SELECT P.NMATRICULA, P.NOME, P.SEXO, P.DATANASCIMENTO, P.USOMUN, P.NCARTAO, P.RG, P.CPF, "
            "P.FLG_FLUTUANTE, SEGMENTO, AREA, MICROAREA, FAMILIA, COALESCE(P.ESUS_RESP_FAMILIA,'N') AS "
            "ESUS_RESP_FAMILIA, CAST('N' AS CHAR(1)) AS EXCLUIR, CAST(1 AS INTEGER) AS CONTAR FROM "
            "CADSOCIAL P WHERE (P.SEGMENTO = :SEGMENTO) AND (P.AREA = :AREA) AND (P.MICROAREA = "
            ":MICROAREA) AND (P.FAMILIA = :FAMILIA) AND (COALESCE(P.ESUS_SITUACAO, 'S') = 'S') ORDER "
            "BY P.NOME ");
    case 17: return Texto17();
    case 18: return TextoP14();
    // Ends without a filter, so any condition has to be added after it.
    case 19: return S19;
    // Also names the patient C. The chart join is an inner one, so the unit parameter decides who
    // appears, whereas in S9 it only decides whether PRONTUARIO_FISICO is filled.
    case 20: return Texto20();
    // Looks for the same CPF on a different patient. With a null :NMATRICULA the <> test is never
    // true, so nothing is returned even if the CPF exists. Kind 22 behaves the same way for
    // NCARTAO.
    case 21: return TextoB() + "WHERE P.NMATRICULA <> :NMATRICULA AND P.CPF= :CPF ";
    case 22: return TextoB() + "WHERE P.NMATRICULA <> :NMATRICULA AND P.NCARTAO = :NCARTAO ";
    case 23: return QStringLiteral("SELECT CD_PLANO FROM CADSOCIAL WHERE NMATRICULA = :NMATRICULA ");
    case 24:
        return QStringLiteral("SELECT NMATRICULA, NOME, SEXO, DATANASCIMENTO, NCARTAO, CPF, RG, ATIVO FROM CADSOCIAL "
                              "WHERE NMATRICULA = :NMATRICULA ");
    // Needs :CD_UNIDADE besides :NMATRICULA; kind 26 takes only the patient number and returns
    // PSICOTROPICO in place of the chart.
    case 25: return Resumo(true);
    case 26: return Resumo(false);
    case 27: return Texto27();
    // An unknown number is not reported as an error; the caller receives an empty string.
    default: return {};
    }
}

TCLASSE_REGRAS_PADRAO(TCadsocial, Regras, Chaves, Juntadas)
