#pragma once
// Where a register's rows are named by other tables, and whether a code still is. The
// shared database has no foreign keys of ours: a register that must not lose a row still
// named elsewhere lists the columns that name it (TReferenciaCadastro) and refuses the
// delete while any of them does; the operations that move every reference of a row to
// another (merges, code changes) rewrite the same columns, so each list is written once.
//
// Table and column names come only from such lists, never from what a user typed; the
// codes always travel as query parameters.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// How an operation that moves a row's references rewrites a referring row.
enum class TReescrita {
    Codigo, // the column takes the kept code
    // The row also keeps a copy of its street's address (ENDERECO, CEP, CD_BAIRRO,
    // CD_MUNICIPIO), which takes the kept street's.
    CodigoEEndereco,
    // A patient's continuous-use item (CADSOCIAL_CONTINUO): its key holds the medicine's code.
    ItemDoPaciente,
};

// A column that names a register's row, and what its rows are, for the user ("pacientes").
struct TReferenciaCadastro {
    QString Tabela;
    QString Coluna;
    QString Descricao;
    TReescrita Reescrita = TReescrita::Codigo;
};

// The descriptions of the references that name the code (a row in each counts), in list
// order, each once; empty when nothing names it. Reads through the session's main data
// module.
QStringList UsosDoCodigo(const QList<TReferenciaCadastro> &Referencias, const QVariant &Codigo);
// The delete's refusal of a row still named elsewhere: the register's delete message and
// where the row is used.
QString MensagemEmUso(const QString &MensagemExclusao, const QStringList &Usos);
