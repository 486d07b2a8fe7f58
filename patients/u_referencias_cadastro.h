#pragma once
// Where the rows of the address and medicine registers are named by other tables, written
// once: the delete of a register refuses a row still named in any of them (no foreign key
// of the shared database would), and the merges and the street code change rewrite them.
//
// The tables of the health system's other modules that share the database
// (VS_ESTABELECIMENTO, ZOONOSE, VIG_EPIDEMIOLOGICA) are in the lists all the same: their
// rows point at our neighbourhoods and streets. Every column named here has an index.
//
// Table and column names come only from these lists, never from what a user typed; the
// codes always travel as query parameters.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// How a merge rewrites a referring row.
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

// Municipalities (CADMUN.CD_MUNICIPIO).
const QList<TReferenciaCadastro> &ReferenciasMunicipio();
// Neighbourhoods (REGIAO.CD_BAIRRO): what the neighbourhood merge rewrites.
const QList<TReferenciaCadastro> &ReferenciasBairro();
// Streets (RUAS.CD_LOGRADOURO): what the street code change and merge rewrite.
const QList<TReferenciaCadastro> &ReferenciasLogradouro();
// Other medicines (CADEST_OUTROS.CD_MEDICAMENTO): what the medicines merge rewrites.
const QList<TReferenciaCadastro> &ReferenciasMedicamento();

// The descriptions of the references that name the code (a row in each counts), in list
// order, each once; empty when nothing names it.
QStringList UsosDoCodigo(const QList<TReferenciaCadastro> &Referencias, const QVariant &Codigo);
// The delete's refusal of a row still named elsewhere: the register's delete message and
// where the row is used.
QString MensagemEmUso(const QString &MensagemExclusao, const QStringList &Usos);
