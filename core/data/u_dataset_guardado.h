#pragma once
// TDataSetGuardado: a dataset of a data module lent to a screen and given back as it was
// found. Tdm's cdsPaciente is the session's one patient record: a requisition holds its
// patient there, and the patient search may open the patient screen over it; the screens
// that edit a patient (the patient screen, the merge) must work on that same dataset,
// because the duplicates viewer's "Importar" and the national-register import write into
// it. Such a screen takes one when it is shown and gives the dataset back when it closes:
// its rows, pending changes, cursor position and state (an edit under way, with what was
// typed), whatever the screen loaded, edited, saved or closed in it meanwhile.
//
// It holds a savepoint on the dataset (platform/data/savepoint.h) while it lives; the saves
// made meanwhile mark the dataset with copies of its (one-row) packet instead. A guard
// destroyed without Devolve leaves the dataset as it is (a session that ends frees its
// screens before its data modules). Session thread only; the dataset must outlive it.

#include <memory>

namespace data {
class ClientDataSet;
class Savepoint;
} // namespace data

class TDataSetGuardado {
public:
    explicit TDataSetGuardado(data::ClientDataSet &DataSet);
    ~TDataSetGuardado();
    TDataSetGuardado(const TDataSetGuardado &) = delete;
    TDataSetGuardado &operator=(const TDataSetGuardado &) = delete;

    // The dataset as it was when the guard was taken; a second call does nothing.
    void Devolve();

private:
    std::unique_ptr<data::Savepoint> m_marca;
};
