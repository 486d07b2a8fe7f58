/*
 * Builds, by kind number, the SQL texts that read attendances and a patient's clinical history,
 * and states the field rules of FICHAATENDIMENTO. Get_SQL passes the number to Texto, which
 * returns a literal or joins shared fragments of columns, joins, conditions and order. The
 * fragments agree on table aliases and on which side carries the separating blank, so they have to
 * be changed together. History texts unite several source tables and sort by column position, so
 * their select lists must stay aligned. The constants are initialised from top to bottom, which
 * lets a later one use an earlier one.
 */
#include "tables/u_classe_fichaatendimento.h"

namespace {

// Base text F: every attendance with its unit, patient, record type, specialty,
// professionals, insurer, bed, risk, complaint and user. Ends with a blank.
const QString F =
    QStringLiteral("SELECT F.*, U.NOMEFANTASIA, U.CGC, U.GESTOR, U.DIR, U.CD_MUNICIPIO, "
                   "U.CD_MUNICIPIO AS CD_MUNICIPIO_U, MU.MUNICIPIO, MU.MUNICIPIO AS MUNICIPIO_U, MU.UF, "
                   "MU.UF AS UF_U, TF.TIPOFICHA, TF.FLG_FICHA_ESUS, TF.FLG_CID_CIAP, TF.FLG_ENVIAR_RAAS, "
                   "TF.FLG_TIPO_CONSULTORIO, TA.DE_TIPO_ATEND, TA.FLG_TIPO_ESUS, P.SEXO, P.NOME AS PACIENTE, "
                   "P.DATANASCIMENTO, P.ENDERECO, P.NUMERO, P.CD_BAIRRO, P.CD_MUNICIPIO AS CD_MUNICIPIO_P, "
                   "P.CEP, P.RG, P.PAI, P.MAE, P.MICROAREA, P.CPF, P.NCARTAO, P.FAMILIA, P.USOMUN, "
                   "P.MUNNASCTO AS CD_MUNNASCTO, P.CONV_CARTEIRA, P.CONV_CARTEIRA_VALIDADE, P.CD_PLANO, "
                   "P.HIPERTENSO, P.DIABETICO, P.ALERTA, P.ALERTA_RESTRITO, P.ALERTA_RISCO, P.AUTISTA, "
                   "B.DESCRICAO AS BAIRRO, MP.MUNICIPIO AS MUNICIPIO_P, MP.UF AS UF_P, "
                   "MN.MUNICIPIO AS DE_MUNNASCTO, MN.UF AS UF_MUNNASCTO, E.ESPECIFICACAO, E.CD_CBO, "
                   "M.NOME AS MEDICO, M.TIPCODIGO, M.CNS AS CNS_MEDICO, M.CPF AS CPF_MEDICO, "
                   "M.NUMEROCR AS CR_MEDICO, M.FLG_GENERICO, MA.NOME AS MEDICO_ALTA, "
                   "MA.NUMEROCR AS CONSELHO_MEDICO_ALTA, MA.CNS AS CNS_MEDICO_ALTA, MA.CPF AS CPF_MEDICO_ALTA, "
                   "C.DE_CARATER_ATEND, CO.NOME AS CONVENIO, COALESCE(CO.TIPO_CIH,0) AS TIPO_CIH, L.DE_LEITO, "
                   "R.DE_RISCO, R.COR_GRID, CAST(NULL AS INTEGER) AS AGENDA, CAST(NULL AS INTEGER) AS AGENDAEX, "
                   "TM.NOME AS MEDICO_TRIAGEM, TE.ESPECIFICACAO AS ESPEC_TRIAGEM, PM.NOME AS MEDICO_POS, "
                   "CM.NOME AS MEDICO_COMP, US.NOME AS USUARIO, C1.CD_SIA AS CD_SIA_S, C1.DE_CIAP AS DE_CIAP_S "
                   "FROM FICHAATENDIMENTO F "
                   "LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE "
                   "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = F.NMATRICULA "
                   "LEFT JOIN CADMUN MU ON MU.CD_MUNICIPIO = U.CD_MUNICIPIO "
                   "LEFT JOIN CADMUN MP ON MP.CD_MUNICIPIO = P.CD_MUNICIPIO "
                   "LEFT JOIN TIPOFICHA TF ON TF.CD_TIPOFICHA = F.CD_TIPOFICHA "
                   "LEFT JOIN TU_TIPO_ATENDIMENTO TA ON TA.CD_TIPO_ATEND = F.CD_TIPO_ATEND "
                   "LEFT JOIN CADMUN MN ON MN.CD_MUNICIPIO = P.MUNNASCTO "
                   "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
                   "LEFT JOIN ESPECIALIDADES TE ON TE.CD_ESPEC = F.CD_ESPEC_TRIAGEM "
                   "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
                   "LEFT JOIN CADMEDICO TM ON TM.CD_MEDICO = F.CD_MEDICO_TRIAGEM "
                   "LEFT JOIN CADMEDICO PM ON PM.CD_MEDICO = F.CD_MEDICO_POS "
                   "LEFT JOIN CADMEDICO CM ON CM.CD_MEDICO = F.CD_MEDICO_COMP "
                   "LEFT JOIN CADMEDICO MA ON MA.CD_MEDICO = F.CD_MEDICO_ALTA "
                   "LEFT JOIN REGIAO B ON B.CD_BAIRRO = P.CD_BAIRRO "
                   "LEFT JOIN TU_CARATER_ATENDIMENTO C ON C.CD_CARATER_ATEND = F.CD_CARATER_ATEND "
                   "LEFT JOIN CONVENIOS CO ON CO.CD_CONVENIO = F.CD_CONVENIO "
                   "LEFT JOIN LEITO L ON L.CD_LEITO = F.CD_LEITO "
                   "LEFT JOIN RISCO R ON R.CD_RISCO = F.CD_RISCO "
                   "LEFT JOIN CADCIAP C1 ON C1.CD_CIAP = F.CD_CIAP_S "
                   "LEFT JOIN USUARIOS US ON US.CODIGO = F.CD_USUARIO ");

// Specialties a consulting-room specialty (:CD_ESPEC) may see.
const QString EspecPermitida =
    QStringLiteral("(EXISTS (SELECT 1 FROM ESPECIALIDADES_CONSULTORIO EC WHERE EC.CD_ESPEC = :CD_ESPEC "
                   "AND EC.CD_ESPEC_PERMITIDA = F.CD_ESPEC))");
// The same, where "000" stands for every specialty.
const QString EspecPermitidaOuTodas = "((:CD_ESPEC = '000') OR " + EspecPermitida + ")";
// Specialties that are not restricted (an empty flag counts as not restricted).
QString EspecLivre(const QString &alias, const QString &coluna)
{
    // The INNER JOIN works as a filter: a row disappears when its specialty is restricted, and
    // also when its specialty code is NULL or missing from ESPECIALIDADES. The text defines the
    // alias E, so a query that uses it must not join ESPECIALIDADES as E a second time.
    return "INNER JOIN ESPECIALIDADES E ON E.CD_ESPEC = " + alias + "." + coluna +
        " AND COALESCE(E.FLG_RESTRITA, 'N') = 'N' ";
}

// The joins of specialty, professional and unit on the columns of one source.
QString JuntaEspecMedicoUnidade(const QString &a, const QString &espec, const QString &medico, bool especRestrita)
{
    // Introduces the aliases E, M and U that the select lists of the callers refer to. With
    // `especRestrita` false the specialty is only looked up and a row without one stays, with a
    // NULL name. Professional and unit are looked up by LEFT JOIN either way, so they never remove
    // a row. The text ends with a blank, so a join or WHERE can follow directly.
    return (especRestrita ? EspecLivre(a, espec)
                          : "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = " + a + "." + espec + " ") +
        "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = " + a + "." + medico +
        " "
        "LEFT JOIN CADUNI U ON U.CD_UNIDADE = " +
        a + ".CD_UNIDADE ";
}

// Parts of the patient's history (kinds 14, 22, 27, 28, 52).
enum class Historico { Completo, SemFaltas, SemFaltasLivres, Permitidas };

// Builds the attendance branch of the history, the first SELECT of each union it takes part in, so
// its aliases become the column names of the whole result. `h` decides three things separately:
// whether absences are shown, whether restricted specialties are dropped by the join, and whether
// the table of permitted specialties is asked.
QString HistAtendimentos(Historico h)
{
    // True for three of the four values, so SemFaltasLivres and Permitidas also leave absences
    // out, not only SemFaltas. A new value of the enumeration would fall on this side as well.
    const bool semFaltas = h != Historico::Completo;
    // Twelve columns in a fixed order; the service, production and stay branches repeat them by
    // position, since UNION matches columns by place and not by name. The cast to VARCHAR(5) gives
    // TIPO one width across the branches, because a bare 'FA' would be a shorter character type
    // than 'OUTRO' or 'INTER'.
    QString s = "SELECT CAST('FA' AS VARCHAR(5)) AS TIPO, F.CD_UNIDADE, F.NFICHA, F.DATA, F.CD_ESPEC, "
                "E.ESPECIFICACAO AS ESPECIALIDADE, F.CD_MEDICO, M.NOME AS MEDICO, "
                "U.NOMEFANTASIA AS UNIDADE, F.CD_MOTIVO_FALTA, C.NOME AS CONVENIO, ";
    // MF exists in the query only when the join further down is added under the same flag. Without
    // absences a typed NULL holds the twelfth place, so the number of columns does not change.
    s += semFaltas ? "CAST(NULL AS VARCHAR(40)) AS MOTIVO_FALTA " : "MF.DE_MOTIVO_FALTA AS MOTIVO_FALTA ";
    s += "FROM FICHAATENDIMENTO F " +
        JuntaEspecMedicoUnidade("F", "CD_ESPEC", "CD_MEDICO", h == Historico::SemFaltasLivres);
    if (!semFaltas)
        s += "LEFT JOIN FICHAATENDIMENTO_MOTIVO_FALTA MF ON MF.CD_MOTIVO_FALTA = F.CD_MOTIVO_FALTA ";
    s += "LEFT JOIN CONVENIOS C ON C.CD_CONVENIO = F.CD_CONVENIO WHERE (F.NMATRICULA = :NMATRICULA)";
    if (semFaltas)
        s += " AND (F.CD_MOTIVO_FALTA IS NULL)";
    // EspecPermitida already names F.CD_ESPEC and fits this branch unchanged. It brings in the
    // parameter :CD_ESPEC, which the caller then has to bind besides :NMATRICULA.
    if (h == Historico::Permitidas)
        s += " AND " + EspecPermitida;
    return s;
}

QString HistServicos(const QString &tipo, Historico h)
{
    // `tipo` is placed inside a quoted SQL literal and cast to five characters, so it must be a
    // short constant without quotes; the callers pass "OUTRO" and "SERV". SADT contributes no
    // reason for absence here, so both of those columns are typed NULLs.
    QString s = "SELECT CAST('" + tipo +
        "' AS VARCHAR(5)) AS TIPO, S.CD_UNIDADE, S.NFICHA, S.DATA, "
        "S.CD_ESPEC, E.ESPECIFICACAO AS ESPECIALIDADE, S.CD_MEDICO, M.NOME AS MEDICO, "
        "U.NOMEFANTASIA AS UNIDADE, CAST(NULL AS INTEGER) AS CD_MOTIVO_FALTA, "
        "C.NOME AS CONVENIO, CAST(NULL AS VARCHAR(40)) AS MOTIVO_FALTA FROM SADT S " +
        JuntaEspecMedicoUnidade("S", "CD_ESPEC", "CD_MEDICO", h == Historico::SemFaltasLivres) +
        "LEFT JOIN CONVENIOS C ON C.CD_CONVENIO = S.CD_CONVENIO WHERE (S.NMATRICULA=:NMATRICULA)";
    // replace() changes the string it is called on, so it runs on a copy and the shared constant
    // stays as it is. The result compares EC.CD_ESPEC_PERMITIDA with S.CD_ESPEC; the text
    // EC.CD_ESPEC is not touched, because it does not contain "F.CD_ESPEC".
    if (h == Historico::Permitidas)
        s += " AND " + QString(EspecPermitida).replace("F.CD_ESPEC", "S.CD_ESPEC");
    return s;
}

QString HistProducao(Historico h)
{
    // Only production entries without an attendance number are read; one that carries an NFICHA
    // would otherwise stand in the history beside its own attendance. The alias P is PRODUCAO in
    // this text, whereas in base text F it is the patient. The last three columns need no names,
    // since the first branch of the union supplies them.
    QString s = "SELECT CAST('PROD' AS VARCHAR(5)) AS TIPO, P.CD_UNIDADE, P.NPRODUCAO, P.DATA, "
                "P.CD_ESPEC, E.ESPECIFICACAO AS ESPECIALIDADE, P.CD_MEDICO, M.NOME AS MEDICO, "
                "U.NOMEFANTASIA AS UNIDADE, CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(30)), "
                "CAST(NULL AS VARCHAR(40)) FROM PRODUCAO P " +
        JuntaEspecMedicoUnidade("P", "CD_ESPEC", "CD_MEDICO", h == Historico::SemFaltasLivres) +
        "WHERE P.NFICHA IS NULL AND P.NMATRICULA = :NMATRICULA";
    if (h == Historico::Permitidas)
        s += " AND " + QString(EspecPermitida).replace("F.CD_ESPEC", "P.CD_ESPEC");
    return s;
}

QString HistInternacoes()
{
    // A stay has a clinic and no specialty, so the clinic code, cast to VARCHAR(3), and the clinic
    // name take the two specialty places. The admission date stands fourth, where the union sorts.
    // This branch takes no Historico value: stays are listed in kind 14 too, without the filter on
    // restricted specialties.
    return "SELECT CAST('INTER' AS VARCHAR(5)) AS TIPO, I.CD_UNIDADE, I.CD_INTERNACAO, I.DT_INTERNA, "
           "CAST(I.CD_CLINICA AS VARCHAR(3)), CL.DE_CLINICA AS ESPECIALIDADE, "
           "I.CD_MEDICO_RESPONSAVEL, M.NOME AS MEDICO, U.NOMEFANTASIA AS UNIDADE, "
           "CAST(NULL AS INTEGER), C.NOME AS CONVENIO, CAST(NULL AS VARCHAR(40)) "
           "FROM INTERNACAO I LEFT JOIN CLINICA CL ON CL.CD_CLINICA = I.CD_CLINICA "
           "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = I.CD_MEDICO_RESPONSAVEL "
           "LEFT JOIN CADUNI U ON U.CD_UNIDADE = I.CD_UNIDADE "
           "LEFT JOIN CONVENIOS C ON C.CD_CONVENIO = I.CD_CONVENIO "
           "WHERE (I.NMATRICULA = :NMATRICULA)";
}

// Kinds 27 and 14: attendances, other services, production entries and stays.
QString Historico27(Historico h)
{
    // After a UNION the order is given by position, and 4 is the date in each branch; a column
    // added before it must be added to all four branches and the number raised. Rows of the same
    // day come in no defined order. UNION also merges rows that are equal in all twelve columns.
    return HistAtendimentos(h) + " UNION " + HistServicos("OUTRO", h) + " UNION " + HistProducao(h) + " UNION " +
        HistInternacoes() + " ORDER BY 4 DESC ";
}

// Kinds 52 and 22: attendances without absence, other services and production entries.
QString Historico52(Historico h)
{
    // Services are marked 'SERV' here and 'OUTRO' in the longer history, so code that reads TIPO
    // has to know which kind it ran. Stays are left out, and with Permitidas each of the three
    // branches carries its own specialty condition, all fed by the one parameter :CD_ESPEC.
    return HistAtendimentos(h) + " UNION " + HistServicos("SERV", h) + " UNION " + HistProducao(h) +
        " ORDER BY 4 DESC ";
}

// Kind 45 and its attendance part (kind 49): the date is the fifth column.
const QString Hist45Atendimentos =
    QStringLiteral("SELECT CAST('FA' AS VARCHAR(5)) AS TIPO, F.CD_UNIDADE, F.NFICHA, F.POSCONSULTA, F.DATA, "
                   "F.CD_ESPEC, E.ESPECIFICACAO AS ESPECIALIDADE, F.CD_MEDICO, M.NOME AS MEDICO, "
                   "U.NOMEFANTASIA AS UNIDADE");
// Starts with a blank and is separate from the column list, so that kind 49 can put more columns
// between the two. It ends with a blank too, ready for another join or the condition.
const QString Hist45JuntasF =
    QStringLiteral(" FROM FICHAATENDIMENTO F LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
                   "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
                   "LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE ");
// Ends without a blank, so whatever follows has to begin with one, as " UNION" and " ORDER BY" do.
const QString Hist45OndeF = QStringLiteral("WHERE (F.NMATRICULA = :NMATRICULA) AND (F.CD_MOTIVO_FALTA IS NULL)");

QString Historico45()
{
    // POSCONSULTA stands fourth and moves the date to the fifth place, hence ORDER BY 5 where the
    // other histories use 4. Services and production have no such flag and fill the place with a
    // NULL of one character, which keeps all three branches at ten columns.
    return Hist45Atendimentos + Hist45JuntasF + Hist45OndeF +
        " UNION SELECT CAST('OUTRO' AS VARCHAR(5)), S.CD_UNIDADE, S.NFICHA, CAST(NULL AS VARCHAR(1)), "
        "S.DATA, S.CD_ESPEC, E.ESPECIFICACAO, S.CD_MEDICO, M.NOME, U.NOMEFANTASIA FROM SADT S " +
        JuntaEspecMedicoUnidade("S", "CD_ESPEC", "CD_MEDICO", false) +
        "WHERE (S.NMATRICULA = :NMATRICULA)"
        " UNION SELECT CAST('PROD' AS VARCHAR(5)), P.CD_UNIDADE, P.NPRODUCAO, CAST(NULL AS VARCHAR(1)), "
        "P.DATA, P.CD_ESPEC, E.ESPECIFICACAO, P.CD_MEDICO, M.NOME, U.NOMEFANTASIA FROM PRODUCAO P " +
        JuntaEspecMedicoUnidade("P", "CD_ESPEC", "CD_MEDICO", false) +
        "WHERE (P.NFICHA IS NULL) AND (P.NMATRICULA = :NMATRICULA) ORDER BY 5 DESC ";
}

// Kind 4 and its variants: the patient's five latest other attendances, one row per
// procedure and diagnosis.
const QString Ultimos5 =
    QStringLiteral("SELECT FIRST(5) F.CD_UNIDADE, F.NFICHA, F.DATA, F.HORA, F.DESCEXCLI, F.RECEITA, "
                   "F.CONDUTA_TRIAGEM, F.CONDUTA, F.CD_MEDICO, M.NOME AS MEDICO, F.CD_TIPOFICHA, TF.TIPOFICHA, "
                   "F.PESO, F.ESTATURA, F.PRESSAO1, F.PRESSAO2, F.TEMPERATURA, F.GLICEMIA_CAPILAR, "
                   "F.GLICEMIA_TIPO, F.PER_ENCEFALICO, F.BPM, F.RPM, F.CD_ESPEC, E.ESPECIFICACAO, F.CD_RISCO, "
                   "R.DE_RISCO, R.COR_GRID, U.NOMEFANTASIA, PF.CD_PROCED, PR.NOME AS PROCEDIMENTO, CF.CD_CID, "
                   "CI.DESCRICAO AS DE_CID "
                   "FROM FICHAATENDIMENTO F LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
                   "LEFT JOIN TIPOFICHA TF ON TF.CD_TIPOFICHA = F.CD_TIPOFICHA "
                   "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
                   "LEFT JOIN RISCO R ON R.CD_RISCO = F.CD_RISCO "
                   "LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE "
                   "LEFT JOIN PROCEDFICHA PF ON PF.CD_UNIDADE = F.CD_UNIDADE AND PF.NFICHA = F.NFICHA "
                   "LEFT JOIN CADPROCED PR ON PR.CD_PROCED = PF.CD_PROCED "
                   "LEFT JOIN CIDFICHA CF ON CF.CD_UNIDADE = F.CD_UNIDADE AND CF.NFICHA = F.NFICHA "
                   "LEFT JOIN CID CI ON CI.CD_CID = CF.CD_CID ");
QString Ultimos5Onde(const QString &extra)
{
    // `extra` is inserted between the last condition and the order, so it must be empty or begin
    // with " AND". Each parameter it names has to be bound in addition to :NMATRICULA and :NFICHA;
    // kind 44, for example, needs four values.
    return Ultimos5 + "WHERE (F.NMATRICULA = :NMATRICULA) AND (F.NFICHA <> :NFICHA)" + extra +
        " ORDER BY F.DATA DESC, F.HORA DESC";
}

// Names of the unit, specialty, professional and insurer of an attendance.
const QString JuntasNomes = QStringLiteral("LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE "
                                           "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
                                           "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
                                           "LEFT JOIN CONVENIOS CO ON CO.CD_CONVENIO = F.CD_CONVENIO ");
// Usable only together with JuntasNomes, which defines the aliases U, E, M and CO. There is no
// comma at either end, so the caller writes it, as in "SELECT F.*, " before this text.
const QString ColunasNomes = QStringLiteral("U.NOMEFANTASIA, E.ESPECIFICACAO, M.NOME AS MEDICO, CO.NOME AS CONVENIO");

// The clinical attendance in full (kinds 9, 18, 26): the record, its e-SUS and
// prenatal companions, patient, chart, professionals, insurer, CBO, risk and user.
QString Completa(bool oftalmo, const QString &especJoin, const QString &onde)
{
    // F.* comes first, so the record's own CD_UNIDADE and NFICHA precede the columns of the same
    // name in FE.*, FO.* and PNG.*. Those copies are NULL when the companion row does not exist,
    // so a reader that takes a later one could miss the key.
    QString s = "SELECT F.*, FE.*, ";
    // The columns of FO may be selected only if its join is added below under the same flag;
    // changing one test without the other makes the statement fail.
    if (oftalmo)
        s += "FO.*, ";
    // E.ESPECIFICACAO and E.CD_CBO rely on `especJoin`, which the caller supplies: it must define
    // the alias E and end with a blank. This lets kind 9 filter by specialty in the join itself,
    // while kinds 18 and 26 only look the name up.
    s += "PNG.*, U.NOMEFANTASIA, U.CNES, P.NOME AS PACIENTE, P.DATANASCIMENTO, P.SEXO, P.MAE, P.PAI, "
         "P.ENDERECO, P.NUMERO, P.COMPLEMENTO, P.CEP, P.CPF, P.RG, P.NCARTAO, P.HIPERTENSO, "
         "P.DIABETICO, P.ALERTA, P.ALERTA_RESTRITO, P.ALERTA_RISCO, P.AUTISTA, P.ESCOLARIDADE, "
         "TE.DE_TIPOESC, CC.USOMUN AS PRONTUARIO_FISICO, E.ESPECIFICACAO, E.CD_CBO, CB.DE_CBO, "
         "M.NOME AS MEDICO, M.CNS AS CNS_MEDICO, M.CPF AS CPF_MEDICO, M.NUMEROCR AS CR_MEDICO, "
         "TM.NOME AS MEDICO_TRIAGEM, CO.NOME AS CONVENIO, R.DE_RISCO, R.COR_GRID, US.NOME AS USUARIO, "
         "C1.DE_CIAP AS DE_CIAP_S, C2.DE_CIAP AS DE_CIAP_A, C3.DE_CIAP AS DE_CIAP_P "
         "FROM FICHAATENDIMENTO F " +
        especJoin + "LEFT JOIN FICHAATENDIMENTO_ESUS FE ON FE.CD_UNIDADE = F.CD_UNIDADE AND FE.NFICHA = F.NFICHA ";
    if (oftalmo)
        s += "LEFT JOIN FICHAATENDIMENTO_OFTALMO FO ON FO.CD_UNIDADE = F.CD_UNIDADE AND FO.NFICHA = F.NFICHA ";
    // PRONTUARIO_FISICO is looked up by patient and unit together, so the same patient can have a
    // different value in another unit. CB depends on E, which `especJoin` has already joined.
    // `onde` comes last and brings the WHERE clause and, if wanted, the order.
    s += "LEFT JOIN SPN_ACOMPANHAMENTO PNG ON PNG.CD_UNIDADE = F.CD_UNIDADE AND PNG.NFICHA = F.NFICHA "
         "LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE "
         "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = F.NMATRICULA "
         "LEFT JOIN CADSOCIAL_CADUNI CC ON CC.NMATRICULA = F.NMATRICULA AND CC.CD_UNIDADE = F.CD_UNIDADE "
         "LEFT JOIN TIPOESCOLARIDADE TE ON TE.CD_TIPOESC = P.ESCOLARIDADE "
         "LEFT JOIN TU_CBO CB ON CB.CD_CBO = E.CD_CBO "
         "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
         "LEFT JOIN CADMEDICO TM ON TM.CD_MEDICO = F.CD_MEDICO_TRIAGEM "
         "LEFT JOIN CONVENIOS CO ON CO.CD_CONVENIO = F.CD_CONVENIO "
         "LEFT JOIN RISCO R ON R.CD_RISCO = F.CD_RISCO "
         "LEFT JOIN USUARIOS US ON US.CODIGO = F.CD_USUARIO "
         "LEFT JOIN CADCIAP C1 ON C1.CD_CIAP = F.CD_CIAP_S "
         "LEFT JOIN CADCIAP C2 ON C2.CD_CIAP = F.CD_CIAP_A "
         "LEFT JOIN CADCIAP C3 ON C3.CD_CIAP = F.CD_CIAP_P " +
        onde;
    return s;
}

// Kinds 29 and 47: attendances without absence with the APAC data of the record.
const QString ColunasApac =
    QStringLiteral("F.DATA, F.NFICHA, F.CD_UNIDADE, F.HORA, F.CD_ESPEC, E.ESPECIFICACAO, F.CD_MEDICO, "
                   "M.NOME AS MEDICO, FA.CD_UNIDADE_APAC, UA.NOMEFANTASIA AS UNIDADE_APAC, FA.CD_MEDICO_APAC, "
                   "MA.NOME AS MEDICO_APAC, FA.CD_CARATER_ATEND, FA.CD_COBRANCA, MC.DE_MOTIVO_COB, "
                   "FA.CD_CID_PRINC, FA.CD_CID_SEC, FA.CD_CID_ASSOC");
// FA is matched by unit and record number, and UA, MA and MC hang on FA, so it must be joined
// before them. An attendance without an APAC row stays in the result with those columns NULL. The
// unit and professional here are those of the APAC, apart from the attendance's own M.
const QString JuntasApac =
    QStringLiteral("LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
                   "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
                   "LEFT JOIN FICHAATENDIMENTO_APAC FA ON FA.CD_UNIDADE = F.CD_UNIDADE AND FA.NFICHA = F.NFICHA "
                   "LEFT JOIN CADUNI UA ON UA.CD_UNIDADE = FA.CD_UNIDADE_APAC "
                   "LEFT JOIN CADMEDICO MA ON MA.CD_MEDICO = FA.CD_MEDICO_APAC "
                   "LEFT JOIN MOTIVO_COBRANCA MC ON MC.CD_COBRANCA = FA.CD_COBRANCA ");

// Kinds 99, 101, 103 to 105: held consultations, e-SUS records and triage in sequence.
const QString Consultas =
    QStringLiteral("WHERE (F.NMATRICULA = :NMATRICULA) AND (F.CD_MOTIVO_FALTA IS NULL) AND ((F.POSCONSULTA = 'S') "
                   "OR (F.FLG_ESUS = 'S') OR ((F.FLG_TRIAGEM = 'S') AND (F.FLG_SEQUENCIA = 'S'))) AND ");
// Supplies the aliases that Consultas, IdadeAnos and the column lists of these kinds use. P is
// needed for the birth date, not only for the name. It ends with a blank so that Consultas, or the
// plain WHERE of kind 104, can follow.
const QString JuntasConsultas =
    QStringLiteral("FROM FICHAATENDIMENTO F LEFT JOIN CADSOCIAL P ON P.NMATRICULA = F.NMATRICULA "
                   "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
                   "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
                   "LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE "
                   "LEFT JOIN CADCIAP C1 ON C1.CD_CIAP = F.CD_CIAP_S ");
// Age in whole years on the day of the attendance.
QString IdadeAnos(const QString &nome = QStringLiteral("IDADE"))
{
    // Needs the aliases P and F in the query. The days between birth and attendance are divided by
    // the mean length of a year and the fraction is cut off: 10000 days / 365.25 = 27.37..., which
    // gives 27. A NULL birth date or attendance date gives a NULL age.
    return "CAST(TRUNC(DATEDIFF(DAY FROM P.DATANASCIMENTO TO F.DATA) / 365.25) AS INTEGER) AS " + nome;
}
QString Sinais103(const QString &primeiros)
{
    // `primeiros` goes straight after SELECT and must be empty or end with a blank, as "FIRST 10 "
    // does. The date and the hour stand in places 4 and 5, which the callers sort by, so new
    // columns belong after them. PRESSAO_ART joins both pressures as in '120 X 80' and is NULL as
    // soon as one of them is NULL.
    return "SELECT " + primeiros + "F.CD_UNIDADE, F.NFICHA, F.NMATRICULA, F.DATA, F.HORA, P.NOME AS PACIENTE, " +
        IdadeAnos() +
        ", F.CD_ESPEC, E.ESPECIFICACAO, F.CD_MEDICO, M.NOME AS MEDICO, M.CNS AS CNS_MEDICO, "
        "M.NUMEROCR AS CR_MEDICO, U.NOMEFANTASIA, F.PRESSAO1||' X '||F.PRESSAO2 AS PRESSAO_ART, "
        "F.PESO, F.ESTATURA, F.TEMPERATURA, F.GLICEMIA_CAPILAR, F.GLICEMIA_TIPO, F.PER_ENCEFALICO, "
        "F.BPM, F.RPM, F.DESCEXCLI, F.RECEITA, F.CONDUTA_TRIAGEM, F.CONDUTA, F.CD_CIAP_S, "
        "C1.DE_CIAP AS DE_CIAP_S " +
        JuntasConsultas;
}

// The patient's procedures (kinds 15 and 23): unit, professional, date, procedure.
QString ProcedFonte(const QString &tipo, const QString &from, const QString &a, const QString &medico,
                    const QString &data, const QString &proced, const QString &nome, const QString &extraJoin,
                    const QString &onde)
{
    // Gives every source the same seven columns, with the date fifth. `a` is the alias declared in
    // `from`; `medico`, `data`, `proced` and `nome` are full SQL expressions, so a date may be a
    // COALESCE. `extraJoin` must end with a blank and define the aliases used by those
    // expressions. All arguments go into the statement as they are, so they have to be constants
    // and not user input.
    return "SELECT CAST('" + tipo + "' AS VARCHAR(5)) AS TIPO, " + a +
        ".CD_UNIDADE, "
        "U.NOMEFANTASIA AS UNIDADE, M.NOME AS MEDICO, " +
        data + " AS DATA, " + proced + " AS CD_PROCED, " + nome + " AS PROCEDIMENTO FROM " + from + " " + extraJoin +
        "LEFT JOIN CADUNI U ON U.CD_UNIDADE = " + a +
        ".CD_UNIDADE "
        "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = " +
        medico + " " + onde;
}

QString Procedimentos(bool permitidas)
{
    const QString espec = permitidas ? " AND " + EspecPermitida : QString();
    // Puts the alias of each source into the shared condition, so "S" turns F.CD_ESPEC into
    // S.CD_ESPEC. When `permitidas` is false the text is empty and stays empty, and the WHERE
    // clause ends after the patient. It works on a copy, so `espec` can be used again for the next
    // source.
    auto esp = [&](const QString &a) { return QString(espec).replace("F.CD_ESPEC", a + ".CD_ESPEC"); };
    // The INNER JOIN on the procedure table leaves out attendances and services that have no
    // procedure, while the LEFT JOIN on CADPROCED keeps a procedure whose code has no entry, with
    // a NULL name. PRODUCAO holds the code in its own row and needs no such table; entries tied to
    // an attendance are excluded there.
    QString s = ProcedFonte("FA", "FICHAATENDIMENTO F", "F", "F.CD_MEDICO", "F.DATA", "PF.CD_PROCED", "PR.NOME",
                            "INNER JOIN PROCEDFICHA PF ON PF.CD_UNIDADE = F.CD_UNIDADE AND PF.NFICHA = F.NFICHA "
                            "LEFT JOIN CADPROCED PR ON PR.CD_PROCED = PF.CD_PROCED ",
                            "WHERE (F.NMATRICULA = :NMATRICULA)" + esp("F")) +
        " UNION " +
        ProcedFonte("OUTRO", "SADT S", "S", "S.CD_MEDICO", "S.DATA", "PS.CD_PROCED", "PR.NOME",
                    "INNER JOIN PROCEDSADT PS ON PS.CD_UNIDADE = S.CD_UNIDADE AND PS.NFICHA = S.NFICHA "
                    "LEFT JOIN CADPROCED PR ON PR.CD_PROCED = PS.CD_PROCED ",
                    "WHERE (S.NMATRICULA = :NMATRICULA)" + esp("S")) +
        " UNION " +
        ProcedFonte("PROD", "PRODUCAO P", "P", "P.CD_MEDICO", "P.DATA", "P.CD_PROCED", "PR.NOME",
                    "LEFT JOIN CADPROCED PR ON PR.CD_PROCED = P.CD_PROCED ",
                    "WHERE (P.NFICHA IS NULL) AND (P.NMATRICULA = :NMATRICULA)" + esp("P"));
    // Stays enter only the unrestricted list. Each is read twice: the procedure of ID_PROCED with
    // the requesting professional on the admission date, and that of ID_PROCED_REA with the
    // responsible one on the discharge date. Admitted on the 3rd and discharged on the 7th, a stay
    // gives a row for each day; while it has no discharge date, both fall on the 3rd. If either
    // procedure is missing, its INNER JOIN drops that row alone.
    if (!permitidas)
        s += " UNION " +
            ProcedFonte("INTER", "INTERNACAO I", "I", "I.CD_MEDICO_SOLIC", "I.DT_INTERNA", "PI.CD_PROCED",
                        "PI.DE_PROCED", "INNER JOIN PROCEDIMENTO PI ON PI.ID_PROCED = I.ID_PROCED ",
                        "WHERE (I.NMATRICULA = :NMATRICULA)") +
            " UNION " +
            ProcedFonte("INTER", "INTERNACAO I", "I", "I.CD_MEDICO_RESPONSAVEL", "COALESCE(I.DT_SAIDA, I.DT_INTERNA)",
                        "PI.CD_PROCED", "PI.DE_PROCED", "INNER JOIN PROCEDIMENTO PI ON PI.ID_PROCED = I.ID_PROCED_REA ",
                        "WHERE (I.NMATRICULA = :NMATRICULA)");
    // Place 5 is DATA in the list built by ProcedFonte, for every branch.
    return s + " ORDER BY 5 DESC ";
}

QString Texto(int TipoSQL)
{
    // Each kind has its own parameters and columns, so the caller must bind and read exactly what
    // its number implies. Numbers without a case, such as 31 or 33, fall through to a null string.
    switch (TipoSQL) {
    case 0: return F;
    case 1: return F + "WHERE (F.CD_UNIDADE = -1) AND (F.NFICHA = -1)";
    case 2: return F + "WHERE (F.CD_UNIDADE = :CD_UNIDADE) AND (F.NFICHA = :NFICHA)";
    case 3: return F + "WHERE (F.NMATRICULA = :NMATRICULA) " + "ORDER BY F.DATA DESC, F.NFICHA DESC ";
    case 4: return Ultimos5Onde({});
    case 5:
        return "SELECT F.CD_ESPEC, E.ESPECIFICACAO, COUNT(*) AS QTD FROM FICHAATENDIMENTO F "
               "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
               "WHERE (F.CD_UNIDADE = :CD_UNIDADE) AND (F.DATA= :DATA) "
               "GROUP BY F.CD_ESPEC, E.ESPECIFICACAO";
    case 6:
        return " WHERE (F.CD_UNIDADE = :UNIDADE) AND (F.DATA = :DATA) AND (F.CD_MEDICO = :CD_MEDICO OR "
               ":TODOS = 'T') AND (F.HORA BETWEEN :HORAINI AND :HORAFIM) ORDER BY F.NFICHA";
    // MAX over no rows gives one row with NULL, so for a unit without attendances the result is
    // not 0. The column has no alias and has to be read by position.
    case 7: return "SELECT MAX(NFICHA) FROM FICHAATENDIMENTO WHERE (CD_UNIDADE= :CD_UNIDADE) ";
    case 8:
        // The place of the patient is followed from bed to room to sector, and the sector is
        // matched by unit as well as by code. Without a bed all of these are NULL. Requisitions
        // are counted in a subquery, so an attendance with three of them remains one row with
        // QTD_REQ 3. The value 0 for :CD_UNIDADE selects all units.
        return "SELECT F.CD_UNIDADE, F.NFICHA, F.DATA, F.HORA, F.NMATRICULA, P.NOME AS PACIENTE, "
               "F.CD_MEDICO, M.NOME AS MEDICO, F.CD_MOTIVO_FALTA, MF.DE_MOTIVO_FALTA, F.CD_RISCO, "
               "R.DE_RISCO, R.COR_GRID, F.CD_LEITO, L.DE_LEITO, Q.CD_QUARTO, Q.DE_QUARTO, S.CD_SETOR, "
               "S.DE_SETOR, F.CD_CONVENIO, CO.NOME AS CONVENIO, (SELECT COUNT(*) FROM REQUISICAO RQ "
               "WHERE RQ.CD_UNIDADE_FA = F.CD_UNIDADE AND RQ.NFICHA = F.NFICHA) AS QTD_REQ "
               "FROM FICHAATENDIMENTO F LEFT JOIN CADSOCIAL P ON P.NMATRICULA = F.NMATRICULA "
               "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
               "LEFT JOIN FICHAATENDIMENTO_MOTIVO_FALTA MF ON MF.CD_MOTIVO_FALTA = F.CD_MOTIVO_FALTA "
               "LEFT JOIN RISCO R ON R.CD_RISCO = F.CD_RISCO "
               "LEFT JOIN LEITO L ON L.CD_LEITO = F.CD_LEITO "
               "LEFT JOIN QUARTO_APTO Q ON Q.CD_QUARTO = L.CD_QUARTO "
               "LEFT JOIN SETOR S ON S.CD_UNIDADE = F.CD_UNIDADE AND S.CD_SETOR = Q.CD_SETOR "
               "LEFT JOIN CONVENIOS CO ON CO.CD_CONVENIO = F.CD_CONVENIO "
               "WHERE (F.CD_UNIDADE = :CD_UNIDADE OR 0 = :CD_UNIDADE)";
    case 9:
        // Two specialty filters act together. The join removes restricted specialties first, so
        // '000' in :CD_ESPEC opens every specialty except those, and any other code leaves the
        // unrestricted ones that are permitted to it. Only held consultations without an absence
        // are listed, latest first.
        return Completa(false, EspecLivre("F", "CD_ESPEC"),
                        "WHERE (F.NMATRICULA = :NMATRICULA) AND (F.POSCONSULTA = 'S') AND "
                        "(F.CD_MOTIVO_FALTA IS NULL) AND " +
                            EspecPermitidaOuTodas + " ORDER BY F.DATA DESC, F.HORA DESC");
    case 10: return Ultimos5 + "WHERE (F.CD_UNIDADE = -1)";
    case 11:
        return F + " WHERE (F.FLG_HIPERDIA = 'S') " + "AND (F.NMATRICULA = :NMATRICULA) " +
            "ORDER BY F.DATA DESC, F.NFICHA DESC ";
    case 12:
        return "SELECT FIRST(1) F.*, U.NOMEFANTASIA, M.NOME AS MEDICO, P.NOME AS PACIENTE, "
               "E.ESPECIFICACAO FROM FICHAATENDIMENTO F LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE "
               "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
               "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = F.NMATRICULA "
               "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
               "WHERE (F.NMATRICULA = :NMATRICULA) ORDER BY F.DATA DESC, F.HORA DESC";
    case 13:
        // The joins produce one row per prescribed item, and DISTINCT brings them back to one per
        // attendance: a prescription with three items still gives a single row. The INNER JOIN on
        // RECEITA_ITEM leaves out a prescription that has no items.
        return "SELECT DISTINCT FA.CD_UNIDADE, FA.NFICHA, FA.DATA, FA.HORA FROM FICHAATENDIMENTO FA "
               "INNER JOIN RECEITA R ON R.CD_UNIDADE = FA.CD_UNIDADE AND R.NFICHA = FA.NFICHA "
               "INNER JOIN RECEITA_ITEM RI ON RI.ID_RECEITA = R.ID_RECEITA "
               "WHERE (FA.NMATRICULA = :NMATRICULA) ORDER BY FA.DATA DESC, FA.HORA DESC";
    case 14: return Historico27(Historico::SemFaltasLivres);
    case 15: return Procedimentos(false);
    case 16:
        // The latest triage up to and including :DATA, with the later hour first on the same day.
        // :NFICHA keeps the record at hand from being returned as its own predecessor.
        return "SELECT FIRST 1 * FROM FICHAATENDIMENTO WHERE (FLG_TRIAGEM = 'S') AND (NMATRICULA = "
               ":NMATRICULA) AND (DATA <= :DATA) AND (NFICHA <> :NFICHA) ORDER BY DATA DESC, HORA DESC ";
    case 17:
        return "SELECT CAST('FA' AS VARCHAR(5)) AS TIPO, F.CD_UNIDADE, F.NFICHA, F.DATA, F.CD_ESPEC, "
               "E.ESPECIFICACAO AS ESPECIALIDADE, F.CD_MEDICO, M.NOME AS MEDICO, "
               "U.NOMEFANTASIA AS UNIDADE, F.CD_ENCAM, F.CD_MOTIVO_FALTA, "
               "MF.DE_MOTIVO_FALTA AS MOTIVO_FALTA FROM FICHAATENDIMENTO F "
               "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
               "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE "
               "LEFT JOIN FICHAATENDIMENTO_MOTIVO_FALTA MF ON MF.CD_MOTIVO_FALTA = F.CD_MOTIVO_FALTA "
               "WHERE (F.NMATRICULA = :NMATRICULA) ORDER BY 4 DESC ";
    case 18:
        return Completa(true, "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC ",
                        "WHERE (F.CD_UNIDADE = :CD_UNIDADE) AND (F.NFICHA = :NFICHA )");
    case 19:
        return "SELECT F.*, " + ColunasNomes + " FROM FICHAATENDIMENTO F " + JuntasNomes +
            "WHERE (F.NMATRICULA = :NMATRICULA) ORDER BY F.DATA DESC, F.HORA DESC";
    case 20:
        // Procedures and diagnoses are joined independently, so the rows are their combinations:
        // two procedures and three diagnoses give six rows. A reader must take the distinct values
        // of each side before it counts or adds up. FLG_EXIGE_GUIA_CONTA is 'S' both for an
        // insurer with an empty flag and for an attendance without an insurer.
        return "SELECT F.*, PF.CD_PROCED, PR.NOME AS PROCEDIMENTO, CF.CD_CID, CI.DESCRICAO AS DE_CID, "
               "P.NOME AS PACIENTE, P.DATANASCIMENTO, P.SEXO, P.NCARTAO, P.ENDERECO, P.NUMERO, "
               "P.COMPLEMENTO, P.CEP, P.CD_MUNICIPIO AS CD_MUNICIPIO_P, E.ESPECIFICACAO, E.CD_CBO, "
               "C.DE_CARATER_ATEND, CO.NOME AS CONVENIO, "
               "COALESCE(CO.FLG_EXIGE_GUIA_CONTA,'S') AS FLG_EXIGE_GUIA_CONTA "
               "FROM FICHAATENDIMENTO F "
               "LEFT JOIN PROCEDFICHA PF ON PF.CD_UNIDADE = F.CD_UNIDADE AND PF.NFICHA = F.NFICHA "
               "LEFT JOIN CADPROCED PR ON PR.CD_PROCED = PF.CD_PROCED "
               "LEFT JOIN CIDFICHA CF ON CF.CD_UNIDADE = F.CD_UNIDADE AND CF.NFICHA = F.NFICHA "
               "LEFT JOIN CID CI ON CI.CD_CID = CF.CD_CID "
               "LEFT JOIN CADSOCIAL P ON P.NMATRICULA = F.NMATRICULA "
               "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
               "LEFT JOIN TU_CARATER_ATENDIMENTO C ON C.CD_CARATER_ATEND = F.CD_CARATER_ATEND "
               "LEFT JOIN CONVENIOS CO ON CO.CD_CONVENIO = F.CD_CONVENIO "
               "WHERE (F.CD_UNIDADE = :CD_UNIDADE) AND (F.NFICHA = :NFICHA)";
    // A missing discharge hour counts as 00:00, so a discharge dated today without an hour is
    // already past and returns no row, while one dated tomorrow still does. The two states need
    // different flags: 'S' goes with no discharge date, 'A' with a date. An empty result therefore
    // means that the patient is not in observation at that moment.
    case 21:
        // Still in observation: not discharged, or discharged to a moment yet to come.
        return "SELECT F.CD_UNIDADE, F.NFICHA, F.DATA, F.FLG_OBSERVACAO, F.DT_ALTA, F.HR_ALTA "
               "FROM FICHAATENDIMENTO F WHERE (F.CD_UNIDADE = :CD_UNIDADE) AND (F.NFICHA = :NFICHA) AND "
               "(F.DATA <= :DATA) AND "
               "(((F.FLG_OBSERVACAO = 'S') AND (F.DT_ALTA IS NULL)) OR ((F.FLG_OBSERVACAO = 'A') AND "
               "(F.DT_ALTA IS NOT NULL) AND (F.DT_ALTA + COALESCE(F.HR_ALTA, TIME '00:00') > "
               "CURRENT_TIMESTAMP)))";
    case 22: return Historico52(Historico::Permitidas);
    case 23: return Procedimentos(true);
    case 24: return Ultimos5Onde(" AND (F.CD_ESPEC = :CD_ESPEC)");
    case 25:
        // One measured value out of pressure, weight, height or glucose is enough for an
        // attendance to appear. The four tests stand in their own parentheses, because AND binds
        // tighter than OR and the patient and specialty conditions have to hold for all of them.
        return "SELECT F.*, " + ColunasNomes + " FROM FICHAATENDIMENTO F " + JuntasNomes +
            "WHERE (F.NMATRICULA = :NMATRICULA) AND ((F.PRESSAO1 IS NOT NULL) OR (F.PESO IS NOT NULL) "
            "OR (F.ESTATURA IS NOT NULL) OR (F.GLICEMIA_CAPILAR IS NOT NULL)) AND " +
            EspecPermitida + " ORDER BY F.DATA DESC, F.HORA DESC";
    case 26:
        // Both ends of the date interval are included. The patient and the unit are fixed, and no
        // order is given, so the caller cannot count on the sequence of the rows.
        return Completa(false, "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC ",
                        "WHERE (F.CD_UNIDADE = :CD_UNIDADE) AND (F.NMATRICULA = :NMATRICULA) AND "
                        "(F.DATA BETWEEN :DATA1 AND :DATA2)");
    case 27: return Historico27(Historico::Completo);
    case 28: return HistAtendimentos(Historico::Permitidas) + " ORDER BY 4 DESC ";
    case 29:
        // One row per procedure; the LEFT JOIN keeps an attendance without any, with CD_PROCED
        // NULL.
        return "SELECT " + ColunasApac + ", PF.CD_PROCED FROM FICHAATENDIMENTO F " + JuntasApac +
            "LEFT JOIN PROCEDFICHA PF ON PF.CD_UNIDADE = F.CD_UNIDADE AND PF.NFICHA = F.NFICHA "
            "WHERE (F.NMATRICULA = :NMATRICULA) ORDER BY F.DATA DESC, F.HORA DESC";
    case 30:
        // Offers three candidate entries of PROCEDIMENTO for each procedure, numbered 1 to 3, and
        // leaves the choice to the reader, who also gets the insurer's table code CD_TAB_HOSP to
        // compare. A candidate is NULL when PROCED_AMB has no link for it. The starting point is
        // the attendance's procedures, so a record without procedures gives no rows.
        return "SELECT I.*, CO.CD_TAB_HOSP, PA.COD_AMB_CADPROCED, P1.CD_TABELA AS CD_TABELA_1, "
               "P1.ID_PROCED AS ID_PROCED_1, P2.CD_TABELA AS CD_TABELA_2, P2.ID_PROCED AS ID_PROCED_2, "
               "P3.CD_TABELA AS CD_TABELA_3, P3.ID_PROCED AS ID_PROCED_3 FROM PROCEDFICHA I "
               "INNER JOIN FICHAATENDIMENTO F ON F.CD_UNIDADE = I.CD_UNIDADE AND F.NFICHA = I.NFICHA "
               "LEFT JOIN CONVENIOS CO ON CO.CD_CONVENIO = F.CD_CONVENIO "
               "LEFT JOIN PROCED_AMB PA ON PA.CD_PROCED = I.CD_PROCED "
               "LEFT JOIN PROCEDIMENTO P1 ON P1.ID_PROCED = PA.ID_PROCED_TUSS "
               "LEFT JOIN PROCEDIMENTO P2 ON P2.ID_PROCED = PA.ID_PROCED_AMB "
               "LEFT JOIN PROCEDIMENTO P3 ON P3.ID_PROCED = PA.ID_PROCED_CBHPM "
               "WHERE F.CD_UNIDADE = :CD_UNIDADE AND F.NFICHA = :NFICHA";
    case 32:
        // Unites what did not take place: 'FA' for attendances with a reason for absence, 'AC' for
        // rows of AGENDA and 'AS' for rows of AGENDASERV whose FLG_REALIZOU is 'N'. CODIGO is a
        // number from a different table in each branch, so it identifies a row only together with
        // TIPO and the unit. A NULL flag does not equal 'N' and leaves the appointment out. The
        // date is the fourth of ten columns.
        return "SELECT CAST('FA' AS VARCHAR(5)) AS TIPO, F.CD_UNIDADE, F.NFICHA AS CODIGO, F.DATA, "
               "F.HORA, F.CD_ESPEC, E.ESPECIFICACAO AS ESPECIALIDADE, M.NOME AS MEDICO, "
               "U.NOMEFANTASIA AS UNIDADE, MF.DE_MOTIVO_FALTA AS MOTIVO_FALTA FROM FICHAATENDIMENTO F "
               "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = F.CD_ESPEC "
               "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = F.CD_MEDICO "
               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = F.CD_UNIDADE "
               "LEFT JOIN FICHAATENDIMENTO_MOTIVO_FALTA MF ON MF.CD_MOTIVO_FALTA = F.CD_MOTIVO_FALTA "
               "WHERE (F.NMATRICULA = :NMATRICULA) AND (F.CD_MOTIVO_FALTA IS NOT NULL) "
               "UNION SELECT CAST('AC' AS VARCHAR(5)), A.CD_UNIDADE, A.CD_AGENDA, A.DATARETORNO, A.HORA, "
               "A.CD_ESPEC, E.ESPECIFICACAO, M.NOME, U.NOMEFANTASIA, CAST(NULL AS VARCHAR(40)) "
               "FROM AGENDA A LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = A.CD_ESPEC "
               "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = A.CD_MEDICO "
               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = A.CD_UNIDADE "
               "WHERE (A.NMATRICULA = :NMATRICULA) AND (A.FLG_REALIZOU = 'N') "
               "UNION SELECT CAST('AS' AS VARCHAR(5)), S.CD_UNIDADE, S.CD_AGENDASERV, S.DATA, S.HORA, "
               "CAST(NULL AS VARCHAR(3)), SV.DE_SERVICO, CAST(NULL AS VARCHAR(60)), U.NOMEFANTASIA, "
               "CAST(NULL AS VARCHAR(40)) FROM AGENDASERV S "
               "LEFT JOIN CADSERVICO SV ON SV.CD_SERVICO = S.CD_SERVICO "
               "LEFT JOIN CADUNI U ON U.CD_UNIDADE = S.CD_UNIDADE "
               "WHERE (S.NMATRICULA = :NMATRICULA) AND (S.FLG_REALIZOU = 'N') ORDER BY 4 DESC ";
    case 34: return Ultimos5Onde(" AND (F.CD_MEDICO = :CD_MEDICO)");
    // Renames the four text columns of the previous consultation to the SOAP sections, so the
    // reader finds them under those names and not under the table's. The specialty condition
    // allows a consultation from another specialty, provided it is permitted to :CD_ESPEC.
    case 35:
        return "SELECT FIRST 1 F.CD_UNIDADE, F.NFICHA, F.DATA, F.RECEITA AS SUBJETIVO, "
               "F.CONDUTA_TRIAGEM AS OBJETIVO, F.DESCEXCLI AS AVALIACAO, F.CONDUTA AS PLANO "
               "FROM FICHAATENDIMENTO F WHERE (F.NMATRICULA = :NMATRICULA) AND (F.NFICHA <> :NFICHA) "
               "AND (F.POSCONSULTA = 'S') AND (F.CD_MOTIVO_FALTA IS NULL) AND " +
            EspecPermitida + " ORDER BY F.DATA DESC, F.HORA DESC";
    case 37:
        return "SELECT NFICHA FROM FICHAATENDIMENTO WHERE CD_UNIDADE = :CD_UNIDADE AND "
               "NFICHA_ANTERIOR = :NFICHA ";
    case 44: return Ultimos5Onde(" AND (F.CD_MEDICO = :CD_MEDICO) AND (F.CD_ESPEC = :CD_ESPEC)");
    case 45: return Historico45();
    case 46:
        // Accepts a held consultation or a triage, whereas the fragment Consultas accepts a triage
        // only when it is also marked FLG_SEQUENCIA.
        return "SELECT F.*, " + ColunasNomes + " FROM FICHAATENDIMENTO F " + JuntasNomes +
            "WHERE (F.NMATRICULA = :NMATRICULA) AND (F.CD_MOTIVO_FALTA IS NULL) AND "
            "((F.POSCONSULTA = 'S') OR (F.FLG_TRIAGEM = 'S')) ORDER BY F.DATA DESC, F.HORA DESC";
    case 47:
        // The first half reads the procedures of the attendance, the second the production entries
        // tied to it. ORDEM keeps the halves apart: the same procedure from both sources stays as
        // two rows, 0 and 1, which UNION would otherwise merge. The second half joins PRODUCAO by
        // INNER JOIN, so an attendance without production does not gain an extra empty row. The
        // order is by date, record number and unit, the first three places of ColunasApac.
        return "SELECT " + ColunasApac +
            ", CAST(0 AS INTEGER) AS ORDEM, PF.CD_PROCED "
            "FROM FICHAATENDIMENTO F " +
            JuntasApac +
            "LEFT JOIN PROCEDFICHA PF ON PF.CD_UNIDADE = F.CD_UNIDADE AND PF.NFICHA = F.NFICHA "
            "WHERE (F.NMATRICULA = :NMATRICULA) AND (F.CD_MOTIVO_FALTA IS NULL) "
            "UNION SELECT " +
            ColunasApac +
            ", CAST(1 AS INTEGER) AS ORDEM, PR.CD_PROCED "
            "FROM FICHAATENDIMENTO F " +
            JuntasApac +
            "INNER JOIN PRODUCAO PR ON PR.CD_UNIDADE = F.CD_UNIDADE AND PR.NFICHA = F.NFICHA "
            "WHERE (F.NMATRICULA = :NMATRICULA) AND (F.CD_MOTIVO_FALTA IS NULL) "
            "ORDER BY 1 DESC, 2 DESC, 3";
    case 48:
        // Uses the ID_PROCED stored in the procedure row itself, so there is a single entry of
        // PROCEDIMENTO and not the three candidates of kind 30. It is returned as ID_PROCEDIMENTO,
        // because I.* already contains a column named ID_PROCED.
        return "SELECT I.*, CO.CD_TAB_HOSP, PR.CD_TABELA, PR.ID_PROCED AS ID_PROCEDIMENTO, "
               "PR.DE_PROCED FROM PROCEDFICHA I "
               "INNER JOIN FICHAATENDIMENTO F ON F.CD_UNIDADE = I.CD_UNIDADE AND F.NFICHA = I.NFICHA "
               "LEFT JOIN CONVENIOS CO ON CO.CD_CONVENIO = F.CD_CONVENIO "
               "LEFT JOIN PROCEDIMENTO PR ON PR.ID_PROCED = I.ID_PROCED "
               "WHERE (I.CD_UNIDADE = :CD_UNIDADE) AND (I.NFICHA = :NFICHA)";
    case 49:
        // The additional columns start with a comma because Hist45Atendimentos ends without one.
        // CACHE is NULL for an attendance that has no cached row, and PDF is a constant 0 in the
        // result, not a stored value. There is no UNION here, so the order can name columns
        // directly.
        return Hist45Atendimentos + ", FC.CACHE, CAST(0 AS INTEGER) AS PDF" + Hist45JuntasF +
            "LEFT JOIN FICHAATENDIMENTO_CACHE FC ON FC.CD_UNIDADE = F.CD_UNIDADE AND FC.NFICHA = F.NFICHA " +
            Hist45OndeF + " ORDER BY F.DATA DESC, F.HORA DESC";
    case 52: return Historico52(Historico::SemFaltas);
    case 99:
        // DATA is in place 7 of this list. IdadeAnos is inserted after it, so the age does not
        // shift that number.
        return "SELECT F.CD_UNIDADE, F.NFICHA, F.NMATRICULA, P.NOME AS PACIENTE, E.ESPECIFICACAO, "
               "M.NOME AS MEDICO, F.DATA, F.HORA, " +
            IdadeAnos() +
            ", F.PESO, F.ESTATURA, F.PRESSAO1, F.PRESSAO2, F.TEMPERATURA, F.GLICEMIA_CAPILAR, "
            "F.BPM, F.RPM, F.DESCEXCLI, F.RECEITA, F.CONDUTA_TRIAGEM, F.CONDUTA " +
            JuntasConsultas + Consultas + EspecPermitidaOuTodas + " ORDER BY 7 DESC ";
    case 101:
        // The number of rows is a parameter, :PRIMEIRAS, to be bound with the others. Places 4 and
        // 5 of the order are counted inside F.*, so they follow the column order of the table
        // itself. The age is called IDADE_ANOS because F.* already brings a column IDADE.
        return "SELECT FIRST(:PRIMEIRAS) F.*, P.NOME AS PACIENTE, " + IdadeAnos("IDADE_ANOS") +
            ", E.ESPECIFICACAO, M.NOME AS MEDICO, M.CNS AS CNS_MEDICO, M.CPF AS CPF_MEDICO, "
            "M.NUMEROCR AS CR_MEDICO, U.NOMEFANTASIA, CAST(0 AS INTEGER) AS PDF " +
            JuntasConsultas + Consultas + EspecPermitidaOuTodas + " ORDER BY 4 DESC, 5 DESC ";
    case 103: return Sinais103({}) + Consultas + EspecPermitidaOuTodas + " ORDER BY 4 DESC, 5 DESC ";
    // Reads one record by its key with the columns of kinds 103 and 105. Neither Consultas nor the
    // specialty condition applies, so an absence or a record of any specialty is returned as well.
    case 104: return Sinais103({}) + "WHERE (F.NFICHA = :NFICHA) AND (F.CD_UNIDADE = :CD_UNIDADE)";
    case 105: return Sinais103("FIRST 10 ") + Consultas + EspecPermitidaOuTodas + " ORDER BY 4 DESC, 5 DESC ";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    static const QString data = QStringLiteral("!99/99/9999;1;_");
    static const QString hora = QStringLiteral("!99:99;1;_");
    // The mask comes before the mandatory flag here, and the length is the last argument; -1
    // stands when no length is given. The column name is passed twice to Padrao, which is why
    // FLG_TRIAGEM, whose second text differs from its name, calls Padrao directly.
    auto r = [](const char *c, const QString &mascara, bool obrigatorio, int tamanho = -1) {
        return TRegraCampo::Padrao(c, c, mascara, obrigatorio, {}, {}, tamanho);
    };
    // Initialised once, on the first call, and returned by reference afterwards, so callers share
    // one list. `data` and `hora` are declared before it because the initialiser copies them into
    // the rules.
    static const TRegrasCampo regras = {
        r("CD_UNIDADE", {}, true),
        r("NFICHA", {}, true),
        r("DATA", data, false),
        r("HORA", hora, true),
        r("CD_TIPOFICHA", {}, true, 3),
        r("CD_TIPO_ATEND", {}, false, 3),
        r("NMATRICULA", {}, true),
        r("CD_ESPEC", {}, true, 3),
        r("CD_MEDICO", {}, true, 7),
        r("POSCONSULTA", {}, false, 1),
        r("CD_ENCAM", {}, false),
        r("DESCEXCLI", {}, false),
        r("PESO", {}, false),
        r("ESTATURA", {}, false),
        r("PRESSAO1", {}, false),
        r("PRESSAO2", {}, false),
        r("TEMPERATURA", {}, false),
        r("IMPRESSA", {}, false, 1),
        r("RECEITA", {}, false),
        r("IDADE", {}, false),
        r("CD_CARATER_ATEND", {}, false, 2),
        r("DT_ALTA", data, false),
        r("HR_ALTA", hora, false),
        TRegraCampo::Padrao("FLG_TRIAGEM", "TRIAGEM", {}, false, {}, {}, 1),
        r("FLG_CONSULTORIO", {}, false, 1),
        r("DT_ADMISSAO_RAAS", data, false),
        r("DT_CONCLUSAO_RAAS", data, false),
        r("DT_ULTIMA_MENSTRUACAO", data, false),
        r("FLG_RAAS", {}, false, 1),
    };
    return regras;
}

// Joined columns of base text F, named one by one.
const QStringList Juntadas = {
    "NOMEFANTASIA",
    "CGC",
    "GESTOR",
    "DIR",
    "CD_MUNICIPIO",
    "MUNICIPIO",
    "UF",
    "TIPOFICHA",
    "FLG_FICHA_ESUS",
    "FLG_TIPO_CONSULTORIO",
    "DE_TIPO_ATEND",
    "FLG_TIPO_ESUS",
    "FLG_GENERICO",
    "PACIENTE",
    "DATANASCIMENTO",
    "SEXO",
    "ENDERECO",
    "NUMERO",
    "CD_BAIRRO",
    "BAIRRO",
    "CD_MUNICIPIO_P",
    "MUNICIPIO_P",
    "UF_P",
    "CEP",
    "RG",
    "PAI",
    "MAE",
    "MICROAREA",
    "NCARTAO",
    "FAMILIA",
    "CNS_MEDICO",
    "CPF_MEDICO",
    "CR_MEDICO",
    "CD_CBO",
    "DE_CARATER_ATEND",
    "ESPECIFICACAO",
    "ESPEC_TRIAGEM",
    "MEDICO",
    "MEDICO_TRIAGEM",
    "MEDICO_POS",
    "MEDICO_COMP",
    "TIPCODIGO",
    "CONVENIO",
    "CONV_CARTEIRA",
    "CONV_CARTEIRA_VALIDADE",
    "CD_PLANO",
    "ALERTA",
    "ALERTA_RESTRITO",
    "ALERTA_RISCO",
    "DE_LEITO",
    "AGENDA",
    "AGENDAEX",
    "CD_SIA_S",
    "DE_CIAP_S",
    "CD_MUNICIPIO_U",
    "MUNICIPIO_U",
    "CD_MUNNASCTO",
    "DE_MUNNASCTO",
    "UF_MUNNASCTO",
    "USUARIO",
    "AUTISTA",
    "MEDICO_ALTA",
    "CONSELHO_MEDICO_ALTA",
    "CNS_MEDICO_ALTA",
    "CPF_MEDICO_ALTA",
};

// Record numbers are counted within a unit, as kind 7 shows, so NFICHA alone does not identify an
// attendance. Joins to the companion tables use both columns for the same reason.
const QStringList Chaves = {"CD_UNIDADE", "NFICHA"};

} // namespace

// Reads no member of the object, so the text depends on the kind number alone.
QString TFichaatendimento::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

// Juntadas is kept by hand: nothing derives it from base text F, so a column that is renamed or
// removed there has to be changed in the list too.
TCLASSE_REGRAS_PADRAO(TFichaatendimento, Regras(), Chaves, Juntadas)
