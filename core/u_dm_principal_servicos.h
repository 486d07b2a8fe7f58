#pragma once
// Services of the main data module that screens of several subsystems call (declared in
// Tdm: neighbourhood by name, one statement, the merge screens' texts, one right of a user,
// the postal-code checks) and the check of a patient row's mandatory and advisory fields.

#include <QString>

class Tdm;
class TClasse_Base;
namespace data {
class ClientDataSet;
class DataSet;
} // namespace data

// Walks the session's field rules (CADSOCIAL_OBRIGATORIOS, loaded once) in table order; the
// rule's column named by Coluna ("FLG_PACIENTE", "FLG_FLUTUANTE") decides: "S" a missing
// field (null, or an empty text) is refused with an alert and the answer is no; "X" the
// user is asked whether to go on (BLOCKS until answered), and No answers no; any other
// value, or a field the dataset lacks, is not looked at.
bool VerificaObrigatorios(data::DataSet &Conjunto, const QString &Coluna);

// Tdm's client dataset "cds" + Nome over its provider "dsp" + Nome, which writes Tabela on
// the main connection with Classe's rules and flags; made on first use.
data::ClientDataSet &ConjuntoDaTabela(Tdm &d, const QString &Nome, const TClasse_Base &Classe, const QString &Tabela);

// Applies one client dataset through its provider (attached again by the name Provedor) in
// one transaction on the main connection: committed when no row failed, rolled back
// otherwise or on an exception, which reaches the caller. Returns the rows that failed.
// These two stand in for the main data module's own datasets and transactional save, for
// the preferences and the new neighbourhood.
int AplicaConjunto(Tdm &d, data::ClientDataSet &Conjunto, const QString &Provedor);
