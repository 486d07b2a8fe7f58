/*
 * Turns the pending rows of a client dataset into a dataset of their own, where field reads and
 * writes go to a record of old and new values instead of an edit buffer. fromChanges() fills two
 * lists in step, the visible rows and m_changes, so the current row index picks the matching entry
 * in both. Reads prefer an assigned new value and fall back to the old one; writes end in
 * setNewValueOf(), which updates both lists. Reordering or removing entries in one list alone
 * would pair rows with the wrong change.
 */
#include "platform/data/deltadataset.h"
#include "platform/data/clientdataset.h"
#include "platform/data/dataset_p.h"
#include "platform/data/values.h"

namespace data {

DeltaDataSet::DeltaDataSet() = default;
DeltaDataSet::~DeltaDataSet() = default;

// One delta row per pending change, in the order the changes were made.
std::unique_ptr<DeltaDataSet> DeltaDataSet::fromChanges(const ClientDataSet &source)
{
    const DataSetPrivate *s = source.d_func();
    auto delta = std::make_unique<DeltaDataSet>();
    delta->setName(source.name());
    const int columns = s->defs.count();
    delta->fieldDefs() = s->defs;
    for (const FieldDef &def : s->defs) {
        Field *f = delta->createField(def);
        f->setRequired(false);
        if (Field *from = source.findField(def.name)) {
            f->setProviderFlags(from->providerFlags());
            f->setDisplayLabel(from->displayLabel());
        }
    }
    const std::vector<int> pending = source.pendingRows();
    DataSetPrivate *d = delta->d_func();
    d->rows.reserve(pending.size());
    delta->m_changes.reserve(pending.size());
    for (int i : pending) {
        const Row &r = s->rows[i];
        Change c;
        c.sourceRow = i;
        // A cleared bit means the new value was not assigned, which a null in newValues could not
        // say by itself.
        c.assigned = QBitArray(columns);
        c.newValues = QList<QVariant>(columns);
        c.oldValues = QList<QVariant>(columns);
        switch (r.status) {
        case UpdateStatus::Inserted:
            c.kind = UpdateKind::Insert;
            c.newValues = r.values.mid(0, columns);
            c.assigned.fill(true);
            break;
        case UpdateStatus::Modified:
            c.kind = UpdateKind::Modify;
            c.oldValues = r.original.mid(0, columns);
            // Just the differing columns get a new value: with ('A', 1) loaded and ('A', 2) now,
            // bit 1 alone is set and newValues is (null, 2).
            for (int col = 0; col < columns; ++col)
                if (!values::same(r.values.at(col), r.original.at(col))) {
                    c.newValues[col] = r.values.at(col);
                    c.assigned.setBit(col);
                }
            break;
        default:
            // A pending row that is neither inserted nor modified is taken as a delete.
            c.kind = UpdateKind::Delete;
            c.oldValues = r.original.mid(0, columns);
            break;
        }
        Row shown;
        shown.order = double(d->rows.size());
        // A deleted row shows what was loaded, the others their values as they stand now.
        shown.values = c.kind == UpdateKind::Delete ? c.oldValues : r.values.mid(0, columns);
        d->rows.push_back(std::move(shown));
        delta->m_changes.push_back(std::move(c));
    }
    delta->open();
    return delta;
}

DeltaDataSet::Change &DeltaDataSet::current()
{
    const int row = d_func()->currentRowIndex();
    if (row < 0)
        throw Error(ErrorCode::EmptyDataSet, QStringLiteral("Cannot perform this operation on an empty dataset"));
    return m_changes[row];
}

const DeltaDataSet::Change &DeltaDataSet::current() const
{
    return const_cast<DeltaDataSet *>(this)->current();
}

UpdateKind DeltaDataSet::updateKind() const
{
    return current().kind;
}
bool DeltaDataSet::isApplied() const
{
    return current().applied;
}
QString DeltaDataSet::errorMessage() const
{
    return current().error;
}

QVariant DeltaDataSet::currentValue(const Field &field) const
{
    if (d_func()->currentRowIndex() < 0 || field.m_kind != FieldKind::Data)
        return DataSet::currentValue(field);
    const Change &c = current();
    // The bit decides, not the value: a field changed from 'A' to null is assigned and reads as
    // null, not as 'A'.
    return c.assigned.testBit(field.m_column) ? c.newValues.at(field.m_column) : c.oldValues.at(field.m_column);
}

void DeltaDataSet::storeValue(Field &field, const QVariant &value)
{
    setNewValueOf(field, value);
}

QVariant DeltaDataSet::oldValueOf(const Field &field) const
{
    if (d_func()->currentRowIndex() < 0 || field.m_kind != FieldKind::Data)
        return {};
    return current().oldValues.at(field.m_column);
}

QVariant DeltaDataSet::newValueOf(const Field &field) const
{
    if (!hasNewValueOf(field))
        return {};
    return current().newValues.at(field.m_column);
}

bool DeltaDataSet::hasNewValueOf(const Field &field) const
{
    if (d_func()->currentRowIndex() < 0 || field.m_kind != FieldKind::Data)
        return false;
    return current().assigned.testBit(field.m_column);
}

void DeltaDataSet::setNewValueOf(Field &field, const QVariant &value)
{
    checkActive();
    if (field.m_kind != FieldKind::Data)
        throw Error(ErrorCode::ReadOnlyField, QStringLiteral("Field '%1' cannot be modified").arg(field.fieldName()),
                    {.field = field.fieldName()});
    Change &c = current();
    c.newValues[field.m_column] = value;
    c.assigned.setBit(field.m_column);
    // The visible row gets the value too, so that it agrees with what currentValue() reads from
    // the change.
    d_func()->rows[d_func()->currentRowIndex()].values[field.m_column] = value;
}

} // namespace data
