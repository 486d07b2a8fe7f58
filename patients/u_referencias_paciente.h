#pragma once
// Where a patient's number is written outside CADSOCIAL: every column of the health
// database that names a patient, in the order a merge of two patients moves them (the
// charts last, which a merge keeps or records per unit). The one list that the screens
// which renumber, delete or merge a patient go by; a table that comes to name patients
// is added here (and its column indexed: db/health/30-patient-references.sql).
//
// The table and column names are this program's own and enter the statements as
// identifiers; a patient's number enters them only as a query parameter. The statements
// run on the session's main connection, inside the transaction open on it (a save's
// transaction scope, u_escopo_transacao.h).

#include <QString>
#include <QStringList>

#include <vector>

// How the merge of two patients (u_unificacao_pacientes.h) takes a table's rows of the
// patient that goes to the one that stays. A row that would repeat one the kept patient
// has already is deleted instead of moved.
enum class TRegraUnificacao {
    Move,        // every row moves
    UsoContinuo, // a medicine the kept patient takes already (same CD_ITEM, or same filled CADPRO)
    Coletiva,    // a group activity (CD_UNIDADE, NCOLETIVA) the kept patient is in already
    Dente,       // a tooth (CD_DENTE) the kept patient's chart has already
    Odontograma, // the rows move only when the kept patient has none at all
    Prontuario,  // a unit's chart (CD_UNIDADE); each is recorded in the chart history
};

struct TReferenciaPaciente {
    QString Tabela;
    QString Coluna;
    QString Descricao; // what its rows are, for the user ("requisições de transfusão")
    // Rows that belong to the patient alone and go with it when it is deleted: its charts,
    // medicines, address history and chart history. A row of any other table keeps the
    // patient from being deleted (the merge is the way to do away with such a record).
    bool ExcluidaComPaciente = false;
    TRegraUnificacao Unificacao = TRegraUnificacao::Move;
};

const std::vector<TReferenciaPaciente> &ReferenciasPaciente();

// What keeps the patient from being deleted: the descriptions of the tables whose rows
// name it and would not go with it, in the list's order, each once; empty when the
// patient may be deleted. One statement.
QStringList RegistrosQueImpedemExclusao(qint64 Matricula);
// The delete's refusal of a patient other records name.
QString MensagemPacienteVinculado(const QStringList &Registros);
// Every row that names De names Para instead (a renumbered patient keeps its rows).
void MoveReferencias(qint64 De, qint64 Para);
// Deletes the rows that go with the patient.
void ExcluiDependentes(qint64 Matricula);
