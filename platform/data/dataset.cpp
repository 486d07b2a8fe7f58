/*
 * Implements a dataset's fields, its opening and closing, the bookkeeping of changed rows,
 * calculated fields and the notices to linked controls. Opening takes rows from doOpen(), binds
 * each field to a column, indexes the change log, computes internally calculated values and builds
 * the view, a list of row indexes that the cursor walks. Assignments go through storeValue(),
 * which writes to the edit buffer, recalculates and then tells the links. Calculated fields share
 * one buffer for a single row, so code that changes the row being read must refill or restore it.
 */
#include "platform/data/dataset.h"
#include "platform/data/datalink.h"
#include "platform/data/dataset_p.h"
#include "platform/data/values.h"
#include <algorithm>

namespace data {

DataSet::DataSet() : d(std::make_unique<DataSetPrivate>())
{
}

DataSet::~DataSet()
{
    // Walks a copy because a link may call removeLink() from its callback, which would invalidate
    // iterators into the original list.
    const auto links = d->links;
    for (DataLink *link : links)
        link->dataSetDestroyed(*this);
}

// --- definitions and fields ---

FieldDefs &DataSet::fieldDefs()
{
    return d->defs;
}
const FieldDefs &DataSet::fieldDefs() const
{
    return d->defs;
}
void DataSet::updateFieldDefs()
{
}

int DataSet::fieldCount() const
{
    return int(d->fields.size());
}

Field *DataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw datasetError(*this, ErrorCode::FieldIndexOutOfRange,
                           QStringLiteral("List index out of bounds (%1)").arg(index));
    return d->fields[index].get();
}

QList<Field *> DataSet::fields() const
{
    QList<Field *> list;
    list.reserve(fieldCount());
    for (const auto &f : d->fields)
        list << f.get();
    return list;
}

Field *DataSet::findField(const QString &name) const
{
    // The name cache is rebuilt on the first search after fields were removed. It holds raw field
    // pointers, so whatever destroys a field must clear fieldsByNameValid.
    if (!d->fieldsByNameValid) {
        d->fieldsByName.clear();
        for (const auto &f : d->fields)
            if (!d->fieldsByName.contains(f->fieldName()))
                d->fieldsByName.insert(f->fieldName(), f.get());
        d->fieldsByNameValid = true;
    }
    // The name as the field has it; a name in another letter case, or a field renamed since,
    // is found by the walk.
    if (const auto it = d->fieldsByName.constFind(name); it != d->fieldsByName.cend() && (*it)->fieldName() == name)
        return *it;
    for (const auto &f : d->fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field *DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return f;
    throw datasetError(*this, ErrorCode::FieldNotFound, QStringLiteral("Field '%1' not found").arg(name),
                       {.field = name});
}

Field *DataSet::addField(std::unique_ptr<Field> field)
{
    checkInactive();
    // The search ignores letter case, so adding "codigo" beside "CODIGO" is refused as a
    // duplicate.
    if (findField(field->fieldName()))
        throw datasetError(*this, ErrorCode::DuplicateFieldName,
                           QStringLiteral("Duplicate field name '%1'").arg(field->fieldName()),
                           {.field = field->fieldName()});
    field->m_dataSet = this;
    field->m_index = fieldCount();
    d->fields.push_back(std::move(field));
    Field *novo = d->fields.back().get();
    if (d->fieldsByNameValid && !d->fieldsByName.contains(novo->fieldName()))
        d->fieldsByName.insert(novo->fieldName(), novo);
    return novo;
}

Field *DataSet::addField(const QString &name, FieldType type, int size, FieldKind kind)
{
    return addField(std::make_unique<Field>(name, type, size, kind));
}

Field *DataSet::createField(const FieldDef &def)
{
    // A Numeric field gets size 0; its digits are described by the precision and scale set below.
    auto field = std::make_unique<Field>(def.name, def.type, def.type == FieldType::Numeric ? 0 : def.size);
    field->m_precision = def.precision;
    field->m_scale = def.scale;
    field->m_required = def.required;
    field->m_charset = def.charset;
    return addField(std::move(field));
}

void DataSet::removeField(Field *field)
{
    checkInactive();
    auto it = std::find_if(d->fields.begin(), d->fields.end(), [field](const auto &f) { return f.get() == field; });
    if (it == d->fields.end())
        return;
    // Erasing destroys the field, so pointers to it held elsewhere become invalid. The fields
    // after it move down one place, hence the renumbering.
    d->fields.erase(it);
    d->fieldsByNameValid = false;
    for (int i = 0; i < fieldCount(); ++i)
        d->fields[i]->m_index = i;
}

void DataSet::clearFields()
{
    checkInactive();
    d->fields.clear();
    d->fieldsByNameValid = false;
}

QVariant DataSet::fieldValues(const QString &fieldNames) const
{
    const QStringList names = splitNames(fieldNames);
    // A single name gives the bare value, not a list of one, so callers must tell the two forms
    // apart.
    if (names.size() == 1)
        return fieldByName(names.first())->value();
    QVariantList list;
    for (const QString &n : names)
        list << fieldByName(n)->value();
    return list;
}

// --- state ---

bool DataSet::isActive() const
{
    return d->state != DataSetState::Inactive;
}
DataSetState DataSet::state() const
{
    return d->state;
}
bool DataSet::isEditing() const
{
    return d->state == DataSetState::Edit || d->state == DataSetState::Insert;
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw Error(ErrorCode::ClosedDataSet, QStringLiteral("Cannot perform this operation on a closed dataset"),
                    {.dataSet = name()});
}

void DataSet::checkInactive() const
{
    if (isActive())
        throw Error(ErrorCode::OpenDataSet, QStringLiteral("Cannot perform this operation on an open dataset"),
                    {.dataSet = name()});
}

void DataSet::checkCanModify() const
{
    if (!canModify())
        throw datasetError(*this, ErrorCode::ReadOnlyDataSet, QStringLiteral("Cannot modify a read-only dataset"));
    // While a RowReader lives, the cursor may stand on a borrowed row, and a change would hit that
    // row instead of the user's.
    if (d->readers > 0)
        throw datasetError(*this, ErrorCode::RowsBeingRead,
                           QStringLiteral("Cannot modify the dataset while its rows are being read"));
}

// --- reading rows without moving the cursor ---

int DataSet::viewRowCount() const
{
    return isActive() ? int(d->view.size()) : 0;
}

Bookmark DataSet::bookmarkAt(int viewRow) const
{
    if (!isActive() || viewRow < 0 || viewRow >= int(d->view.size()))
        return {};
    // The upper 32 bits hold the generation, the lower ones the row's index in rows, not its
    // position in the view; that is why sorting does not affect it. Generation 2 and row 5 give 2
    // * 4294967296 + 5 = 8589934597.
    return {(qint64(d->generation) << 32) | d->view[viewRow]};
}

QVariant DataSet::valueAt(int viewRow, const Field &field) const
{
    if (!isActive() || viewRow < 0 || viewRow >= int(d->view.size()) || field.m_dataSet != this)
        return {};
    if (field.m_kind == FieldKind::Calculated)
        return viewRow == d->cur && d->state == DataSetState::Browse ? d->calcBuffer.value(field.m_column) : QVariant();
    // Reads the stored row, so values assigned during an edit but not yet posted do not show here.
    return d->rows[d->view[viewRow]].values.value(field.m_column);
}

DataSet::RowReader::RowReader(DataSet &dataSet, int viewRow)
    : m_ds(dataSet), m_row(viewRow), m_cur(dataSet.d->cur), m_eof(dataSet.d->eof), m_bof(dataSet.d->bof),
      m_calc(dataSet.d->calcBuffer)
{
    DataSetPrivate &p = *m_ds.d;
    if (p.state != DataSetState::Browse || viewRow < 0 || viewRow >= int(p.view.size()))
        throw datasetError(m_ds, ErrorCode::RowOutOfRange, QStringLiteral("Row %1 cannot be read").arg(viewRow));
    // Counted before the early return below, because the destructor decrements for every reader
    // that was constructed.
    ++p.readers;
    if (viewRow == p.cur)
        return;
    p.cur = viewRow;
    p.eof = p.bof = false;
    try {
        // This may run an onCalcFields handler that throws. A constructor that throws gets no
        // destructor call, so the catch block restores the cursor and the reader count itself.
        m_ds.calcCurrent();
    } catch (...) {
        p.cur = m_cur;
        p.eof = m_eof;
        p.bof = m_bof;
        p.calcBuffer = m_calc;
        --p.readers;
        throw;
    }
}

DataSet::RowReader::~RowReader()
{
    DataSetPrivate &p = *m_ds.d;
    --p.readers;
    if (p.cur != m_row || p.state != DataSetState::Browse || m_row == m_cur)
        return;
    // The view may have shrunk meanwhile: a saved position of 4 in a view of 3 rows becomes 2, and
    // an empty view gives -1 with both end flags set.
    p.cur = std::min(m_cur, int(p.view.size()) - 1);
    p.eof = m_eof || p.view.empty();
    p.bof = m_bof || p.view.empty();
    p.calcBuffer = m_calc;
}

void DataSet::open()
{
    if (isActive())
        return;
    // Fired outside the try block: a handler that throws here leaves the dataset closed, with
    // nothing to undo.
    m_events.beforeOpen.fire(*this);
    try {
        doOpen();
        // The order matters: binding needs the definitions and rows from doOpen(), and the
        // internally calculated values need their columns bound before they are stored in the
        // rows, ahead of the view being built.
        bindFields();
        d->indexRows();
        d->state = DataSetState::Browse;
        if (d->hasInternalCalc && m_events.onCalcFields.isConnected())
            for (Row &row : d->rows)
                calculate(row.values);
        buildSort();
        compileFilter();
        d->cur = -1;
        resync();
    } catch (...) {
        // A failure up to this point returns the dataset to closed and empty, drops the
        // automatically created fields and passes the error on. Persistent fields stay.
        d->state = DataSetState::Inactive;
        d->rows.clear();
        d->changeLog.clear();
        d->goneRows = 0;
        d->view.clear();
        dropAutoFields();
        throw;
    }
    // The cursor starts on the first visible row with bof set; eof is set as well only when no row
    // is visible. Errors from the handlers below leave the dataset open.
    d->cur = d->view.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view.empty();
    calcCurrent();
    m_events.afterOpen.fire(*this);
    m_events.afterScroll.fire(*this);
    notify(Notice::Data);
}

void DataSet::close()
{
    if (!isActive())
        return;
    m_events.beforeClose.fire(*this);
    // Unposted edits are discarded here. A beforeClose handler is the last chance to post them, or
    // to stop the closing by throwing.
    d->buffer.clear();
    doClose();
    // Must come before the rows are cleared, since a journal may still need them as they were when
    // it began.
    d->replacingRows();
    if (d->journal)
        d->journal->closed = true;
    d->rows.clear();
    d->changeLog.clear();
    d->goneRows = 0;
    d->view.clear();
    d->cur = -1;
    d->eof = d->bof = true;
    // Bookmarks taken before closing carry the old generation, so they cannot be mistaken for rows
    // loaded by a later open.
    ++d->generation;
    d->state = DataSetState::Inactive;
    dropAutoFields();
    m_events.afterClose.fire(*this);
    notify(Notice::Data);
}

void DataSet::dropAutoFields()
{
    std::erase_if(d->fields, [](const auto &f) { return f->m_autoCreated; });
    d->fieldsByNameValid = false;
    for (int i = 0; i < fieldCount(); ++i)
        d->fields[i]->m_index = i;
}

// Maps every field to its column: data fields to their definition, internally calculated
// fields after the definitions, calculated fields to the calc buffer. A dataset without
// fields of its own gets one per definition for as long as it is open.
void DataSet::bindFields()
{
    if (d->fields.empty())
        for (const FieldDef &def : d->defs)
            createField(def)->m_autoCreated = true;
    // With 3 definitions and 2 internally calculated fields, those two get columns 3 and 4 and a
    // row has 5 columns. Calculated fields count separately from 0, as they index calcBuffer
    // rather than the row.
    const int defCount = d->defs.count();
    QStringList calcColumns;
    int calculated = 0;
    for (auto &f : d->fields) {
        switch (f->m_kind) {
        case FieldKind::Data:
            f->m_column = d->defs.indexOf(f->fieldName());
            // A persistent field whose name has no definition makes the whole open fail.
            if (f->m_column < 0)
                throw datasetError(*this, ErrorCode::FieldNotFound,
                                   QStringLiteral("Field '%1' not found").arg(f->fieldName()),
                                   {.field = f->fieldName()});
            break;
        case FieldKind::InternalCalc:
            f->m_column = defCount + int(calcColumns.size());
            calcColumns << f->fieldName();
            break;
        case FieldKind::Calculated: f->m_column = calculated++; break;
        }
    }
    d->hasInternalCalc = !calcColumns.isEmpty();
    d->hasCalculated = calculated > 0;
    d->calcBuffer = QList<QVariant>(calculated);
    d->columns = defCount + int(calcColumns.size());
    if (calcColumns != d->rowCalcColumns) {
        // Rows may arrive laid out for other internally calculated fields, so values are matched
        // by name. If the rows have A, B and the fields are now B, C, from is {1, -1}: B's value
        // moves to the first place and C starts null.
        QList<int> from;
        for (const QString &name : calcColumns)
            from << int(d->rowCalcColumns.indexOf(name));
        for (Row &row : d->rows) {
            QList<QVariant> values = row.values.mid(0, defCount);
            for (int i : from)
                values << (i < 0 ? QVariant() : row.values.value(defCount + i));
            row.values = values;
            if (!row.original.isEmpty())
                row.original.resize(d->columns);
        }
        d->rowCalcColumns = calcColumns;
    }
    double order = 0;
    for (Row &row : d->rows)
        order = std::max(order, row.order);
    // New rows sort after the loaded ones: orders 0 to 2 give 3 as the next, and no rows give 1.
    d->nextOrder = order + 1;
}

// --- rows and their change log ---

void DataSetPrivate::setStatus(int i, UpdateStatus status, quint32 changeSeq)
{
    Row &r = changeRow(i);
    // The old status is subtracted here and the new one added at the end, so the count stays right
    // whichever way the row changes. A change sequence of 0 means the row has no entry in the log.
    goneRows -= isGone(r);
    if (r.changeSeq != 0)
        changeLog.erase(r.changeSeq);
    r.status = status;
    r.changeSeq = changeSeq;
    if (changeSeq != 0)
        changeLog.emplace(changeSeq, i);
    goneRows += isGone(r);
}

void DataSetPrivate::indexRows()
{
    changeLog.clear();
    goneRows = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[i].changeSeq != 0)
            changeLog.emplace(rows[i].changeSeq, i);
        goneRows += isGone(rows[i]);
    }
}

void DataSetPrivate::replacingRows()
{
    viewChanging();
    if (!journal || journal->allRows)
        return;
    // Rebuilds the rows as they were when the journal began: saved images go back in place, then
    // rows appended since are cut off. With 10 rows then, row 3 changed and 2 added, row 3 is
    // restored and the size returns to 10. Once allRows is set, later calls leave it alone.
    for (auto &[i, image] : journal->before)
        rows[i] = std::move(image);
    journal->before.clear();
    rows.resize(journal->rowCount);
    journal->allRows = std::move(rows);
    rows = {};
}

// --- calculated fields ---

void DataSet::calculate(QList<QVariant> &target)
{
    if (!m_events.onCalcFields.isConnected() || !(d->hasCalculated || d->hasInternalCalc))
        return;
    const DataSetState saved = d->state;
    QList<QVariant> *savedTarget = d->calcTarget;
    d->state = DataSetState::CalcFields;
    // Routes the handler's assignments: storeValue() puts internally calculated values into this
    // target and calculated ones into calcBuffer, which is cleared first so that fields the
    // handler skips read as null. State and target are put back even when the handler throws.
    d->calcTarget = &target;
    d->calcBuffer.fill(QVariant());
    try {
        m_events.onCalcFields.fire(*this);
    } catch (...) {
        d->state = saved;
        d->calcTarget = savedTarget;
        throw;
    }
    d->state = saved;
    d->calcTarget = savedTarget;
}

void DataSet::calcCurrent()
{
    if (!d->hasCalculated || !m_events.onCalcFields.isConnected())
        return;
    const int row = d->currentRowIndex();
    if (row < 0) {
        d->calcBuffer.fill(QVariant());
        return;
    }
    QList<QVariant> copy = d->rows[row].values; // internally calculated values stay as stored
    calculate(copy);
}

// --- controls ---

void DataSet::disableControls()
{
    ++d->disableCount;
}

void DataSet::enableControls()
{
    // Calls nest: two disables need two enables, and a surplus enable is ignored. Several
    // held-back notices of whatever kind become one Data notice; with none held back, nothing is
    // sent.
    if (d->disableCount > 0 && --d->disableCount == 0 && d->pendingNotify) {
        d->pendingNotify = false;
        notify(Notice::Data);
    }
}

bool DataSet::controlsDisabled() const
{
    return d->disableCount > 0;
}

void DataSet::addLink(DataLink *link)
{
    if (std::find(d->links.begin(), d->links.end(), link) == d->links.end())
        d->links.push_back(link);
}

void DataSet::removeLink(DataLink *link)
{
    std::erase(d->links, link);
}

void DataSet::notify(Notice notice, Field *field)
{
    if (d->links.empty())
        return;
    if (d->disableCount > 0) {
        d->pendingNotify = true;
        return;
    }
    // A callback may add or remove links, so the loop runs over a copy.
    const auto links = d->links;
    for (DataLink *link : links) {
        switch (notice) {
        case Notice::Data: link->dataChanged(*this); break;
        case Notice::Moved: link->recordMoved(*this); break;
        case Notice::Record: link->recordChanged(*this, field); break;
        case Notice::State: link->stateChanged(*this); break;
        }
    }
}

// --- values of the current row ---

QVariant DataSet::currentValue(const Field &field) const
{
    if (field.m_kind == FieldKind::Calculated)
        return d->calcBuffer.value(field.m_column);
    const QList<QVariant> *row = d->currentRow();
    return row ? row->value(field.m_column) : QVariant();
}

void DataSet::storeValue(Field &field, const QVariant &value)
{
    checkActive();
    if (d->state == DataSetState::CalcFields) {
        // A calculation handler may fill calculated fields but not change data. Returning from
        // this branch also keeps its assignments from starting another calculation.
        if (field.m_kind == FieldKind::Data)
            throw datasetError(*this, ErrorCode::NotEditing, QStringLiteral("Dataset not in edit or insert mode"));
        if (field.m_kind == FieldKind::Calculated)
            d->calcBuffer[field.m_column] = value;
        else
            (*d->calcTarget)[field.m_column] = value;
        return;
    }
    if (!isEditing())
        throw datasetError(*this, ErrorCode::NotEditing, QStringLiteral("Dataset not in edit or insert mode"));
    if (field.m_kind == FieldKind::Calculated)
        d->calcBuffer[field.m_column] = value;
    else
        d->buffer[field.m_column] = value;
    // Only a data field triggers recalculation, and it happens before the notice so that controls
    // read up-to-date results. A calculated field assigned directly keeps its value until the next
    // recalculation.
    if (field.m_kind == FieldKind::Data && m_events.onCalcFields.isConnected() &&
        (d->hasCalculated || d->hasInternalCalc))
        calculate(d->buffer);
    notify(Notice::Record, &field);
}

QVariant DataSet::oldValueOf(const Field &field) const
{
    if (field.m_kind == FieldKind::Calculated)
        return {};
    const int row = d->currentRowIndex();
    if (row < 0 || d->state == DataSetState::Insert)
        return {};
    const Row &r = d->rows[row];
    // An empty original means the stored values are still the old ones. Assignments go to the edit
    // buffer, so a price of 10 being edited to 12 still gives 10 here.
    return (r.original.isEmpty() ? r.values : r.original).value(field.m_column);
}

QVariant DataSet::newValueOf(const Field &field) const
{
    return currentValue(field);
}
bool DataSet::hasNewValueOf(const Field &) const
{
    // In a plain dataset the new value is simply the current one, so any field has one while the
    // dataset is open.
    return isActive();
}
void DataSet::setNewValueOf(Field &field, const QVariant &value)
{
    storeValue(field, value);
}

} // namespace data
