#pragma once
// The merge of two patients registered for one person: the patient that goes (the origin)
// is folded into the patient that stays (the destination).
//
//   1. The destination takes the identity it lacks from the origin (ColunasCompletadas:
//      each column blank on the destination and filled on the origin), is marked for
//      revision with the origin's number in NMATRICULA_ANT and is saved through its
//      provider, whose audit notes the merge.
//   2. Every table that names a patient (u_referencias_paciente.h), in the list's order,
//      takes the destination's number where it held the origin's; a row that would repeat
//      one the destination has already (its TRegraUnificacao) is deleted instead.
//   3. Each chart of the origin is recorded in the chart history (CADSOCIAL_HISTORICO,
//      keys from GeraChave) and moved when the destination has none in that unit; the
//      others are deleted with the origin's row.
//
// All of it is one transaction scope on the session's main connection
// (u_escopo_transacao.h): any statement that fails undoes every one and raises to the
// caller, and the destination record is put back as it was handed in (edit state, what
// the user typed), so the merge can be asked again. Numbers are taken from the two rows
// given and travel as query parameters only.
//
// After the commit, the origin's photo row (photo database, a transaction of its own)
// moves to the destination when that has none, and is deleted otherwise; its failure does
// not undo the merge and is returned for the user.
//
// No right is checked here: the merge screen asks for it again before calling. Session
// thread only.

#include <QString>
#include <QStringList>

#include <functional>

namespace data {
class ClientDataSet;
class DataSet;
} // namespace data

// The progress bar's end: the merge calls its step callback after each of its steps with
// a position up to this.
inline constexpr int PassosUnificacao = 40;

// The destination's identity columns completed from the origin, in order; the blood
// typing last (a blood bank never loses a patient's blood type to a merge).
const QStringList &ColunasCompletadas();

struct TReferenciaPaciente;
// The statements that take one table's rows from the patient :DE to the patient :PARA, in
// order (the chart history rows are written apart, one per chart, before them).
QStringList ComandosUnificacao(const TReferenciaPaciente &Referencia);

// Origem: the origin's row (TCadsocial's record query), current row read. Destino: the
// destination's record (Tdm.cdsPaciente), open on its row. Avanca is called with the step
// reached. Returns what did not go with the committed merge (the photo's failure), empty
// when everything did. Raises on any failure before the commit (nothing changed).
QString UnificaPacientes(const data::DataSet &Origem, data::ClientDataSet &Destino,
                         const std::function<void(int Passo)> &Avanca);
