#pragma once
// Services of the main data module that screens of several subsystems call (declared in
// Tdm: neighbourhood by name, one statement, the merge screens' texts, one right of a user,
// the postal-code checks) and the check of a patient row's mandatory and advisory fields.

#include <QString>

class Tdm;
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
