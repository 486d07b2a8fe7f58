/*
 * Chooses the SELECT text for custom screen fields. Most kinds extend one text filtered by
 * :ORIGEM; kinds 5, 6, 9 and 13 instead combine a join fragment with a flag column of QUESTIONARIO
 * and do not use :ORIGEM. The rules and key go to the closing macro, and an unknown kind gives an
 * empty string.
 */
#include "tables/u_classe_campo_customizado.h"

namespace {

// Base text B: the fields of one screen (:ORIGEM). Ends with a blank.
const QString B = QStringLiteral("SELECT * FROM CAMPO_CUSTOMIZADO WHERE ORIGEM = :ORIGEM ");

// Kinds 5, 6, 9 and 13: every question of the questionnaires already answered in a
// place where they are offered.
QString Respondidas(const QString &oferta, const QString &flag)
{
    // The join fragment must end with a blank and define the alias R on a table with
    // QTD_RESPOSTAS, because the WHERE is glued on after it. The flag must be a column of
    // QUESTIONARIO.
    return "SELECT A.*, Q.DE_QUESTIONARIO FROM CAMPO_CUSTOMIZADO A INNER JOIN QUESTIONARIO Q ON "
           "Q.CD_QUESTIONARIO = A.CD_QUESTIONARIO " +
        oferta + "WHERE Q." + flag +
        " = 'S' AND R.QTD_RESPOSTAS > 0 ORDER BY Q.DE_QUESTIONARIO, Q.CD_QUESTIONARIO, A.FLAG_ORDEM";
}
const QString NaFicha = QStringLiteral(
    "INNER JOIN ESPECIALIDADES_QUESTIONARIO EQ ON EQ.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND EQ.CD_ESPEC = "
    ":CD_ESPEC INNER JOIN FICHAATENDIMENTO_QUESTIONARIO R ON R.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND "
    "R.CD_UNIDADE = :CD_UNIDADE AND R.NFICHA = :NFICHA ");
const QString NaInternacao =
    QStringLiteral("INNER JOIN CLINICA_QUESTIONARIO CQ ON CQ.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND CQ.CD_CLINICA = "
                   ":CD_CLINICA INNER JOIN INTER_QUESTIONARIO R ON R.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND "
                   "R.ID_INTERNACAO = :ID_INTERNACAO ");
// Adds ID_ITEM to the admission, so answers count for one evolution entry rather than the whole
// stay.
const QString NaEvolucao =
    QStringLiteral("INNER JOIN CLINICA_QUESTIONARIO CQ ON CQ.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND CQ.CD_CLINICA = "
                   ":CD_CLINICA INNER JOIN INTER_EVOLUCAO_QUESTIONARIO R ON R.CD_QUESTIONARIO = Q.CD_QUESTIONARIO AND "
                   "R.ID_INTERNACAO = :ID_INTERNACAO AND R.ID_ITEM = :ID_ITEM ");

QString Texto(int TipoSQL)
{
    switch (TipoSQL) {
    case 0:
    case 10: return B;
    // Conditions join with AND because the base text already holds the WHERE; :ORIGEM must be
    // bound as well.
    case 1: return B + " AND ID_CAMPO IS NULL ";
    case 2: return B + " AND ID_CAMPO = :ID_CAMPO ";
    case 3: return B + " AND FLAG_APRESENTACAO = :FLAG_APRESENTACAO ";
    case 4: return B + " AND CD_QUESTIONARIO = :CD_QUESTIONARIO ";
    case 5: return Respondidas(NaFicha, "FLG_TRIAGEM");
    case 6: return Respondidas(NaFicha, "FLG_FA");
    // In SQL a null fails <> too, so fields without FLAG_APRESENTACAO are left out along with 'L'.
    case 7: return B + " AND CD_QUESTIONARIO = :CD_QUESTIONARIO AND FLAG_APRESENTACAO <> 'L' ";
    case 8: return B + " AND FLAG_APRESENTACAO = 'B' ";
    case 9: return Respondidas(NaInternacao, "FLG_INTER");
    case 11: return B + " AND ROTULO LIKE :ROTULO ";
    case 12: return B + " AND ROTULO LIKE :ROTULO AND CD_QUESTIONARIO = :CD_QUESTIONARIO ";
    case 13: return Respondidas(NaEvolucao, "FLG_EV_CLIN");
    // The parentheses keep the OR inside the :ORIGEM filter; without them, 'E' fields of other
    // screens would come in.
    case 14: return B + " AND (FLAG_APRESENTACAO = 'B' OR FLAG_APRESENTACAO = 'E')";
    default: return {};
    }
}

const TRegrasCampo &Regras()
{
    // Uses the column name as its own label and passes -1 as size where none is given.
    auto r = [](const char *c, bool obrigatorio, int tamanho = -1) {
        return TRegraCampo::Padrao(c, c, {}, obrigatorio, {}, {}, tamanho);
    };
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const TRegrasCampo regras = {
        r("ID_CAMPO", true),      r("ORIGEM", false, 30),           r("ROTULO", false, 50),
        r("FLAG_TIPO", false, 1), r("FLAG_APRESENTACAO", false, 1), r("CAMPO", false, 50),
        r("TAMANHO", false),      r("VALOR1", false, 50),           r("VALOR2", false, 50),
        r("VALOR3", false, 50),   r("VALOR4", false, 50),           r("VALOR5", false, 50),
    };
    return regras;
}

const QStringList Chaves = {"ID_CAMPO"};

} // namespace

QString TCampo_customizado::Get_SQL(int TipoSQL) const
{
    return Texto(TipoSQL);
}

TCLASSE_REGRAS_PADRAO(TCampo_customizado, Regras(), Chaves, QStringList())
