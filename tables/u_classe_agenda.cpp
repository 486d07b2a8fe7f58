/*
 * Supplies the SQL text for each query kind of the appointments table, together with its column
 * rules and write-back flags. Get_SQL passes the kind to Texto, which returns either a text of its
 * own or one built on the shared pieces B, Detalhada and DaEspecialidade. The macro at the end
 * feeds the rule, key and joined-column lists to the base class. The shared strings are built at
 * program start from top to bottom, so JuntasB and ColunasVaga have to stay above B, which
 * concatenates them.
 */
#include "tables/u_classe_agenda.h"

namespace {

// Joins of base text B and of kind 6.
const QString JuntasB =
    QStringLiteral("LEFT JOIN CADSOCIAL C ON C.NMATRICULA = A.NMATRICULA "
                   "LEFT JOIN CADSOCIAL_CADUNI PF ON PF.NMATRICULA = A.NMATRICULA AND PF.CD_UNIDADE = A.CD_UNIDADE "
                   "LEFT JOIN CADMUN MUN ON MUN.CD_MUNICIPIO = C.CD_MUNICIPIO "
                   "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = A.CD_MEDICO "
                   "LEFT JOIN CADMEDICO MS ON MS.CD_MEDICO = A.CD_MEDICO_SOLICITANTE "
                   "LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = A.CD_ESPEC "
                   "LEFT JOIN TIPO_VAGA T ON T.CD_TIPO_VAGA = A.CD_TIPO_VAGA "
                   "LEFT JOIN CONVENIOS CO ON CO.CD_CONVENIO = A.CD_CONVENIO "
                   "LEFT JOIN CADUNI U ON U.CD_UNIDADE = T.CD_UNIDADE "
                   "LEFT JOIN UNIDADE_PROF_ESPEC UPE ON UPE.CD_UNIDADE = A.CD_UNIDADE AND UPE.CD_MEDICO = A.CD_MEDICO "
                   "AND UPE.CD_ESPEC = A.CD_ESPEC ");

// The slot-kind, requesting-professional, exclusive-unit, insurer, chart and room columns.
const QString ColunasVaga =
    QStringLiteral("T.DE_TIPO_VAGA, T.CD_UNIDADE AS CD_UNIDADE_EXCLUSIVA, T.OBSERVACAO, T.CD_TIPO_ATEND, "
                   "MS.NOME AS MEDICO_SOLICITANTE, U.NOMEFANTASIA AS DE_UNIDADE_EXCLUSIVA, CO.NOME AS CONVENIO, "
                   "PF.USOMUN AS PRONTUARIO_FISICO, UPE.CD_CONSULTORIO");

// Base text B: every appointment with its patient, professional, specialty and slot.
const QString B = "SELECT A.*, C.NOME AS PACIENTE, C.DATANASCIMENTO, C.NCARTAO, C.CD_MUNICIPIO, "
                  "M.NOME AS MEDICO, E.ESPECIFICACAO, E.DESCEXCLI, E.MSG_AGENDA, E.CD_TIPOFICHA, "
                  "MUN.MUNICIPIO, MUN.UF, " +
    ColunasVaga + " FROM AGENDA A " + JuntasB;

// Kind 6 (and 12): one appointment with the patient's, the unit's and the user's details.
QString Detalhada(const QString &extras, const QString &onde)
{
    // IDADE is the age on the appointment day, not today, in whole years of 365 days: 7299 days
    // give 19 and 7300 give 20. The extras are glued to the last column, so they are either empty
    // or begin with a comma. JuntasB ends in a blank, which lets the four further joins follow it
    // directly; alias B is the district table here.
    return "SELECT A.*, C.NOME AS PACIENTE, CAST(TRUNC(DATEDIFF(DAY FROM C.DATANASCIMENTO TO "
           "A.DATARETORNO) / 365) AS INTEGER) AS IDADE, C.COMPLEMENTO, C.DATANASCIMENTO, C.NCARTAO, C.CPF, "
           "C.SEXO, C.PAI, C.MAE, C.CD_MUNICIPIO, C.SEGMENTO, C.AREA, C.MICROAREA, C.FAMILIA, C.CELULAR, "
           "C.ENDERECO AS PAC_ENDERECO, C.NUMERO AS PAC_NUMERO, C.CEP AS PAC_CEP, "
           "C.CELULAR AS PAC_CELULAR, C.FONE AS PAC_FONE_RESIDENCIAL, C.FONE2 AS PAC_FONE_COMERCIAL, "
           "B.DESCRICAO AS PAC_BAIRRO, M.NOME AS MEDICO, E.ESPECIFICACAO, E.DESCEXCLI, E.MSG_AGENDA, "
           "E.CD_TIPOFICHA, UA.NOMEFANTASIA, UA.LOGRADOURO, UA.NUMERO, UA.BAIRRO, UA.TEL, "
           "MA.MUNICIPIO AS MUNICIPIO_UNIDADE, MUN.MUNICIPIO, MUN.UF, US.NOME AS USUARIO, " +
        ColunasVaga + extras + " FROM AGENDA A " + JuntasB +
        "LEFT JOIN REGIAO B ON B.CD_BAIRRO = C.CD_BAIRRO "
        "LEFT JOIN CADUNI UA ON UA.CD_UNIDADE = A.CD_UNIDADE "
        "LEFT JOIN CADMUN MA ON MA.CD_MUNICIPIO = UA.CD_MUNICIPIO "
        "LEFT JOIN USUARIOS US ON US.CODIGO = A.CD_USUARIO_INC " +
        onde;
}

// Kinds 7, 8 and 10: a patient's appointments in one specialty.
QString DaEspecialidade(const QString &onde)
{
    // The condition lands right after "AND ", so it must be a bare condition without WHERE or a
    // leading AND. Alias U is the unit of the appointment here, whereas in JuntasB it is the
    // exclusive unit of the slot kind.
    return "SELECT A.DATARETORNO, A.HORA, A.CD_MEDICO, A.FLG_REALIZOU, E.VIGENCIA, M.NOME AS MEDICO, "
           "T.DE_TIPO_VAGA, U.NOMEFANTASIA FROM AGENDA A LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = A.CD_ESPEC "
           "LEFT JOIN CADMEDICO M ON M.CD_MEDICO = A.CD_MEDICO "
           "LEFT JOIN TIPO_VAGA T ON T.CD_TIPO_VAGA = A.CD_TIPO_VAGA "
           "LEFT JOIN CADUNI U ON U.CD_UNIDADE = A.CD_UNIDADE "
           "WHERE (A.NMATRICULA = :NMATRICULA) AND (A.CD_ESPEC = :CD_ESPEC) AND " +
        onde;
}

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE A.CD_AGENDA IS NULL";
    case 2: return B + " WHERE A.CD_AGENDA = :CD_AGENDA";
    // Takes no account of specialty or FLG_REALIZOU, unlike kind 7, so it finds whatever the
    // patient has at that unit on that day.
    case 3:
        return "SELECT A.DATARETORNO, A.HORA, A.CD_MEDICO, A.FLG_REALIZOU, M.NOME AS MEDICO, T.DE_TIPO_VAGA "
               "FROM AGENDA A LEFT JOIN CADMEDICO M ON M.CD_MEDICO = A.CD_MEDICO "
               "LEFT JOIN TIPO_VAGA T ON T.CD_TIPO_VAGA = A.CD_TIPO_VAGA "
               "WHERE (A.NMATRICULA = :NMATRICULA) AND (A.CD_UNIDADE = :CD_UNIDADE) AND "
               "(A.DATARETORNO = :DATARETORNO)";
    // The aggregate gives one row even when nothing matches, and its value is then null. Both
    // limits are included: with 08:00 to 12:00 and appointments at 08:20 and 09:40 the result is
    // 09:40.
    case 4:
        return "SELECT MAX(HORA) FROM AGENDA WHERE CD_UNIDADE = :CD_UNIDADE AND CD_MEDICO = :CD_MEDICO AND "
               "CD_ESPEC = :CD_ESPEC AND DATARETORNO = :DATA AND HORA >= :HR_INI AND HORA <= :HR_FIM ";
    // FLG_REALIZOU comes twice, the second time as OK, and EXCLUIR is a constant 'N' in every row
    // rather than a stored column.
    case 5:
        return "SELECT A.DATARETORNO AS DATA, A.HORA, A.FLG_REALIZOU, A.FLG_REALIZOU AS OK, A.CD_AGENDA, "
               "A.OBS, U.NOMEFANTASIA AS UNIDADE, M.NOME AS MEDICO, E.ESPECIFICACAO, CAST('N' AS CHAR(1)) AS "
               "EXCLUIR FROM AGENDA A LEFT JOIN CADUNI U ON U.CD_UNIDADE = A.CD_UNIDADE LEFT JOIN CADMEDICO M "
               "ON M.CD_MEDICO = A.CD_MEDICO LEFT JOIN ESPECIALIDADES E ON E.CD_ESPEC = A.CD_ESPEC WHERE "
               "(NMATRICULA = :NMATRICULA) ";
    case 6: return Detalhada({}, "WHERE A.CD_AGENDA = :CD_AGENDA");
    // A null FLG_REALIZOU is read as 'S' and the row is kept; comparing the null itself with 'N'
    // would drop it.
    case 7:
        return DaEspecialidade("(A.CD_UNIDADE = :CD_UNIDADE) AND (A.DATARETORNO = :DATARETORNO) AND "
                               "(COALESCE(A.FLG_REALIZOU, 'S') <> 'N')");
    // Strictly later than today, so an appointment of the current day is not returned.
    case 8: return DaEspecialidade("(A.DATARETORNO > CURRENT_DATE)");
    // Looks back VIGENCIA days from the given date: with 31 March and 30 days, rows from 1 March
    // on qualify. The CAST types the parameter as a date so that the subtraction counts days. A
    // specialty without VIGENCIA counts as 0 days, which leaves the given date and later.
    case 10:
        return DaEspecialidade("(A.FLG_REALIZOU = 'N') AND "
                               "(A.DATARETORNO >= CAST(:DATARETORNO AS DATE) - COALESCE(E.VIGENCIA, 0))");
    // Counts within one slot kind, which kind 4 does not look at. BETWEEN includes both limits,
    // and with no match the single row holds 0.
    case 11:
        return "SELECT COUNT(CD_AGENDA) AS TOTAL FROM AGENDA WHERE (CD_UNIDADE = :CD_UNIDADE) AND (CD_MEDICO = "
               ":CD_MEDICO) AND (CD_ESPEC = :CD_ESPEC) AND (CD_TIPO_VAGA = :CD_TIPO_VAGA) AND (DATARETORNO = "
               ":DATARETORNO) AND (HORA BETWEEN :HR_INI AND :HR_FIM) ";
    case 12:
        return Detalhada(", C.ENDERECO AS ENDERECOPACIENTE, B.DESCRICAO AS BAIRRO, C.NUMERO, "
                         "C.FONE AS FONEPACIENTE, C.FONE2 AS FONEPACIENTE2",
                         " WHERE A.CD_AGENDA IS NULL");
    // The given day itself is included, and there is no upper date limit.
    case 13:
        return B + " WHERE A.CD_UNIDADE = :CD_UNIDADE " + "AND A.CD_MEDICO = :CD_MEDICO " +
            "AND A.CD_ESPEC = :CD_ESPEC " + "AND A.NMATRICULA = :NMATRICULA " + "AND A.CD_TIPO_VAGA = :CD_TIPO_VAGA " +
            "AND A.DATARETORNO >= :DATARETORNO";
    default: return {};
    }
}

// The list is built on the first call and then shared by reference; C++ initialises a function
// static once even when several threads arrive together.
const TRegrasCampo &Regras()
{
    // Shorthand that uses the column name as its label too. A size left at -1 keeps the size the
    // field already has.
    auto r = [](const char *c, bool obrigatorio, int tamanho = -1, const QString &mascara = {}) {
        return TRegraCampo::Padrao(c, c, mascara, obrigatorio, {}, {}, tamanho);
    };
    static const QString data = QStringLiteral("!99/99/9999;1;_");
    // Matching is by exact name, so keys stay in upper case. The FONE size of 14 equals the length
    // of its mask: 4 for the bracketed area code, 1 for the optional digit and 9 for the rest.
    static const TRegrasCampo regras = {
        r("CD_AGENDA", true),
        r("CD_ESPEC", false, 3),
        r("CD_MEDICO", false, 7),
        r("NMATRICULA", true),
        r("CD_UNIDADE", true),
        r("DATAAGEND", false, -1, data),
        r("DATARETORNO", false, -1, data),
        r("HORA", true, -1, "!99:99;1;_"),
        r("OBS", false, 200),
        r("FLG_REALIZOU", false),
        r("NFICHA", false),
        r("CD_TIPO_VAGA", false),
        r("CD_MEDICO_SOLICITANTE", false, 7),
        TRegraCampo::Padrao("FONE", "Fone", "!\\(99\\)#9999-9999;1;_", false, {}, {}, 14),
    };
    return regras;
}

// The columns that B takes from other tables. A column added to B from a join must be added here
// as well, or it would be flagged for writing to AGENDA. Each name must also exist in the dataset,
// so the flags suit the kinds built on B or Detalhada; the narrower kinds, such as 3, lack these
// columns and raise the field-not-found error.
const QStringList Juntadas = {
    "PACIENTE",
    "DATANASCIMENTO",
    "NCARTAO",
    "CD_MUNICIPIO",
    "MEDICO",
    "ESPECIFICACAO",
    "DESCEXCLI",
    "MSG_AGENDA",
    "CD_TIPOFICHA",
    "MUNICIPIO",
    "UF",
    "DE_TIPO_VAGA",
    "CD_UNIDADE_EXCLUSIVA",
    "OBSERVACAO",
    "CD_TIPO_ATEND",
    "MEDICO_SOLICITANTE",
    "DE_UNIDADE_EXCLUSIVA",
    "CONVENIO",
    "PRONTUARIO_FISICO",
    "CD_CONSULTORIO",
};

const QStringList Chaves = {"CD_AGENDA"};

} // namespace

QString TAgenda::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

// This form leaves a column without a rule untouched, so joined columns keep the properties they
// had.
TCLASSE_REGRAS_PADRAO(TAgenda, Regras(), Chaves, Juntadas)
