/*
 * Builds the SQL texts for hospital stays and the rules for their columns. Get_SQL passes the
 * query kind to Texto, which starts from one of three shared texts: H for the full record, L for
 * lists and Faturamento for billing checks. Other kinds use a narrower text of their own.
 * HCompleta and Apresentacao produce variants that differ by a flag. The rules and the
 * joined-column list are kept by hand beside the SQL, so a change in the columns of H has to be
 * carried over to them.
 */
#include "tables/u_classe_Internacao.h"

namespace {

// One professional's name and documents under a column prefix.
QString Profissional(const QString &a, const QString &prefixo)
{
    // The prefix alone names the professional and also starts the other four columns: MA with
    // MEDICO_AUDITOR gives MA.NOME AS MEDICO_AUDITOR, MA.TIPCODIGO AS MEDICO_AUDITOR_TIPCODIGO and
    // so on. There is no comma at either end, so the caller supplies them. The suffixes are
    // repeated in JuntadasDeH and must change there too.
    return a + ".NOME AS " + prefixo + ", " + a + ".TIPCODIGO AS " + prefixo + "_TIPCODIGO, " + a + ".CPF AS " +
        prefixo + "_CPF, " + a + ".NUMEROCR AS " + prefixo + "_NUMEROCR, " + a + ".CNS AS " + prefixo + "_CNS";
}

// Base text H: the stay with its patient, codes, professionals, procedures, place,
// status and user. `extras` adds columns at the end, `primeiraJunta` a join before the
// others, `ultimaJunta` one after them. No WHERE; ends with a blank.
QString H(bool alerta = true, const QString &extras = {}, const QString &primeiraJunta = {},
          const QString &ultimaJunta = {})
{
    return "SELECT I.*, " + Profissional("MA", "MEDICO_AUDITOR") +
        ", PA.NOME, PA.SEXO, PA.DATANASCIMENTO, PA.DATANASCIMENTO AS DATANASCTO, PA.CD_RACA, RA.RACA, "
        "PA.ENDERECO, PA.NUMERO, PA.CD_BAIRRO, B.DESCRICAO AS BAIRRO, PA.CD_MUNICIPIO, MU.MUNICIPIO, "
        "MU.UF, PA.CEP, PA.RELIGIAO, PA.ESTADO_CIVIL, PA.PROFISSAO, PA.EMPRESA, PA.EMPRESA_FONE, "
        "PA.RG, PA.CD_TIPOIDENT, TI.TIPO AS ORGAORG, PA.UFRG, PA.DTEMRG, PA.MUNNASCTO, "
        "MN.MUNICIPIO AS NATURALIDADE, MN.UF AS NATURALIDADE_UF, PA.CPF, PA.PIS, PA.TIPOCERTIDAO, "
        "PA.NCERTIDAO, PA.NCARTAO, PA.PAI, PA.MAE, PA.CONJUGE, PA.FONE, PA.FONE2, PA.CELULAR, "
        "PA.NOMECARTORIO, PA.LIVRO AS LIVRO_PAC, PA.FOLHA AS FOLHA_PAC, PA.TERMO AS TERMO_PAC, "
        "PA.DTEMCERTIDAO, PA.ESCOLARIDADE, PA.SCONJUGAL, PA.DATAMATRICULA, PA.CONV_CARTEIRA, "
        "PA.CONV_CARTEIRA_VALIDADE, PA.CONV_CARTEIRA_ADM, TE.DE_TIPOESC, " +
        QString(alerta ? "PA.ALERTA, " : "") +
        "NA.DESCRICAO AS NACIONALIDADE, CI.DE_CARATER_INTERNA, CI.CD_CARATER_INTERNA_TISS, CB.DE_CBOR, "
        "CN.DE_CNAER, C1.DESCRICAO AS CID_PRINC, C2.DESCRICAO AS CID_SECUND, C3.DESCRICAO AS CID_ASSOC, "
        "C4.DESCRICAO AS CID_MORTE, C5.DESCRICAO AS CID_INDICACAO, CL.DE_CLINICA, CL.CD_TIPO_INTER, "
        "CE.DE_CLINICA_ESPEC, MC.DE_MOTIVO_COB, CV.NOME AS CONVENIO, CV.TIPO_CIH, CV.CD_TAB_PROF, "
        "CV.CD_TAB_HOSP, CV.CD_TAB_SADT, COALESCE(CV.FLG_EXIGE_GUIA_CONTA,'S') AS FLG_EXIGE_GUIA_CONTA, "
        "PL.DE_PLANO, L.DE_LEITO, L.CD_QUARTO, Q.DE_QUARTO, Q.CD_SETOR, S.DE_SETOR, " +
        Profissional("MR", "MEDICO_RESPONSAVEL") + ", " + Profissional("MS", "MEDICO_SOLIC") + ", " +
        Profissional("ML", "MEDICO_ALTA") +
        ", P1.CD_PROCED, P1.DE_PROCED, P1.CD_TABELA, P2.CD_PROCED AS CD_PROCED_REA, "
        "P2.DE_PROCED AS DE_PROCED_REA, P2.CD_TABELA AS CD_TABELA_REA, MO.DE_MODALIDADE, "
        "CC.USOMUN AS PRONTUARIO_FISICO, ST.DE_INT_STATUS, US.NOME AS USUARIO, "
        "US.NOMECOMPLETO AS USUARIO_NOME" +
        extras + " FROM INTERNACAO I " + primeiraJunta +
        "LEFT JOIN CADUNI UN ON UN.CD_UNIDADE = I.CD_UNIDADE "
        "LEFT JOIN CADMEDICO MA ON MA.CD_MEDICO = COALESCE(I.CD_AUDITOR, UN.CD_AUDITOR) "
        "LEFT JOIN CADSOCIAL PA ON PA.NMATRICULA = I.NMATRICULA "
        "LEFT JOIN CADSOCIAL_CADUNI CC ON CC.NMATRICULA = I.NMATRICULA AND CC.CD_UNIDADE = I.CD_UNIDADE "
        "LEFT JOIN RACA RA ON RA.CD_RACA = PA.CD_RACA "
        "LEFT JOIN REGIAO B ON B.CD_BAIRRO = PA.CD_BAIRRO "
        "LEFT JOIN CADMUN MU ON MU.CD_MUNICIPIO = PA.CD_MUNICIPIO "
        "LEFT JOIN CADMUN MN ON MN.CD_MUNICIPIO = PA.MUNNASCTO "
        "LEFT JOIN TIPOIDENTIDADE TI ON TI.CD_TIPOIDENT = PA.CD_TIPOIDENT "
        "LEFT JOIN NACIONALIDADE NA ON NA.CD_NACIONALIDADE = PA.CD_NACIONALIDADE "
        "LEFT JOIN TIPOESCOLARIDADE TE ON TE.CD_TIPOESC = PA.ESCOLARIDADE "
        "LEFT JOIN CARATER_INTERNA CI ON CI.CD_CARATER_INTERNA = I.CD_CARATER_INTERNA "
        "LEFT JOIN CBOR CB ON CB.CBOR = I.CBOR "
        "LEFT JOIN CNAER CN ON CN.CNAER = I.CNAER "
        "LEFT JOIN CID C1 ON C1.CD_CID = I.CD_CID_PRINC "
        "LEFT JOIN CID C2 ON C2.CD_CID = I.CD_CID_SEC "
        "LEFT JOIN CID C3 ON C3.CD_CID = I.CD_CID_ASSOC "
        "LEFT JOIN CID C4 ON C4.CD_CID = I.CD_CID_MORTE "
        "LEFT JOIN CID C5 ON C5.CD_CID = I.CD_CID_INDICACAO "
        "LEFT JOIN CLINICA CL ON CL.CD_CLINICA = I.CD_CLINICA "
        "LEFT JOIN CLINICA_ESPECIALIDADE CE ON CE.CD_CLINICA_ESPEC = I.CD_CLINICA_ESPEC "
        "LEFT JOIN MOTIVO_COBRANCA MC ON MC.CD_COBRANCA = I.CD_COBRANCA "
        "LEFT JOIN CONVENIOS CV ON CV.CD_CONVENIO = I.CD_CONVENIO "
        "LEFT JOIN PLANOS PL ON PL.CD_CONVENIO = I.CD_CONVENIO AND PL.CD_PLANO = I.CD_PLANO "
        "LEFT JOIN LEITO L ON L.CD_LEITO = I.CD_LEITO "
        "LEFT JOIN QUARTO_APTO Q ON Q.CD_QUARTO = L.CD_QUARTO "
        "LEFT JOIN SETOR S ON S.CD_UNIDADE = I.CD_UNIDADE AND S.CD_SETOR = Q.CD_SETOR "
        "LEFT JOIN CADMEDICO MR ON MR.CD_MEDICO = I.CD_MEDICO_RESPONSAVEL "
        "LEFT JOIN CADMEDICO MS ON MS.CD_MEDICO = I.CD_MEDICO_SOLIC "
        "LEFT JOIN CADMEDICO ML ON ML.CD_MEDICO = I.CD_MEDICO_ALTA "
        "LEFT JOIN PROCEDIMENTO P1 ON P1.ID_PROCED = I.ID_PROCED "
        "LEFT JOIN PROCEDIMENTO P2 ON P2.ID_PROCED = I.ID_PROCED_REA "
        "LEFT JOIN MODALIDADE_INTERNA MO ON MO.CD_MODALIDADE = I.CD_MODALIDADE "
        "LEFT JOIN INTER_STATUS ST ON ST.CD_UNIDADE = I.CD_UNIDADE AND ST.CD_INT_STATUS = I.CD_INT_STATUS "
        "LEFT JOIN USUARIOS US ON US.CODIGO = I.CD_USUARIO " +
        ultimaJunta;
}

// Days in hospital: up to the discharge, or up to today while the stay is open.
const QString Dias = QStringLiteral("DATEDIFF(DAY FROM I.DT_INTERNA TO COALESCE(I.DT_SAIDA, CURRENT_DATE)) AS DIAS");

// Base text L: a unit's stays as a list. Ends with its WHERE on the unit.
const QString L = QStringLiteral(
    "SELECT I.ID_INTERNACAO, I.CD_INTERNACAO, I.NMATRICULA, I.DT_INTERNA, I.HR_INTERNA, I.DT_SAIDA, "
    "I.HR_SAIDA, I.AIH, I.CD_CONVENIO, I.CD_LEITO, I.CD_CLINICA, I.CD_MEDICO_RESPONSAVEL, "
    "I.CD_CARATER_INTERNA, I.CD_COBRANCA, I.CD_COBRANCA AS CD_MOTIVO_COB, I.CD_PLANO, I.APRESENTACAO, "
    "I.CD_INT_STATUS, I.FLG_REAPRESENTACAO, I.FLG_GLOSADA, I.ID_PROCED AS ID_PROCED_SOLIC, "
    "I.ID_PROCED_REA, DATEDIFF(DAY FROM I.DT_INTERNA TO COALESCE(I.DT_SAIDA, CURRENT_DATE)) AS DIAS, "
    "PA.NOME, PA.DATANASCIMENTO, MU.MUNICIPIO, PA.NCARTAO, PA.MAE, PA.FONE, PA.FONE2, PA.CELULAR, "
    "CV.NOME AS CONVENIO, CV.ABRV_CONVENIO, COALESCE(CV.FLG_EXIGE_GUIA_CONTA,'S') AS FLG_EXIGE_GUIA_CONTA, "
    "L.DE_LEITO, Q.DE_QUARTO, S.DE_SETOR, CL.DE_CLINICA, MR.NOME AS MEDICO_RESPONSAVEL, "
    "MR.NUMEROCR AS MEDICO_RESPONSAVEL_NUMEROCR, MR.CPF AS MEDICO_RESPONSAVEL_CPF, MU.UF, "
    "CI.DE_CARATER_INTERNA, MC.DE_MOTIVO_COB, ST.DE_INT_STATUS, P1.CD_PROCED, P1.DE_PROCED, "
    "P2.CD_PROCED AS CD_PROCED_REA, P2.DE_PROCED AS DE_PROCED_REA, I.CD_CID_PRINC, "
    "C1.DESCRICAO AS CID_PRINC FROM INTERNACAO I "
    "LEFT JOIN CADSOCIAL PA ON PA.NMATRICULA = I.NMATRICULA "
    "LEFT JOIN CADMUN MU ON MU.CD_MUNICIPIO = PA.CD_MUNICIPIO "
    "LEFT JOIN CONVENIOS CV ON CV.CD_CONVENIO = I.CD_CONVENIO "
    "LEFT JOIN LEITO L ON L.CD_LEITO = I.CD_LEITO "
    "LEFT JOIN QUARTO_APTO Q ON Q.CD_QUARTO = L.CD_QUARTO "
    "LEFT JOIN SETOR S ON S.CD_UNIDADE = I.CD_UNIDADE AND S.CD_SETOR = Q.CD_SETOR "
    "LEFT JOIN CLINICA CL ON CL.CD_CLINICA = I.CD_CLINICA "
    "LEFT JOIN CADMEDICO MR ON MR.CD_MEDICO = I.CD_MEDICO_RESPONSAVEL "
    "LEFT JOIN CARATER_INTERNA CI ON CI.CD_CARATER_INTERNA = I.CD_CARATER_INTERNA "
    "LEFT JOIN MOTIVO_COBRANCA MC ON MC.CD_COBRANCA = I.CD_COBRANCA "
    "LEFT JOIN INTER_STATUS ST ON ST.CD_UNIDADE = I.CD_UNIDADE AND ST.CD_INT_STATUS = I.CD_INT_STATUS "
    "LEFT JOIN PROCEDIMENTO P1 ON P1.ID_PROCED = I.ID_PROCED "
    "LEFT JOIN PROCEDIMENTO P2 ON P2.ID_PROCED = I.ID_PROCED_REA "
    "LEFT JOIN CID C1 ON C1.CD_CID = I.CD_CID_PRINC "
    "WHERE (I.CD_UNIDADE = :CD_UNIDADE) ");

// Kind 10 and its variants: what the billing screens check of a stay.
const QString Faturamento =
    QStringLiteral("SELECT I.ID_INTERNACAO, I.DT_SAIDA, CV.TIPO_CIH, COALESCE(CV.FLG_EXIGE_GUIA_CONTA,'S') AS "
                   "FLG_EXIGE_GUIA_CONTA, I.APRESENTACAO, I.FLG_REAPRESENTACAO, I.FLG_GLOSADA FROM INTERNACAO I "
                   "LEFT JOIN CONVENIOS CV ON CV.CD_CONVENIO = I.CD_CONVENIO");

// Kind 8's extra columns; kind 24 and 26 leave out the social name.
QString Completa(bool nomeSocial)
{
    // Both forms begin with a comma, as H requires of `extras`. IDADE_ENTRADA is the age in whole
    // years at admission: 3800 days from birth divided by 365.25 is 10.4, cut to 10.
    // DIAS_INTERNADO is null while the stay is open, unlike DIAS, which then counts up to today. A
    // VINCPREV that is null or outside 1 to 6 gives a null description.
    return QString(nomeSocial ? ", PA.ESUS_APELIDO AS NOME_SOCIAL" : "") +
        ", CAST(TRUNC(DATEDIFF(DAY FROM PA.DATANASCIMENTO TO I.DT_INTERNA) / 365.25) AS INTEGER) "
        "AS IDADE_ENTRADA, (I.DT_SAIDA - I.DT_INTERNA) AS DIAS_INTERNADO, CASE I.VINCPREV "
        "WHEN '1' THEN 'AUTONOMO' WHEN '2' THEN 'DESEMPREGADO' WHEN '3' THEN 'APOSENTADO' "
        "WHEN '4' THEN 'NAO SEGURADO' WHEN '5' THEN 'EMPREGADO' WHEN '6' THEN 'EMPREGADOR' "
        "ELSE CAST(NULL AS VARCHAR(12)) END AS DE_VINCPREV";
}
// The flag governs two things: the social name in Completa and the patient's ALERTA in H, so kinds
// 24 and 26 lack both. The columns of INTERNACAO_CUSTOMIZADO are put in by replacing the opening
// words of H. If that opening is reworded, the replacement finds nothing and IC.* drops out
// without an error.
QString HCompleta(bool nomeSocial)
{
    return H(nomeSocial, Completa(nomeSocial),
             "LEFT JOIN INTERNACAO_CUSTOMIZADO IC ON IC.ID_INTERNACAO = I.ID_INTERNACAO ")
        .replace("SELECT I.*, ", "SELECT I.*, IC.*, ");
}

// Kinds 15 and 20: the billing sheet of the stays of one presentation month.
QString Apresentacao(bool todasUnidades)
{
    // This alias must match the join added further down: the guide number comes from CIH when all
    // units are read and from CONTAS for a single unit.
    const QString guia = todasUnidades ? "CH" : "CT";
    // DISTINCT is used for all units only; there it merges identical rows, such as those of a stay
    // with several CIH rows that carry the same guide.
    QString s = QString("SELECT ") + (todasUnidades ? "DISTINCT " : "") +
        "UN.CNES, PA.NOME, PA.ENDERECO, PA.NUMERO, PA.DATANASCIMENTO, PA.SEXO, PA.NCARTAO, "
        "P1.CD_PROCED, I.CD_CID_PRINC, I.CD_CID_SEC, I.DT_INTERNA, I.DT_SAIDA, I.CD_COBRANCA, "
        "CV.REGISTRO_ANS, CV.CNPJ, PA.CONV_CARTEIRA, I.NRO_DECL_OBITO, I.NRO_DECL_NASCTO, "
        "I.MES_INI_UTI, I.MES_ANT_UTI, I.MES_ALTA_UTI, I.MES_ACOMP_UTI, I.CD_INTERNACAO, "
        "I.APRESENTACAO, I.NMATRICULA, " +
        guia +
        ".CD_GUIA_SOLICITACAO, "
        "CC.USOMUN AS PRONTUARIO_FISICO FROM INTERNACAO I "
        "LEFT JOIN CADUNI UN ON UN.CD_UNIDADE = I.CD_UNIDADE "
        "LEFT JOIN CADSOCIAL PA ON PA.NMATRICULA = I.NMATRICULA "
        "LEFT JOIN CADSOCIAL_CADUNI CC ON CC.NMATRICULA = I.NMATRICULA AND "
        "CC.CD_UNIDADE = I.CD_UNIDADE "
        "LEFT JOIN CONVENIOS CV ON CV.CD_CONVENIO = I.CD_CONVENIO "
        "LEFT JOIN PROCEDIMENTO P1 ON P1.ID_PROCED = I.ID_PROCED ";
    s += todasUnidades ? "LEFT JOIN CIH CH ON CH.ID_INTERNACAO = I.ID_INTERNACAO "
                       : "LEFT JOIN CONTAS CT ON CT.ID_INTERNACAO = I.ID_INTERNACAO ";
    s += "WHERE ";
    // Only kind 15 has :CD_UNIDADE in its text; kind 20 has no such parameter to bind.
    if (!todasUnidades)
        s += "(I.CD_UNIDADE = :CD_UNIDADE) AND ";
    // The test on TIPO_CIH also drops stays without an insurer, because a comparison with null is
    // not true. For the same reason a null FLG_REAPRESENTACAO keeps a stay off the sheet.
    return s + "(I.APRESENTACAO = :APRESENTACAO) AND (CV.TIPO_CIH <> '0') AND (I.FLG_REAPRESENTACAO = 'N')";
}

// The shared texts end differently, and the pieces added below depend on it. H ends with a blank
// and no WHERE, so a piece may start directly with WHERE. L already has its WHERE on the unit, so
// further conditions start with AND. Faturamento has neither a WHERE nor a final blank, so its
// pieces must start with a blank. An unlisted kind returns an empty text.
QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0: return H() + " WHERE I.CD_UNIDADE = :CD_UNIDADE";
    // Returns the columns of H without rows, provided no stay has the ID -1.
    case 1: return H() + " WHERE I.ID_INTERNACAO = -1";
    case 2: return H() + " WHERE I.ID_INTERNACAO = :ID_INTERNACAO";
    // The stays still open in the unit, leaving out re-presented ones.
    case 3:
        return H() + " WHERE (I.CD_UNIDADE = :CD_UNIDADE) " + "AND (I.DT_SAIDA IS NULL) " +
            "AND (I.FLG_REAPRESENTACAO = 'N') ";
    // Has no unit filter: it reads, across all units, the stays that have an AIH and whose insurer
    // has TIPO_CIH 0, the type that Apresentacao leaves out.
    case 4: return H() + " WHERE (I.AIH IS NOT NULL) " + "AND (CV.TIPO_CIH='0')";
    // Discharged stays that are not closed yet; a null FLG_ENCERRADA counts as not closed. The
    // brackets around the OR are needed, since AND binds more tightly and the other conditions
    // would otherwise apply to one side only.
    case 5:
        return L + " AND (I.DT_SAIDA IS NOT NULL) " + "AND (I.FLG_ENCERRADA IS NULL OR I.FLG_ENCERRADA = 'N') " +
            "AND (I.FLG_REAPRESENTACAO = 'N') ";
    // The parameter is called :NFICHA but is compared with CD_INTERNACAO. Re-presented stays are
    // not filtered out, so one number can return more than one row.
    case 6:
        return "SELECT I.*, CI.DE_CARATER_INTERNA, C1.DESCRICAO AS CID_PRINC, C2.DESCRICAO AS CID_SECUND, "
               "C3.DESCRICAO AS CID_ASSOC, C4.DESCRICAO AS CID_MORTE, C5.DESCRICAO AS CID_INDICACAO, "
               "CL.DE_CLINICA, MC.DE_MOTIVO_COB, CV.NOME AS CONVENIO, MS.NOME AS MEDICO_SOLIC, "
               "ML.NOME AS MEDICO_ALTA, P1.CD_PROCED, P1.DE_PROCED, P2.CD_PROCED AS CD_PROCED_REA, "
               "P2.DE_PROCED AS DE_PROCED_REA FROM INTERNACAO I "
               "LEFT JOIN CARATER_INTERNA CI ON CI.CD_CARATER_INTERNA = I.CD_CARATER_INTERNA "
               "LEFT JOIN CID C1 ON C1.CD_CID = I.CD_CID_PRINC "
               "LEFT JOIN CID C2 ON C2.CD_CID = I.CD_CID_SEC "
               "LEFT JOIN CID C3 ON C3.CD_CID = I.CD_CID_ASSOC "
               "LEFT JOIN CID C4 ON C4.CD_CID = I.CD_CID_MORTE "
               "LEFT JOIN CID C5 ON C5.CD_CID = I.CD_CID_INDICACAO "
               "LEFT JOIN CLINICA CL ON CL.CD_CLINICA = I.CD_CLINICA "
               "LEFT JOIN MOTIVO_COBRANCA MC ON MC.CD_COBRANCA = I.CD_COBRANCA "
               "LEFT JOIN CONVENIOS CV ON CV.CD_CONVENIO = I.CD_CONVENIO "
               "LEFT JOIN CADMEDICO MS ON MS.CD_MEDICO = I.CD_MEDICO_SOLIC "
               "LEFT JOIN CADMEDICO ML ON ML.CD_MEDICO = I.CD_MEDICO_ALTA "
               "LEFT JOIN PROCEDIMENTO P1 ON P1.ID_PROCED = I.ID_PROCED "
               "LEFT JOIN PROCEDIMENTO P2 ON P2.ID_PROCED = I.ID_PROCED_REA "
               "WHERE I.CD_UNIDADE = :CD_UNIDADE AND I.CD_INTERNACAO = :NFICHA";
    // The value bound to :NOME must bring its own wildcards; without them only an exact name
    // matches.
    case 7: return H() + " WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND (PA.NOME LIKE :NOME)";
    // The number, the unit and the N flag together pick the original stay, since a re-presentation
    // may share the number.
    case 8:
        return HCompleta(true) +
            "WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND (I.CD_INTERNACAO = "
            ":CD_INTERNACAO) AND (I.FLG_REAPRESENTACAO = 'N') ";
    case 9: return L;
    // Same columns as kind 19, but limited to stays that are not re-presentations.
    case 10:
        return Faturamento +
            " WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND (I.CD_INTERNACAO = :CD_INTERNACAO) "
            "AND (I.FLG_REAPRESENTACAO = 'N') ";
    case 11: return L + " AND (I.CD_INTERNACAO = :CD_INTERNACAO)";
    // Finds the stays that touch a period, in four cases: open since before it, spanning it,
    // beginning in it or ending in it. For 1 to 31 March, a stay from 20 February to 10 April
    // matches the second, one from 20 February to 5 March the fourth, and one from 1 to 20
    // February none. BETWEEN includes both end dates.
    case 12:
        return "SELECT P.CD_MUNICIPIO, I.DT_INTERNA, I.DT_SAIDA FROM INTERNACAO I "
               "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = I.NMATRICULA WHERE (I.CD_UNIDADE = :CD_UNIDADE) "
               "AND (((I.DT_INTERNA < :DT_INICIO) AND (I.DT_SAIDA IS NULL)) OR ((I.DT_INTERNA < :DT_INICIO) "
               "AND (I.DT_SAIDA > :DT_FIM)) OR (I.DT_INTERNA BETWEEN :DT_INICIO AND :DT_FIM) OR "
               "(I.DT_SAIDA BETWEEN :DT_INICIO AND :DT_FIM))";
    // Counts the unit's stays of one presentation month that already have an AIH; with none it
    // still returns a row, holding 0.
    case 13:
        return "SELECT COUNT(ID_INTERNACAO) FROM INTERNACAO WHERE (CD_UNIDADE = :CD_UNIDADE) AND "
               "(APRESENTACAO = :APRESENTACAO) AND (NOT AIH IS NULL) ";
    case 14: return Faturamento + " WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND (I.AIH LIKE :AIH)";
    case 15: return Apresentacao(false);
    // Searches every unit, as kind 21 does, so several stays can come back; CD_UNIDADE in the
    // result tells them apart.
    case 16:
        return "SELECT I.CD_UNIDADE, I.ID_INTERNACAO, I.NMATRICULA, I.CD_CONVENIO, I.CD_CLINICA, "
               "I.CD_MEDICO_RESPONSAVEL, I.CD_LEITO, P.NOME FROM INTERNACAO I LEFT JOIN CADSOCIAL P ON "
               "P.NMATRICULA=I.NMATRICULA WHERE I.CD_INTERNACAO = :CD_INTERNACAO";
    // Open stays of a patient in any unit. No row means the patient is not in hospital now.
    case 17: return "SELECT CD_INTERNACAO FROM INTERNACAO WHERE (NMATRICULA = :NMATRICULA) AND (DT_SAIDA IS NULL) ";
    // An open stay matches whatever the dates. A finished one matches if it began by :DATA1 and
    // ended on or after :DATA2: with both set to 12 March, a stay from 10 to 15 March is found,
    // and one that ended on 11 March is not. For a period, :DATA1 takes its end and :DATA2 its
    // start.
    case 18:
        return "SELECT CD_INTERNACAO FROM INTERNACAO WHERE (NMATRICULA = :NMATRICULA) AND ((DT_SAIDA IS "
               "NULL) OR ((DT_INTERNA <= :DATA1) AND (DT_SAIDA >= :DATA2)))";
    case 19: return Faturamento + " WHERE I.CD_UNIDADE = :CD_UNIDADE AND I.CD_INTERNACAO = :CD_INTERNACAO ";
    case 20: return Apresentacao(true);
    case 21: return H() + " WHERE I.CD_INTERNACAO = :CD_INTERNACAO";
    // The patient's history in all units, latest admission first. DIAS is the difference between
    // the dates: from 10 to 15 March it is 5, and for admission and discharge on the same day it
    // is 0.
    case 22:
        return "SELECT I.*, " + Dias +
            ", CV.NOME AS CONVENIO, L.DE_LEITO, Q.DE_QUARTO, S.DE_SETOR, CL.DE_CLINICA, "
            "CI.DE_CARATER_INTERNA, MR.NOME AS MEDICO_RESPONSAVEL, MC.DE_MOTIVO_COB, P1.CD_PROCED, "
            "P1.DE_PROCED, P2.CD_PROCED AS CD_PROCED_REA, P2.DE_PROCED AS DE_PROCED_REA "
            "FROM INTERNACAO I LEFT JOIN CONVENIOS CV ON CV.CD_CONVENIO = I.CD_CONVENIO "
            "LEFT JOIN LEITO L ON L.CD_LEITO = I.CD_LEITO "
            "LEFT JOIN QUARTO_APTO Q ON Q.CD_QUARTO = L.CD_QUARTO "
            "LEFT JOIN SETOR S ON S.CD_UNIDADE = I.CD_UNIDADE AND S.CD_SETOR = Q.CD_SETOR "
            "LEFT JOIN CLINICA CL ON CL.CD_CLINICA = I.CD_CLINICA "
            "LEFT JOIN CARATER_INTERNA CI ON CI.CD_CARATER_INTERNA = I.CD_CARATER_INTERNA "
            "LEFT JOIN CADMEDICO MR ON MR.CD_MEDICO = I.CD_MEDICO_RESPONSAVEL "
            "LEFT JOIN MOTIVO_COBRANCA MC ON MC.CD_COBRANCA = I.CD_COBRANCA "
            "LEFT JOIN PROCEDIMENTO P1 ON P1.ID_PROCED = I.ID_PROCED "
            "LEFT JOIN PROCEDIMENTO P2 ON P2.ID_PROCED = I.ID_PROCED_REA "
            "WHERE (I.NMATRICULA = :NMATRICULA) AND (I.FLG_REAPRESENTACAO = 'N') "
            "ORDER BY I.DT_INTERNA DESC";
    // Stays that ended no more than three days before the date, or later: for 10 March, a
    // discharge from 7 March on. A null :DATA means today. Open stays are not returned, because
    // their DT_SAIDA is null.
    case 23:
        return "SELECT CD_INTERNACAO, DT_SAIDA FROM INTERNACAO WHERE (NMATRICULA = :NMATRICULA) AND "
               "(DT_SAIDA >= COALESCE(:DATA, CURRENT_DATE) -3) ";
    // Finds the same stay as kind 8, but without the alert and the social name.
    case 24:
        return HCompleta(false) +
            "WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND (I.CD_INTERNACAO = "
            ":CD_INTERNACAO) AND (I.FLG_REAPRESENTACAO = 'N') ";
    // Adds the health unit's own data. Its municipality needs alias UN, so that join goes in last,
    // after H has joined CADUNI. The patient's municipality is repeated as MUNICIPIO_PAC to set it
    // apart from MUNICIPIO_UNIDADE. The unit is tested along with the ID, so a stay of another
    // unit gives no row.
    case 25:
        return H(false,
                 ", UN.NOMEFANTASIA, UN.CGC, UN.GESTOR, UN.DIR, UN.CD_MUNICIPIO AS CD_MUNICIPIO_UNIDADE, "
                 "MUN.MUNICIPIO AS MUNICIPIO_UNIDADE, MU.MUNICIPIO AS MUNICIPIO_PAC",
                 {}, "LEFT JOIN CADMUN MUN ON MUN.CD_MUNICIPIO = UN.CD_MUNICIPIO ") +
            "WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND (I.ID_INTERNACAO = :ID_INTERNACAO) ";
    // The wide text of kind 24 for all the unit's stays, open or not; far heavier than the list in
    // kind 9.
    case 26: return HCompleta(false) + "WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND (I.FLG_REAPRESENTACAO = 'N') ";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const QString data = QStringLiteral("!99/99/9999;1;_");
    static const QString hora = QStringLiteral("!99:99;1;_");
    // The pattern has 32 digits and 8 dots, 40 characters in all, which is the length given to the
    // NRO_MATRICULA_RN columns below.
    static const QString matriculaRN = QStringLiteral("!999999.99.99.9999.9.99999.999.9999999.99;1;");
    // Here the length comes before the mask and the mandatory flag is last, unlike the helper of
    // the same name in the product catalogue. Check the order before copying a line from one table
    // to the other.
    auto r = [](const char *c, const QString &label, int tamanho = -1, const QString &mascara = {},
                bool obrigatorio = false) {
        return TRegraCampo::Padrao(c, label, mascara, obrigatorio, {}, {}, tamanho);
    };
    // Uses the column name as its own label, for the VAL_ and PTOS_ columns.
    auto v = [&](const char *c) { return r(c, c); };
    // Built once, on the first call, and shared by reference afterwards. Just the ID, the unit and
    // the stay number are mandatory. Lengths include the mask's punctuation: APRESENTACAO as
    // 99/9999 takes 7 and RESPONSAVEL_CPF takes 14. MEDICO_AUDITOR and its _TIPCODIGO and _CPF
    // columns have rules although H joins them from CADMEDICO; JuntadasDeH still counts them as
    // joined.
    static const TRegrasCampo regras = {
        r("ID_INTERNACAO", "ID", -1, {}, true),
        r("CD_UNIDADE", "Unidade Saúde", -1, {}, true),
        r("CD_INTERNACAO", "Cód.Internação", -1, {}, true),
        r("CD_CONVENIO", "Cód.Convênio"),
        r("CD_PLANO", "Cód.Conv.Plano", 15),
        r("AIH", "AIH", 13),
        r("IDENTIFICACAO", "Identificação", 1),
        r("APRESENTACAO", "Apresentação", 7, "!99/9999;1;_"),
        r("NMATRICULA", "Paciente"),
        r("DT_INTERNA", "Data Internação", -1, data),
        r("CD_LEITO", "Cód.Leito", 4),
        r("CBOR", "CBOR", 3),
        r("CNAER", "CNAER", 3),
        r("VINCPREV", "Vínculo Prev.", 1),
        r("CGCEMP", "CNPJ Empregador", 18),
        r("CAT", "CAT", 11),
        r("CD_MEDICO_SOLIC", "Cód.Médico Solic.", 7),
        r("ID_PROCED", "Cód.Procedimento"),
        r("CD_MEDICO_RESPONSAVEL", "Cód.Médico Responsável", 7),
        r("CD_MEDICO_ALTA", "Cód.Médico Responsável Alta", 7),
        r("CD_CARATER_INTERNA", "Cód.Caráter Internação", 2),
        r("DT_EMISSAO", "Data Emissão", -1, data),
        r("AIH_POSTERIOR", "AIH Posterior", 13),
        r("AIH_ANTERIOR", "AIH Anterior", 13),
        r("INFEC_HOSP", "Infecção Hospitalar", 1),
        r("CD_CLINICA", "Cód.Clínica Médica", 2),
        r("CD_CLINICA_ESPEC", "Cód.Clínica(Especialidade)", 2),
        r("CD_COBRANCA", "Cód.Motivo Alta", 2),
        r("DT_SAIDA", "Data Saída", -1, data),
        r("CD_CID_PRINC", "Cód.CID Princ.", 5),
        r("CD_CID_SEC", "Cód.CID Sec.", 5),
        r("CD_CID_ASSOC", "Cód.CID Causa Assoc.", 5),
        r("CD_CID_MORTE", "Cód.CID Causa de Morte", 5),
        r("CD_CID_INDICACAO", "Cód.CID Indicação", 5),
        r("NRO_VIVOS", "Nº Nasc.Vivos"),
        r("NRO_MORTOS", "Nº Nasc.Mortos"),
        r("NRO_ALTAS", "Nº Altas"),
        r("NRO_TRANSF", "Nº Transf."),
        r("NRO_OBITOS", "Nº Óbitos"),
        r("NRO_CARTAO_GESTANTE", "Nº Cartão Gestante", 10),
        r("MES_INI_UTI", "Mês Inicio UTI"),
        r("MES_ANT_UTI", "Mês Anterior UTI"),
        r("MES_ALTA_UTI", "Mês Alta UTI"),
        r("MES_ACOMP_UTI", "Mês Acomp. UTI"),
        r("DT_AUTORIZA_AUDITOR", "Data Aut. Auditor", -1, data),
        r("CD_AUDITOR", "Cód.Auditor", 7),
        r("CPF_GESTOR", "CPF Gestor", 14),
        r("DT_AUTORIZA_GESTOR", "Data Aut. Gestor", -1, data),
        r("CD_AUTORIZACAO_GESTOR", "Cód. Aut. Gestor", 3),
        r("OBSER", "Observação"),
        r("RESPONSAVEL", "Responsável", 40),
        r("RESPONSAVEL_CPF", "CPF Responsável", 14, "!999.999.999-99;1;_"),
        r("RESPONSAVEL_RG", "RG Responsável", 12),
        r("RESPONSAVEL_TEL", "Fone Responsável", 20, "!\\(99\\)#9999-9999;1;_"),
        r("HR_INTERNA", "Hora Internação", -1, hora),
        r("SINTOMAS", "Sintomas"),
        r("JUSTIF_INTERNA", "Justificativa"),
        r("PROVAS_DIAG", "Provas Diagnósticas"),
        r("HR_SAIDA", "Hora Saída", -1, hora),
        r("MEDICO_AUDITOR", "Auditor", 60),
        r("MEDICO_AUDITOR_TIPCODIGO", "Conselho Auditor", 5),
        r("MEDICO_AUDITOR_CPF", "CPF Auditor", 14),
        r("PRE_NATAL", "Nº Gestante no Pré-natal"),
        r("NRO_DECL_NASCTO", "Nro.Decl.Nascto.", 11),
        r("NRO_DECL_NASCTO2", "Nro.Decl.Nascto.2", 11),
        r("NRO_DECL_NASCTO3", "Nro.Decl.Nascto.3", 11),
        r("NRO_DECL_NASCTO4", "Nro.Decl.Nascto.4", 11),
        r("NRO_DECL_NASCTO5", "Nro.Decl.Nascto.5", 11),
        r("NRO_DECL_OBITO", "Nro.Decl.Óbito", 11),
        r("CARTORIO", "Cartório", 20),
        r("NOME_RN", "Nome RN", 70),
        r("LIVRO", "Livro", 8),
        r("FOLHA", "Folha", 4),
        r("TERMO", "Termo", 8),
        r("DATA_EMISSAO_RN", "Data Emissão", -1, data),
        r("DATA_EMISSAO_RN2", "Data Emissão", -1, data),
        r("DATA_EMISSAO_RN3", "Data Emissão", -1, data),
        r("DATA_EMISSAO_RN4", "Data Emissão", -1, data),
        r("DATA_EMISSAO_RN5", "Data Emissão", -1, data),
        r("GESTANTE_RISCO", "Gestante de Risco", 1),
        r("FILHOS", "Nº filhos"),
        v("VAL_SH"),
        v("VAL_SP"),
        v("VAL_SADT"),
        v("VAL_RN"),
        v("VAL_OPM"),
        v("VAL_REG_CIVIL"),
        v("VAL_UTI"),
        v("VAL_ACOMP"),
        v("VAL_SANGUE"),
        v("VAL_ANALG"),
        v("VAL_UTI_ESPEC"),
        v("VAL_SIF_HIV"),
        v("VAL_NEURO"),
        v("VAL_COMP_I"),
        v("VAL_TRANSP"),
        v("VAL_NUTRI"),
        v("VAL_NOTIF"),
        v("VAL_CATETE"),
        v("VAL_TOTAL"),
        v("PTOS_SADT"),
        v("VAL_PTOS_SADT"),
        v("PTOS_SP"),
        v("VAL_PTOS_SP"),
        r("CD_MET_CONTRACEPTIVO1", "Método Contraceptivo", 2),
        r("CD_MET_CONTRACEPTIVO2", "Método Contraceptivo 2", 2),
        r("CD_GRAU_INTRUCAO", "Grau Instrução", 2),
        r("CD_MODALIDADE", "Modalidade Internação", 2),
        r("FLG_MUDANCA_PROC", "Mudança de procedimento", 1),
        r("NRO_MATRICULA_RN", "Nro.Metrícula RN", 40, matriculaRN),
        r("NRO_MATRICULA_RN2", "Nro.Metrícula RN", 40, matriculaRN),
        r("NRO_MATRICULA_RN3", "Nro.Metrícula RN", 40, matriculaRN),
        r("NRO_MATRICULA_RN4", "Nro.Metrícula RN", 40, matriculaRN),
        r("NRO_MATRICULA_RN5", "Nro.Metrícula RN", 40, matriculaRN),
        r("FLG_ENCERRADA", "Encerrada", 1),
        r("FLG_REAPRESENTACAO", "Reapresentação", 1),
        r("CD_GUIA_SOLICITACAO", "Nº Guia Solicitação", 20),
        r("DT_AUTORIZACAO", "Data Autorização", 0, data),
        r("SENHA_AUTORIZACAO", "Senha Autorização", 20),
        r("SENHA_VALIDADE", "Validade Senha", 0, data),
        r("DT_CIRURGIA_INICIO", "Dt. Início Cirurgia", 0, data),
        r("DT_CIRURGIA_FIM", "Dt. Fim Cirurgia", 0, data),
        r("HR_CIRURGIA_INICIO", "Hora Início Cirurgia", -1, hora),
        r("HR_CIRURGIA_FIM", "Hora Fim Cirurgia", -1, hora),
        r("CD_INT_STATUS", "Cód.Status"),
    };
    return regras;
}

// The joined columns of base text H, never written.
QStringList JuntadasDeH()
{
    // Names are given as they appear in the result, so aliases count and not the source columns.
    // LIVRO_PAC, FOLHA_PAC and TERMO_PAC are the patient's certificate; the plain LIVRO, FOLHA and
    // TERMO belong to the stay, have rules of their own and must stay out of this list. Likewise
    // CID_PRINC is a joined description, while CD_CID_PRINC is the stay's own code.
    QStringList j = {
        "NOME",
        "SEXO",
        "DATANASCIMENTO",
        "DATANASCTO",
        "CD_RACA",
        "RACA",
        "ENDERECO",
        "NUMERO",
        "CD_BAIRRO",
        "BAIRRO",
        "CD_MUNICIPIO",
        "MUNICIPIO",
        "UF",
        "CEP",
        "RELIGIAO",
        "ESTADO_CIVIL",
        "PROFISSAO",
        "EMPRESA",
        "EMPRESA_FONE",
        "RG",
        "CD_TIPOIDENT",
        "ORGAORG",
        "UFRG",
        "DTEMRG",
        "MUNNASCTO",
        "NATURALIDADE",
        "NATURALIDADE_UF",
        "CPF",
        "PIS",
        "TIPOCERTIDAO",
        "NCERTIDAO",
        "NCARTAO",
        "PAI",
        "MAE",
        "CONJUGE",
        "FONE",
        "FONE2",
        "CELULAR",
        "NOMECARTORIO",
        "LIVRO_PAC",
        "FOLHA_PAC",
        "TERMO_PAC",
        "DTEMCERTIDAO",
        "ESCOLARIDADE",
        "SCONJUGAL",
        "DATAMATRICULA",
        "CONV_CARTEIRA",
        "CONV_CARTEIRA_VALIDADE",
        "CONV_CARTEIRA_ADM",
        "DE_TIPOESC",
        "ALERTA",
        "DE_CARATER_INTERNA",
        "CD_CARATER_INTERNA_TISS",
        "DE_CBOR",
        "DE_CNAER",
        "CID_PRINC",
        "CID_SECUND",
        "CID_ASSOC",
        "CID_MORTE",
        "CID_INDICACAO",
        "DE_CLINICA",
        "CD_TIPO_INTER",
        "DE_MOTIVO_COB",
        "CONVENIO",
        "DE_PLANO",
        "CD_TAB_PROF",
        "CD_TAB_HOSP",
        "CD_TAB_SADT",
        "FLG_EXIGE_GUIA_CONTA",
        "CD_QUARTO",
        "DE_LEITO",
        "DE_QUARTO",
        "CD_SETOR",
        "DE_SETOR",
    };
    // The four professionals of the stay, each with his documents.
    for (const char *p : {"MEDICO_AUDITOR", "MEDICO_RESPONSAVEL", "MEDICO_SOLIC", "MEDICO_ALTA"})
        for (const char *s : {"", "_TIPCODIGO", "_CPF", "_NUMEROCR", "_CNS"})
            j << QString(p) + s;
    // The loop has added 4 x 5 = 20 names, from MEDICO_AUDITOR to MEDICO_ALTA_CNS; the empty
    // suffix stands for the name itself.
    j << QStringList{"CD_PROCED",     "DE_PROCED",     "CD_TABELA",        "CD_PROCED_REA",     "DE_PROCED_REA",
                     "CD_TABELA_REA", "DE_MODALIDADE", "DE_CLINICA_ESPEC", "PRONTUARIO_FISICO", "DE_INT_STATUS",
                     "NACIONALIDADE", "TIPO_CIH",      "USUARIO",          "USUARIO_NOME"};
    return j;
}

// Filled at start-up, and one list serves every query kind, including those that select only part
// of these columns.
const QStringList Juntadas = JuntadasDeH();

// The key is the internal ID and not CD_INTERNACAO, because that number can occur in several units
// and again in a re-presentation.
const QStringList Chaves = {"ID_INTERNACAO"};

} // namespace

QString TInternacao::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

// Receives the call to Regras, so the table is built when the rules are first asked for, while
// Chaves and Juntadas are constants filled at start-up.
TCLASSE_REGRAS_PADRAO(TInternacao, Regras(), Chaves, Juntadas)
