#pragma once
// The advanced filter's conditions as data: which columns of a table may be filtered (read
// from the database catalogue, each with its type letter), the fixed operators, the reading
// of a typed value by the column's type, and the SQL the listing adds to its WHERE.
//
// Nothing a user types reaches a statement's text: a column is one of the catalogue's
// (written as a quoted identifier), an operator one of the fixed list, and every value a
// parameter bound with the column's type. The line each condition shows is only for the
// user's eyes.
//
// Type letters: "C" text (CHAR, VARCHAR, and SMALLINT, which the register keeps as codes),
// "N" whole number (INTEGER), "$" amount (DOUBLE PRECISION), "D" date, "T" timestamp. A
// NUMERIC or DECIMAL column (dialect 3 keeps the small ones as SMALLINT or INTEGER with a
// scale), BIGINT, FLOAT, TIME and BLOB columns are not offered.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace data {
class DataSet;
}

struct TColunaFiltro {
    QString Nome;           // as the catalogue keeps it, without trailing blanks
    QChar Letra;            // C N $ D T
    bool Inteiro16 = false; // a SMALLINT offered as text
    // "[C]-NOME" as the column list shows it.
    QString Rotulo() const;
};

enum class TConectorFiltro { Nenhum, E, Ou };
enum class TOperadorFiltro { Igual, Diferente, Maior, Menor, MaiorIgual, MenorIgual, ComecandoCom, Contendo, EmBranco };

struct TCondicaoFiltro {
    TConectorFiltro Conector = TConectorFiltro::Nenhum;
    QString Alias; // "P" or "D"
    TColunaFiltro Coluna;
    TOperadorFiltro Operador = TOperadorFiltro::Igual;
    QVariant Valor; // typed by the column; null for "Em branco"
    QString Linha;  // what the list shows
};

// The texts of the operator combo, in the order of TOperadorFiltro.
QStringList OperadoresFiltro();
// Whether the operator works on text only ("Começando com", "Contendo").
bool OperadorDeTexto(TOperadorFiltro Operador);

// The letter of a catalogue column (RDB$FIELD_TYPE, RDB$FIELD_SCALE, RDB$FIELD_SUB_TYPE);
// none when the column is not offered.
std::optional<QChar> LetraDoTipo(int Tipo, int Escala, int SubTipo);
// The alias a table's conditions use: "P" for CADSOCIAL, "D" for DOMICILIO, empty for any
// other table (which then takes no condition).
QString AliasDaTabela(const QString &Tabela);
// The catalogue statement (parameter TABELA) and the columns it gave, in name order.
QString SqlColunasCatalogo();
QList<TColunaFiltro> ColunasDoCatalogo(data::DataSet &Linhas);

// The condition the user composed, or the message that refuses it ("Valor inválido para o
// tipo de campo!" for a value that is no number or date of the column).
struct TNovaCondicao {
    std::optional<TCondicaoFiltro> Condicao;
    QString Erro;
};
TNovaCondicao MontaCondicao(bool Primeira, bool Ou, const QString &Alias, const TColunaFiltro &Coluna,
                            TOperadorFiltro Operador, const QString &Valor);

// "(cond1 AND cond2 OR cond3)" with parameters named Prefixo + 1, 2...; the first
// condition is taken without its connector. Empty for no condition.
QString SqlDasCondicoes(const QList<TCondicaoFiltro> &Condicoes, QVariantMap &Parametros,
                        const QString &Prefixo = QStringLiteral("FA"));
// The list's lines joined, as the listing shows them.
QString TextoDasCondicoes(const QList<TCondicaoFiltro> &Condicoes);
