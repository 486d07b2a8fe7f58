#pragma once
// The save and the delete of a patient row (CADSOCIAL) with what goes with them on the
// main database, shared by the resident and the floating-patient screens: a renumbered
// patient takes every row that named its old number along, and a deleted one its own rows
// (u_referencias_paciente.h), each in one transaction scope (u_escopo_transacao.h) with
// the apply of the screen's datasets. Session thread only.

#include "core/data/u_gravacao.h"

#include <functional>

namespace data {
class DataSet;
class Field;
} // namespace data

// Before the post of a changed row: a patient whose number was changed (F3, or typed)
// keeps the number it had in NMATRICULA_ANT.
void GuardaNumeroAnterior(data::DataSet &Paciente);

// Applies the datasets (the patient first; those without changes send nothing) and, when
// Matricula's row was renumbered, moves the rows that named the old number: all or
// nothing. The failures are shown; the number of errors.
int GravaPaciente(const TListaDataSets &Datasets, const data::Field &Matricula);

// Applies the delete of patient Matricula (its rows deleted from the datasets), asks
// again inside the transaction whether other records name it (Recusa gets the sentence
// and nothing is deleted) and deletes the rows that go with it: all or nothing. The
// number of errors.
int ExcluiPaciente(const TListaDataSets &Datasets, qint64 Matricula,
                   const std::function<void(const QString &)> &Recusa);
