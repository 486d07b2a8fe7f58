/*
 * Composes the questionnaire queries from shared fragments, which Texto combines by kind. Resumo
 * and Completo list a module's questionnaires with counts, Oferecidos lists those switched on for
 * a place with the answers of one record, and Escalas appends the scales to such a list. The
 * fragments rely on each other's aliases: A in the counted lists, Q for offers, E for scales and R
 * for what was filled in. Module letters and flag columns are fixed texts written into the SQL;
 * codes, record numbers and search texts are parameters.
 */
#include "tables/u_classe_questionario.h"

namespace {

const QString B = QStringLiteral("SELECT * FROM QUESTIONARIO");

// How many specialties or clinics offer a questionnaire, and how many questions it has.
const QString QtdEspecialidades =
    QStringLiteral("(SELECT COUNT(*) FROM ESPECIALIDADES_QUESTIONARIO EQ WHERE EQ.CD_QUESTIONARIO = A.CD_QUESTIONARIO) "
                   "AS QTD_ESPECIALIDADES");
// Correlates on alias A, as the other counts do, so it works only inside a query that reads
// QUESTIONARIO as A.
const QString QtdClinicas =
    QStringLiteral("(SELECT COUNT(*) FROM CLINICA_QUESTIONARIO CQ WHERE CQ.CD_QUESTIONARIO = A.CD_QUESTIONARIO) "
                   "AS QTD_CLINICAS");
const QString QtdQuestoes = QStringLiteral(
    "(SELECT COUNT(*) FROM CAMPO_CUSTOMIZADO C WHERE C.CD_QUESTIONARIO = A.CD_QUESTIONARIO) AS QTD_QUESTOES");

// Kinds 3 and 7: the questionnaires of one module with their counts.
QString Resumo(const QString &modulo, const QString &qtd)
{
    return "SELECT A.CD_QUESTIONARIO, A.DE_QUESTIONARIO, " + qtd + ", " + QtdQuestoes +
        " FROM QUESTIONARIO A WHERE A.FLG_MODULO = '" + modulo + "'";
}

// Kinds 8, 10, 11, 13 and 14: the whole rows of one module with their counts.
QString Completo(const QString &modulo, const QString &qtd, const QString &condicao)
{
    // condicao is SQL text that brings its own parameter, such as :CD_QUESTIONARIO in kind 10.
    return "SELECT A.*, " + qtd + ", " + QtdQuestoes + " FROM QUESTIONARIO A WHERE A.FLG_MODULO = '" + modulo +
        "' AND " + condicao;
}

// Where a questionnaire is offered and answered: an attendance record (by specialty)
// or a hospital stay or one of its evolution items (by clinic).
const QString OfertaEspecialidade = QStringLiteral(
    "INNER JOIN ESPECIALIDADES_QUESTIONARIO EQ ON EQ.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND EQ.CD_ESPEC = "
    ":CD_ESPEC LEFT JOIN FICHAATENDIMENTO_QUESTIONARIO R ON R.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND "
    "R.CD_UNIDADE = :CD_UNIDADE AND R.NFICHA = :NFICHA ");
// The stay is matched in the ON clause. A test on R in the WHERE clause would drop the
// questionnaires not yet answered, which the left join keeps with nulls in R.
const QString OfertaInternacao =
    QStringLiteral("INNER JOIN CLINICA_QUESTIONARIO CQ ON CQ.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND CQ.CD_CLINICA = "
                   ":CD_CLINICA LEFT JOIN INTER_QUESTIONARIO R ON R.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND "
                   "R.ID_INTERNACAO = :ID_INTERNACAO ");
// ID_ITEM narrows the answers to one evolution item; with the stay alone, a questionnaire answered
// in several items would appear several times.
const QString OfertaEvolucao =
    QStringLiteral("INNER JOIN CLINICA_QUESTIONARIO CQ ON CQ.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND CQ.CD_CLINICA = "
                   ":CD_CLINICA LEFT JOIN INTER_EVOLUCAO_QUESTIONARIO R ON R.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND "
                   "R.ID_INTERNACAO = :ID_INTERNACAO AND R.ID_ITEM = :ID_ITEM ");

QString Oferecidos(bool layout, const QString &oferta, const QString &flag, const QString &tipo = {})
{
    // A tipo adds a leading TIPO column, for the lists that continue into a UNION; an empty one
    // leaves it out. A questionnaire without an answer row shows QT_RESPOSTAS 0, not null.
    return "SELECT " + (tipo.isEmpty() ? QString() : "CAST('" + tipo + "' AS CHAR(1)) AS TIPO, ") +
        "Q.CD_QUESTIONARIO, Q.DE_QUESTIONARIO, " + (layout ? "Q.LAYOUT, " : "") +
        "COALESCE(R.QTD_RESPOSTAS, 0) AS QT_RESPOSTAS FROM QUESTIONARIO Q " + oferta + "WHERE Q." + flag + " = 'S'";
}

// Kinds 16 to 18: the scales offered in the same place; QT_RESPOSTAS is the record's
// or the stay's number once the scale was filled in.
QString Escalas(bool internacao, const QString &flag)
{
    // Uses the same parameter names as OfertaInternacao and OfertaEspecialidade, so both halves of
    // a union refer to the same stay or record.
    const QString oferta = internacao
        ? "INNER JOIN CLINICA_ESCALA CE ON CE.CD_ESCALA = E.CD_ESCALA AND CE.CD_CLINICA = :CD_CLINICA "
          "LEFT JOIN INTER_ESCALA R ON R.CD_ESCALA = E.CD_ESCALA AND R.ID_INTERNACAO = :ID_INTERNACAO "
        : "INNER JOIN ESPECIALIDADES_ESCALA EE ON EE.CD_ESCALA = E.CD_ESCALA AND EE.CD_ESPEC = "
          ":CD_ESPEC LEFT JOIN FICHAATENDIMENTO_ESCALA R ON R.CD_ESCALA = E.CD_ESCALA AND "
          "R.CD_UNIDADE = :CD_UNIDADE AND R.NFICHA = :NFICHA ";
    // Begins with a blank because it is appended to a finished SELECT. Its five columns must match
    // those of Oferecidos in number and order, hence the null in the place of LAYOUT. For record
    // 57 a filled-in scale gives 57 and an untouched one 0, so the number tells done from not done
    // and is no count.
    return " UNION SELECT CAST('E' AS CHAR(1)) AS TIPO, E.CD_ESCALA, E.DE_ESCALA, CAST(NULL AS VARCHAR(20)), "
           "COALESCE(R." +
        QString(internacao ? "ID_INTERNACAO" : "NFICHA") + ", 0) FROM ESCALA E " + oferta + "WHERE E." + flag +
        " = 'S'";
}

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 9: return B;
    case 1: return B + " WHERE CD_QUESTIONARIO IS NULL";
    case 2: return B + " WHERE CD_QUESTIONARIO = :CD_QUESTIONARIO";
    case 3: return Resumo("A", QtdEspecialidades);
    case 4: return Oferecidos(true, OfertaEspecialidade, "FLG_TRIAGEM");
    case 5: return Oferecidos(true, OfertaEspecialidade, "FLG_FA");
    // Leaves LAYOUT out, as kind 12 does; kind 17 returns it for a stay.
    case 6: return Oferecidos(false, OfertaInternacao, "FLG_INTER");
    case 7: return Resumo("H", QtdClinicas);
    case 8: return Completo("A", QtdEspecialidades, "A.DE_QUESTIONARIO LIKE :DE_QUESTIONARIO");
    case 10: return Completo("A", QtdEspecialidades, "A.CD_QUESTIONARIO = :CD_QUESTIONARIO");
    // Selects the same rows as kind 13 but returns the count as QTD_ESPECIALIDADES, where kind 13
    // returns QTD_CLINICAS.
    case 11: return Completo("H", QtdEspecialidades, "A.DE_QUESTIONARIO LIKE :DE_QUESTIONARIO");
    case 12: return Oferecidos(false, OfertaEvolucao, "FLG_EV_CLIN");
    case 13: return Completo("H", QtdClinicas, "A.DE_QUESTIONARIO LIKE :DE_QUESTIONARIO");
    case 14: return Completo("H", QtdClinicas, "A.CD_QUESTIONARIO = :CD_QUESTIONARIO");
    case 15: return Oferecidos(true, OfertaEspecialidade, "FLG_SAMU");
    // UNION drops equal rows, but TIPO, Q or E, keeps a questionnaire and a scale with the same
    // code and name apart. layout must be true in kinds 16 to 18, or the first half would have
    // four columns against five.
    case 16: return Oferecidos(true, OfertaEspecialidade, "FLG_TRIAGEM", "Q") + Escalas(false, "FLG_TRIAGEM");
    case 17: return Oferecidos(true, OfertaInternacao, "FLG_INTER", "Q") + Escalas(true, "FLG_INTER");
    // The flag has another name in each table: FLG_FA for questionnaires, FLG_CONSULTA for scales.
    case 18: return Oferecidos(true, OfertaEspecialidade, "FLG_FA", "Q") + Escalas(false, "FLG_CONSULTA");
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    auto r = [](const char *c, bool obrigatorio, int tamanho = -1) {
        return TRegraCampo::Padrao(c, c, {}, obrigatorio, {}, {}, tamanho);
    };
    static const TRegrasCampo regras = {
        r("CD_QUESTIONARIO", true), r("DE_QUESTIONARIO", false, 50), r("FLG_FA", false, 1),
        r("FLG_INTER", false, 1),   r("FLG_PAC", false, 1),
    };
    return regras;
}

const QStringList Chaves = {"CD_QUESTIONARIO"};

} // namespace

QString TQuestionario::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TQuestionario, Regras(), Chaves, QStringList())
