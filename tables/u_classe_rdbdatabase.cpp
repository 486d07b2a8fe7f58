/*
 * Supplies statements that read no application data: empty result shapes, the server's clock and
 * catalogue lookups. A shape is a list of name and type pairs, which Forma turns into a SELECT in
 * the same column order; Colunas14 and Colunas15 generate the two lists with numbered columns. The
 * kind numbers have meanings of their own here: 0 gives an empty text and 9 reads the clock,
 * whereas classes such as TPk return their base text for both.
 */
#include "tables/u_classe_rdbdatabase.h"

#include <utility>
#include <vector>

namespace {
// A column of a shape-only result: its name and its SQL type.
using Coluna = std::pair<QString, QString>;

// Gives an SQL type, not a statement: Texto(11) is VARCHAR(11).
QString Texto(int n)
{
    return QStringLiteral("VARCHAR(%1)").arg(n);
}
const QString Data = QStringLiteral("DATE");
const QString Inteiro = QStringLiteral("INTEGER");
const QString Pequeno = QStringLiteral("SMALLINT");

// One row of typed nulls: gives a dataset the columns of a result without any data.
QString Forma(const std::vector<Coluna> &colunas)
{
    // Needs at least one column, since an empty list leaves nothing between SELECT and FROM. The
    // pair REQUISICAO and VARCHAR(11) becomes CAST(NULL AS VARCHAR(11)) AS REQUISICAO; the cast
    // gives the column the type and width that a bare NULL lacks.
    QStringList partes;
    for (const auto &[nome, tipo] : colunas)
        partes << QStringLiteral("CAST(NULL AS %1) AS %2").arg(tipo, nome);
    return "SELECT " + partes.join(", ") + " FROM RDB$DATABASE";
}

std::vector<Coluna> Colunas14()
{
    // The result has 123 columns: these 3 and then 6 for each of 20 groups.
    std::vector<Coluna> c{{"LINHA", Inteiro}, {"DOSE", Texto(10)}, {"TIPO", Texto(40)}};
    for (int n = 1; n <= 20; ++n) {
        const QString s = QString::number(n);
        // The six columns of a group stay together, so COL2 follows CRM1. Counted from zero, COLn
        // is at 3 + 6 * (n - 1), which puts COL2 at 9; a new column in the group shifts the later
        // ones.
        c.insert(c.end(),
                 {{"COL" + s, Texto(40)},
                  {"DAT" + s, Data},
                  {"LOT" + s, Texto(40)},
                  {"SIT" + s, Texto(10)},
                  {"PROF" + s, Texto(40)},
                  {"CRM" + s, Texto(40)}});
    }
    return c;
}

std::vector<Coluna> Colunas15()
{
    // Comes to 22 columns: POSICAO, VAC1 to VAC20, and VACINA_DOSE at the end.
    std::vector<Coluna> c{{"POSICAO", Inteiro}};
    for (int n = 1; n <= 20; ++n)
        c.push_back({"VAC" + QString::number(n), Texto(40)});
    c.push_back({"VACINA_DOSE", Inteiro});
    return c;
}

// RDB$INDEX_SEGMENTS has one row per indexed column, and the constraint leads to the index behind
// the primary key. The catalogue stores unquoted names in upper case, so :TABELA has to be given
// that way to find them.
const QString PkDaTabela =
    QStringLiteral("FROM RDB$INDEX_SEGMENTS I INNER JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = "
                   "I.RDB$INDEX_NAME AND C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
} // namespace

QString TRdbdatabase::Get_SQL(int TipoSQL) const
{
    switch (TipoSQL) {
    case 1:
        return Forma({{"REQUISICAO", Texto(11)},
                      {"TIPO", Texto(1)},
                      {"PACIENTE", Texto(30)},
                      {"PRONTUARIO", Texto(12)},
                      {"IDADE", Texto(3)},
                      {"SEXO", Texto(1)},
                      {"DATA", Data},
                      {"SITUACAO", Texto(2)},
                      {"QTD_EXAMES", Pequeno},
                      {"EXAME", Texto(10)},
                      {"RESULTADO", Texto(10)},
                      {"UNIDADE", Texto(10)}});
    case 2:
        // Widths belong to the kind: REQUISICAO has 10 characters here, 11 in kind 1 and 12 in
        // kind 8, so the lists cannot simply be shared.
        return Forma({{"REQUISICAO", Texto(10)},
                      {"TIPO", Texto(1)},
                      {"PACIENTE", Texto(30)},
                      {"PRONTUARIO", Texto(12)},
                      {"IDADE", Texto(3)},
                      {"SEXO", Texto(1)},
                      {"QTD_EXAMES", Pequeno},
                      {"EXAMES", Texto(100)},
                      {"OK", Texto(1)}});
    case 3:
        return Forma({{"AMOSTRA", Texto(11)},
                      {"REQUISICAO", Texto(11)},
                      {"FLG_OK", Texto(1)},
                      {"EXAME", Texto(10)},
                      {"RESULTADO", Texto(30)}});
    case 4:
        // DATA is text of 10 characters here, whereas kind 1 has a true DATE.
        return Forma({{"REQUISICAO", Texto(11)},
                      {"AMOSTRA", Texto(11)},
                      {"PACIENTE", Texto(70)},
                      {"EXAME", Texto(10)},
                      {"ITEM", Texto(10)},
                      {"RESULTADO", Texto(30)},
                      {"DATA", Texto(10)},
                      {"GUIA", Inteiro}});
    case 5:
        return Forma({{"REQUISICAO", Texto(11)},
                      {"ORDEM", Texto(2)},
                      {"EXAME", Texto(15)},
                      {"PID", Texto(10)},
                      {"PACIENTE", Texto(30)},
                      {"APELIDO", Texto(12)},
                      {"IDADE", Texto(3)},
                      {"SEXO", Texto(1)},
                      {"PROTOCOLO", Texto(2)},
                      {"MEDICO", Texto(30)},
                      {"LEITO", Texto(10)},
                      {"RESULTADO", Texto(10)},
                      {"CD_EXAME", Inteiro}});
    case 6:
        // QTD_EXAMES is an INTEGER here but a SMALLINT in kinds 1 and 2.
        return Forma({{"REQUISICAO", Texto(11)},
                      {"PACIENTE", Texto(30)},
                      {"IDADE", Texto(3)},
                      {"SEXO", Texto(1)},
                      {"SOLICITANTE", Texto(30)},
                      {"LEITO", Texto(10)},
                      {"EXAMES", Texto(100)},
                      {"QTD_EXAMES", Inteiro},
                      {"OK", Texto(1)}});
    case 7: return Forma({{"REQUISICAO", Texto(11)}, {"EXAME", Texto(10)}, {"RESULTADO", Texto(30)}});
    case 8:
        return Forma({{"REQUISICAO", Texto(12)},
                      {"TIPO", Texto(1)},
                      {"PRONTUARIO", Texto(10)},
                      {"PACIENTE", Texto(30)},
                      {"GRUPO", Texto(3)},
                      {"COLETA", Data},
                      {"NASCIMENTO", Data},
                      {"SEXO", Texto(1)},
                      {"EXAMES", Texto(100)},
                      {"OK", Texto(1)}});
    // The column is called DATA but holds date and time.
    case 9: return QStringLiteral("SELECT CURRENT_TIMESTAMP AS DATA FROM RDB$DATABASE ");
    // The columns have no aliases; by position they are date, time and timestamp.
    case 10: return QStringLiteral("SELECT CURRENT_DATE, CURRENT_TIME, CURRENT_TIMESTAMP FROM RDB$DATABASE ");
    // A table without a primary key gives a row with 0, and a key of two columns gives 2.
    case 11: return "SELECT COUNT(*) AS TOTAL " + PkDaTabela;
    // Returns one row per key column in no promised order, so a single name stands for the whole
    // key only when kind 11 gives 1.
    case 12: return "SELECT I.RDB$FIELD_NAME AS CAMPO " + PkDaTabela;
    case 13:
        // Lists the columns of CADSOCIAL by name, not by their position in the table. The type is
        // kept with the domain that RDB$FIELD_SOURCE names and comes as the catalogue's numeric
        // code.
        return QStringLiteral("SELECT F.RDB$FIELD_NAME, FS.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS F LEFT JOIN "
                              "RDB$FIELDS FS ON FS.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE WHERE F.RDB$RELATION_NAME = "
                              "'CADSOCIAL' ORDER BY F.RDB$FIELD_NAME ");
    case 14: return Forma(Colunas14());
    case 15: return Forma(Colunas15());
    default: return {};
    }
}
