#pragma once
// data::DeltaDataSet: the pending changes of a client dataset, one row per changed row, in
// change-log order, as a provider's handlers see them.
//
// Its fields are the client dataset's data fields. On each row every field has an old value
// (the row as loaded; null for an insert) and a new value that is unassigned, null or a
// value: an insert assigns every field, a modify only the fields whose value changed, a
// delete none. value() is the new value when assigned, else the old one. Assigning a field
// (setValue, setAsX, setNewValue) sets its new value without edit state, which is how a
// before-update handler gives a row its key; the provider writes it and the client dataset
// receives it back after the apply. Update flags set on its fields decide the SQL.
#include "platform/data/dataset.h"
#include <QBitArray>
#include <vector>

namespace data {

class ClientDataSet;

class DeltaDataSet : public DataSet {
public:
    DeltaDataSet();
    ~DeltaDataSet() override;

    UpdateKind updateKind() const; // of the current row
    bool canModify() const override { return false; }

    // Outcome of the current row after a provider's apply.
    bool isApplied() const;
    QString errorMessage() const;

    // One pending change; the layer's own (providers and client datasets read it).
    struct Change {
        UpdateKind kind;
        int sourceRow;             // row of the client dataset
        QList<QVariant> oldValues; // one per column
        QList<QVariant> newValues;
        QBitArray assigned; // new value assigned, per column
        bool applied = false;
        QString error;
    };

protected:
    QVariant currentValue(const Field &field) const override;
    void storeValue(Field &field, const QVariant &value) override;
    QVariant oldValueOf(const Field &field) const override;
    QVariant newValueOf(const Field &field) const override;
    bool hasNewValueOf(const Field &field) const override;
    void setNewValueOf(Field &field, const QVariant &value) override;

private:
    friend class ClientDataSet;
    friend class Provider;
    static std::unique_ptr<DeltaDataSet> fromChanges(const ClientDataSet &source);
    std::vector<Change> &changes() { return m_changes; }
    Change &current();
    const Change &current() const;
    std::vector<Change> m_changes;
};

} // namespace data
