#include "platform/data/dataset.h"
#include "platform/data/datalink.h"
#include "platform/data/dataset_p.h"
#include "platform/data/values.h"
#include <algorithm>

namespace data {

namespace {

QStringList splitNames(const QString& names)
{
    QStringList list;
    for (const QString& n : names.split(u';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            list << n.trimmed();
    return list;
}

QString closedText() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }

} // namespace

// Errors the framework reports about a dataset carry its name first, as "cdsX: ...".
static Error datasetError(const DataSet& ds, const QString& text)
{
    return Error(ds.name().isEmpty() ? text : ds.name() + QStringLiteral(": ") + text);
}

DataSet::DataSet() : d(std::make_unique<DataSetPrivate>()) {}

DataSet::~DataSet()
{
    const auto links = d->links;
    for (DataLink* link : links)
        link->dataSetDestroyed(*this);
}

// --- definitions and fields ---

FieldDefs& DataSet::fieldDefs() { return d->defs; }
const FieldDefs& DataSet::fieldDefs() const { return d->defs; }
void DataSet::updateFieldDefs() {}

int DataSet::fieldCount() const { return int(d->fields.size()); }

Field* DataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw datasetError(*this, QStringLiteral("List index out of bounds (%1)").arg(index));
    return d->fields[index].get();
}

QList<Field*> DataSet::fields() const
{
    QList<Field*> list;
    list.reserve(fieldCount());
    for (const auto& f : d->fields)
        list << f.get();
    return list;
}

Field* DataSet::findField(const QString& name) const
{
    for (const auto& f : d->fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* DataSet::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return f;
    throw datasetError(*this, QStringLiteral("Field '%1' not found").arg(name));
}

Field* DataSet::addField(std::unique_ptr<Field> field)
{
    checkInactive();
    if (findField(field->fieldName()))
        throw datasetError(*this, QStringLiteral("Duplicate field name '%1'").arg(field->fieldName()));
    field->m_dataSet = this;
    field->m_index = fieldCount();
    d->fields.push_back(std::move(field));
    return d->fields.back().get();
}

Field* DataSet::addField(const QString& name, FieldType type, int size, FieldKind kind)
{
    return addField(std::make_unique<Field>(name, type, size, kind));
}

Field* DataSet::createField(const FieldDef& def)
{
    auto field = std::make_unique<Field>(def.name, def.type,
                                         def.type == FieldType::Numeric ? 0 : def.size);
    field->m_precision = def.precision;
    field->m_scale = def.scale;
    field->m_required = def.required;
    return addField(std::move(field));
}

void DataSet::removeField(Field* field)
{
    checkInactive();
    auto it = std::find_if(d->fields.begin(), d->fields.end(),
                           [field](const auto& f) { return f.get() == field; });
    if (it == d->fields.end())
        return;
    d->fields.erase(it);
    for (int i = 0; i < fieldCount(); ++i)
        d->fields[i]->m_index = i;
}

void DataSet::clearFields()
{
    checkInactive();
    d->fields.clear();
}

QVariant DataSet::fieldValues(const QString& fieldNames) const
{
    const QStringList names = splitNames(fieldNames);
    if (names.size() == 1)
        return fieldByName(names.first())->value();
    QVariantList list;
    for (const QString& n : names)
        list << fieldByName(n)->value();
    return list;
}

// --- state ---

bool DataSet::isActive() const { return d->state != DataSetState::Inactive; }
DataSetState DataSet::state() const { return d->state; }
bool DataSet::isEditing() const
{
    return d->state == DataSetState::Edit || d->state == DataSetState::Insert;
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw Error(closedText());
}

void DataSet::checkInactive() const
{
    if (isActive())
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void DataSet::checkCanModify() const
{
    if (!canModify())
        throw datasetError(*this, QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::open()
{
    if (isActive())
        return;
    if (m_events.beforeOpen)
        m_events.beforeOpen(*this);
    try {
        doOpen();
        bindFields();
        d->state = DataSetState::Browse;
        if (d->hasInternalCalc && m_events.onCalcFields)
            for (Row& row : d->rows)
                calculate(row.values);
        buildSort();
        compileFilter();
        d->cur = -1;
        resync();
    } catch (...) {
        d->state = DataSetState::Inactive;
        d->rows.clear();
        d->view.clear();
        dropAutoFields();
        throw;
    }
    d->cur = d->view.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view.empty();
    calcCurrent();
    if (m_events.afterOpen)
        m_events.afterOpen(*this);
    if (m_events.afterScroll)
        m_events.afterScroll(*this);
    notify(Notice::Data);
}

void DataSet::close()
{
    if (!isActive())
        return;
    if (m_events.beforeClose)
        m_events.beforeClose(*this);
    d->buffer.clear();
    doClose();
    d->rows.clear();
    d->view.clear();
    d->cur = -1;
    d->eof = d->bof = true;
    ++d->generation;
    d->state = DataSetState::Inactive;
    dropAutoFields();
    if (m_events.afterClose)
        m_events.afterClose(*this);
    notify(Notice::Data);
}

void DataSet::dropAutoFields()
{
    std::erase_if(d->fields, [](const auto& f) { return f->m_autoCreated; });
    for (int i = 0; i < fieldCount(); ++i)
        d->fields[i]->m_index = i;
}

// Maps every field to its column: data fields to their definition, internally calculated
// fields after the definitions, calculated fields to the calc buffer. A dataset without
// fields of its own gets one per definition for as long as it is open.
void DataSet::bindFields()
{
    if (d->fields.empty())
        for (const FieldDef& def : d->defs)
            createField(def)->m_autoCreated = true;
    const int defCount = d->defs.count();
    QStringList calcColumns;
    int calculated = 0;
    for (auto& f : d->fields) {
        switch (f->m_kind) {
        case FieldKind::Data:
            f->m_column = d->defs.indexOf(f->fieldName());
            if (f->m_column < 0)
                throw datasetError(*this, QStringLiteral("Field '%1' not found").arg(f->fieldName()));
            break;
        case FieldKind::InternalCalc:
            f->m_column = defCount + int(calcColumns.size());
            calcColumns << f->fieldName();
            break;
        case FieldKind::Calculated:
            f->m_column = calculated++;
            break;
        }
    }
    d->hasInternalCalc = !calcColumns.isEmpty();
    d->hasCalculated = calculated > 0;
    d->calcBuffer = QList<QVariant>(calculated);
    d->columns = defCount + int(calcColumns.size());
    if (calcColumns != d->rowCalcColumns) {
        QList<int> from;
        for (const QString& name : calcColumns)
            from << int(d->rowCalcColumns.indexOf(name));
        for (Row& row : d->rows) {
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
    for (Row& row : d->rows)
        order = std::max(order, row.order);
    d->nextOrder = order + 1;
}

// --- calculated fields ---

void DataSet::calculate(QList<QVariant>& target)
{
    if (!m_events.onCalcFields || !(d->hasCalculated || d->hasInternalCalc))
        return;
    const DataSetState saved = d->state;
    QList<QVariant>* savedTarget = d->calcTarget;
    d->state = DataSetState::CalcFields;
    d->calcTarget = &target;
    d->calcBuffer.fill(QVariant());
    try {
        m_events.onCalcFields(*this);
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
    if (!d->hasCalculated || !m_events.onCalcFields)
        return;
    const int row = d->currentRowIndex();
    if (row < 0) {
        d->calcBuffer.fill(QVariant());
        return;
    }
    QList<QVariant> copy = d->rows[row].values;   // internally calculated values stay as stored
    calculate(copy);
}

// --- order and filter ---

void DataSet::buildSort()
{
    d->sort.clear();
    QString names = d->indexFieldNames, desc;
    IndexOptions options;
    if (names.isEmpty() && !d->indexName.isEmpty()) {
        const IndexDef* def = d->indexDefs.find(d->indexName);
        if (!def)
            throw datasetError(*this, QStringLiteral("Index '%1' not found").arg(d->indexName));
        names = def->fields;
        desc = def->descFields;
        options = def->options;
    }
    const QStringList descNames = splitNames(desc);
    for (const QString& name : splitNames(names)) {
        Field* f = fieldByName(name);
        if (f->m_kind == FieldKind::Calculated)
            throw datasetError(*this, QStringLiteral("Field '%1' cannot be used in an index").arg(name));
        d->sort.push_back({f->m_column,
                           options.testFlag(IndexOption::Descending) || descNames.contains(name, Qt::CaseInsensitive),
                           options.testFlag(IndexOption::CaseInsensitive)});
    }
}

void DataSet::compileFilter()
{
    d->filterExpr.reset();
    if (!d->filtered || d->filterText.trimmed().isEmpty())
        return;
    d->filterExpr = Expression::compile(d->filterText, [this](const QString& name) {
        Field* f = fieldByName(name);
        if (f->m_kind == FieldKind::Calculated)
            throw datasetError(*this, QStringLiteral("Field '%1' cannot be used in a filter").arg(name));
        return f->m_column;
    });
}

bool DataSet::acceptRow(int row)
{
    QList<QVariant>& values = d->rows[row].values;
    if (d->filterExpr && !d->filterExpr->test([&values](int slot) { return values.at(slot); }))
        return false;
    if (!m_events.onFilterRecord)
        return true;
    bool accept = true;
    const DataSetState saved = d->state;
    QList<QVariant>* savedTarget = d->calcTarget;
    d->state = DataSetState::CalcFields;
    d->calcTarget = &values;
    try {
        m_events.onFilterRecord(*this, accept);
    } catch (...) {
        d->state = saved;
        d->calcTarget = savedTarget;
        throw;
    }
    d->state = saved;
    d->calcTarget = savedTarget;
    return accept;
}

void DataSet::resync()
{
    const int keep = d->currentRowIndex();
    const int oldCur = d->cur;
    const bool filtering = d->filtered && (d->filterExpr || m_events.onFilterRecord);
    d->view.clear();
    d->view.reserve(d->rows.size());
    for (int i = 0; i < int(d->rows.size()); ++i) {
        if (d->rows[i].status == UpdateStatus::Deleted)
            continue;
        if (filtering && !acceptRow(i))
            continue;
        d->view.push_back(i);
    }
    const auto& rows = d->rows;
    auto byOrder = [&rows](int a, int b) { return rows[a].order < rows[b].order; };
    if (!std::is_sorted(d->view.begin(), d->view.end(), byOrder))
        std::stable_sort(d->view.begin(), d->view.end(), byOrder);
    if (!d->sort.empty()) {
        const auto& keys = d->sort;
        std::stable_sort(d->view.begin(), d->view.end(), [&rows, &keys](int a, int b) {
            for (const SortKey& k : keys) {
                const int c = values::compare(rows[a].values.at(k.column), rows[b].values.at(k.column),
                                              k.caseInsensitive);
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    d->cur = -1;
    if (keep >= 0) {
        auto it = std::find(d->view.begin(), d->view.end(), keep);
        if (it != d->view.end())
            d->cur = int(it - d->view.begin());
    }
    if (d->cur < 0 && !d->view.empty())
        d->cur = std::clamp(oldCur, 0, int(d->view.size()) - 1);
    d->eof = d->bof = d->view.empty();
}

void DataSet::dataEvent() { notify(Notice::Data); }

const QString& DataSet::filter() const { return d->filterText; }

void DataSet::setFilter(const QString& expression)
{
    const QString old = d->filterText;
    d->filterText = expression;
    if (!isActive())
        return;
    if (!d->filtered) {
        d->filtered = true;   // compiled once to refuse a bad expression now
        try {
            compileFilter();
        } catch (...) {
            d->filtered = false;
            d->filterText = old;
            d->filterExpr.reset();
            throw;
        }
        d->filtered = false;
        d->filterExpr.reset();
        return;
    }
    try {
        compileFilter();
    } catch (...) {
        d->filterText = old;
        compileFilter();
        throw;
    }
    checkBrowseMode();
    resync();
    first();
    notify(Notice::Data);
}

bool DataSet::filtered() const { return d->filtered; }

void DataSet::setFiltered(bool on)
{
    if (d->filtered == on)
        return;
    d->filtered = on;
    if (!isActive())
        return;
    try {
        compileFilter();
    } catch (...) {
        d->filtered = false;
        d->filterExpr.reset();
        throw;
    }
    checkBrowseMode();
    resync();
    first();
    notify(Notice::Data);
}

const QString& DataSet::indexFieldNames() const { return d->indexFieldNames; }

void DataSet::setIndexFieldNames(const QString& fieldNames)
{
    const QString oldNames = d->indexFieldNames, oldIndex = d->indexName;
    d->indexFieldNames = fieldNames;
    d->indexName.clear();
    if (!isActive())
        return;
    try {
        buildSort();
    } catch (...) {
        d->indexFieldNames = oldNames;
        d->indexName = oldIndex;
        buildSort();
        throw;
    }
    checkBrowseMode();
    resync();
    calcCurrent();
    notify(Notice::Data);
}

const QString& DataSet::indexName() const { return d->indexName; }

void DataSet::setIndexName(const QString& name)
{
    if (!name.isEmpty() && !d->indexDefs.find(name))
        throw datasetError(*this, QStringLiteral("Index '%1' not found").arg(name));
    d->indexName = name;
    d->indexFieldNames.clear();
    if (!isActive())
        return;
    buildSort();
    checkBrowseMode();
    resync();
    calcCurrent();
    notify(Notice::Data);
}

IndexDefs& DataSet::indexDefs() { return d->indexDefs; }
const IndexDefs& DataSet::indexDefs() const { return d->indexDefs; }

void DataSet::addIndex(const QString& name, const QString& fields, IndexOptions options,
                       const QString& descFields)
{
    d->indexDefs.add({name, fields, descFields, options});
}

// --- cursor ---

void DataSet::moveCursor(int pos, bool eof, bool bof)
{
    checkActive();
    checkBrowseMode();
    if (m_events.beforeScroll)
        m_events.beforeScroll(*this);
    d->cur = d->view.empty() ? -1 : std::clamp(pos, 0, int(d->view.size()) - 1);
    d->eof = eof || d->view.empty();
    d->bof = bof || d->view.empty();
    calcCurrent();
    if (m_events.afterScroll)
        m_events.afterScroll(*this);
    notify(Notice::Moved);
}

void DataSet::first() { moveCursor(0, false, true); }
void DataSet::last() { moveCursor(int(d->view.size()) - 1, true, false); }

void DataSet::next()
{
    checkActive();
    if (d->cur + 1 < int(d->view.size()))
        moveCursor(d->cur + 1, false, false);
    else
        moveCursor(d->cur, true, false);
}

void DataSet::prior()
{
    checkActive();
    if (d->cur > 0)
        moveCursor(d->cur - 1, false, false);
    else
        moveCursor(d->cur, false, true);
}

int DataSet::moveBy(int distance)
{
    checkActive();
    const int target = std::clamp(d->cur + distance, 0, std::max(0, int(d->view.size()) - 1));
    const int moved = target - d->cur;
    moveCursor(target, distance > 0 && moved < distance, distance < 0 && moved > distance);
    return moved;
}

bool DataSet::eof() const { return d->eof || d->view.empty(); }
bool DataSet::bof() const { return d->bof || d->view.empty(); }

bool DataSet::isEmpty() const
{
    return d->view.empty() && d->state != DataSetState::Insert;
}

int DataSet::recordCount() const
{
    checkActive();
    return int(d->view.size());
}

int DataSet::recNo() const
{
    if (!isActive() || d->state == DataSetState::Insert)
        return 0;
    return d->cur + 1;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    if (recNo < 1 || recNo > int(d->view.size()) || recNo == d->cur + 1)
        return;
    moveCursor(recNo - 1, false, false);
}

Bookmark DataSet::bookmark() const
{
    const int row = d->currentRowIndex();
    if (row < 0)
        return {};
    return {(qint64(d->generation) << 32) | row};
}

bool DataSet::bookmarkValid(const Bookmark& bookmark) const
{
    if (!bookmark.isValid() || quint32(bookmark.id >> 32) != d->generation)
        return false;
    const int row = int(bookmark.id & 0xffffffff);
    return std::find(d->view.begin(), d->view.end(), row) != d->view.end();
}

void DataSet::gotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    if (!bookmarkValid(bookmark))
        throw datasetError(*this, QStringLiteral("Record not found"));
    const int row = int(bookmark.id & 0xffffffff);
    const int pos = int(std::find(d->view.begin(), d->view.end(), row) - d->view.begin());
    moveCursor(pos, false, false);
}

// --- editing ---

void DataSet::append() { startInsert(true); }
void DataSet::insert() { startInsert(false); }

// The literal of a default expression: 'text', a number, or the text as it stands.
static QVariant defaultValue(const QString& expression)
{
    const QString e = expression.trimmed();
    if (e.size() >= 2 && e.startsWith(u'\'') && e.endsWith(u'\''))
        return e.mid(1, e.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return e;
}

void DataSet::startInsert(bool atEnd)
{
    checkActive();
    checkCanModify();
    checkBrowseMode();
    if (m_events.beforeInsert)
        m_events.beforeInsert(*this);
    if (m_events.beforeScroll)
        m_events.beforeScroll(*this);
    const int n = int(d->view.size());
    if (atEnd || d->cur < 0) {
        d->insertAt = n;
        d->insertOrder = d->nextOrder++;
    } else {
        d->insertAt = d->cur;
        const double here = d->rows[d->view[d->cur]].order;
        double before = here - 1;
        for (const Row& r : d->rows)
            if (r.order < here && r.order > before)
                before = r.order;
        d->insertOrder = (before + here) / 2;
    }
    d->buffer = QList<QVariant>(d->columns);
    d->calcBuffer.fill(QVariant());
    d->state = DataSetState::Insert;
    try {
        for (auto& f : d->fields)
            if (!f->defaultExpression().isEmpty() && f->m_kind == FieldKind::Data)
                d->buffer[f->m_column] = f->convert(defaultValue(f->defaultExpression()));
        if (m_events.onNewRecord)
            m_events.onNewRecord(*this);
    } catch (...) {
        d->state = DataSetState::Browse;
        d->buffer.clear();
        calcCurrent();
        notify(Notice::State);
        throw;
    }
    notify(Notice::State);
    if (m_events.afterInsert)
        m_events.afterInsert(*this);
    if (m_events.afterScroll)
        m_events.afterScroll(*this);
}

void DataSet::edit()
{
    checkActive();
    checkCanModify();
    if (isEditing())
        return;
    if (d->view.empty()) {
        insert();
        return;
    }
    if (m_events.beforeEdit)
        m_events.beforeEdit(*this);
    d->buffer = d->rows[d->currentRowIndex()].values;
    d->state = DataSetState::Edit;
    notify(Notice::State);
    if (m_events.afterEdit)
        m_events.afterEdit(*this);
}

void DataSet::checkRequiredAndConstraints()
{
    for (auto& f : d->fields) {
        if (f->m_kind != FieldKind::Data)
            continue;
        const QVariant& v = d->buffer.at(f->m_column);
        if (f->required() && values::isNull(v))
            throw Error(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
        if (f->customConstraint().trimmed().isEmpty())
            continue;
        auto check = Expression::compile(f->customConstraint(), [&](const QString& name) {
            if (name.compare(QLatin1String("VALUE"), Qt::CaseInsensitive) == 0)
                return -1;
            return fieldByName(name)->m_column;
        });
        const bool ok = check->test([&](int slot) { return slot < 0 ? v : d->buffer.at(slot); });
        if (!ok)
            throw Error(f->constraintErrorMessage().isEmpty()
                            ? QStringLiteral("Record or field constraint failed.")
                            : f->constraintErrorMessage());
    }
}

void DataSet::storeEdit()
{
    if (d->hasInternalCalc)
        calculate(d->buffer);
    const bool unordered = d->sort.empty() && !d->filtered;
    if (d->state == DataSetState::Edit) {
        Row& r = d->rows[d->currentRowIndex()];
        if (d->logChanges && r.status == UpdateStatus::Unmodified) {
            r.original = r.values;
            r.status = UpdateStatus::Modified;
            r.changeSeq = d->nextChangeSeq++;
        }
        r.values = d->buffer;
        d->state = DataSetState::Browse;
        if (!unordered)
            resync();
        return;
    }
    Row r;
    r.values = d->buffer;
    r.order = d->insertOrder;
    if (d->logChanges) {
        r.status = UpdateStatus::Inserted;
        r.changeSeq = d->nextChangeSeq++;
    }
    d->rows.push_back(std::move(r));
    const int row = int(d->rows.size()) - 1;
    d->state = DataSetState::Browse;
    if (unordered) {
        d->view.insert(d->view.begin() + d->insertAt, row);
        d->cur = d->insertAt;
        d->eof = d->bof = false;
    } else {
        d->cur = -1;
        d->view.clear();
        d->view.push_back(row);   // resync keeps the new row current when it stays visible
        d->cur = 0;
        resync();
    }
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    if (m_events.beforePost)
        m_events.beforePost(*this);
    for (;;) {
        try {
            checkRequiredAndConstraints();
            storeEdit();
            break;
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            ErrorAction action = ErrorAction::Fail;
            if (m_events.onPostError)
                m_events.onPostError(*this, e, action);
            if (action == ErrorAction::Retry)
                continue;
            if (action == ErrorAction::Abort)
                throw Abort();
            throw;
        }
    }
    d->buffer.clear();
    calcCurrent();
    notify(Notice::Data);
    if (m_events.afterPost)
        m_events.afterPost(*this);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (m_events.beforeCancel)
        m_events.beforeCancel(*this);
    d->state = DataSetState::Browse;
    d->buffer.clear();
    calcCurrent();
    notify(Notice::Data);
    if (m_events.afterCancel)
        m_events.afterCancel(*this);
}

void DataSet::deleteRecord()
{
    checkActive();
    checkCanModify();
    if (d->state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (d->view.empty())
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (m_events.beforeDelete)
        m_events.beforeDelete(*this);
    if (m_events.beforeScroll)
        m_events.beforeScroll(*this);
    d->state = DataSetState::Browse;
    d->buffer.clear();
    Row& r = d->rows[d->currentRowIndex()];
    if (d->logChanges && r.status != UpdateStatus::Inserted) {
        if (r.status == UpdateStatus::Unmodified)
            r.original = r.values;
        r.status = UpdateStatus::Deleted;
        r.changeSeq = d->nextChangeSeq++;
    } else {
        r.status = UpdateStatus::Deleted;
        r.changeSeq = 0;
        r.original.clear();
    }
    d->view.erase(d->view.begin() + d->cur);
    if (d->cur >= int(d->view.size()))
        d->cur = int(d->view.size()) - 1;
    d->eof = d->bof = d->view.empty();
    calcCurrent();
    notify(Notice::Data);
    if (m_events.afterDelete)
        m_events.afterDelete(*this);
    if (m_events.afterScroll)
        m_events.afterScroll(*this);
}

void DataSet::checkBrowseMode()
{
    if (isEditing())
        post();
}

void DataSet::appendRecord(const QVariantList& values)
{
    append();
    try {
        for (int i = 0; i < values.size() && i < fieldCount(); ++i)
            field(i)->setValue(values[i]);
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

// --- search ---

int DataSet::findRow(const QString& keyFields, const QVariant& keyValues, LocateOptions options) const
{
    checkActive();
    const QStringList names = splitNames(keyFields);
    QVariantList keys;
    if (names.size() > 1 || keyValues.typeId() == QMetaType::QVariantList)
        keys = keyValues.toList();
    else
        keys << keyValues;
    if (keys.size() != names.size())
        throw datasetError(*this, QStringLiteral("Locate needs one value per key field"));
    struct Key { int column; bool text; QVariant value; };
    std::vector<Key> wanted;
    for (int i = 0; i < names.size(); ++i) {
        Field* f = fieldByName(names[i]);
        if (f->m_kind == FieldKind::Calculated)
            throw datasetError(*this, QStringLiteral("Field '%1' cannot be used in a search").arg(names[i]));
        const bool text = f->isText();
        QVariant v = keys[i];
        if (text)
            v = values::isNull(v) || v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
        else
            v = f->convert(v);
        wanted.push_back({f->m_column, text, v});
    }
    const bool ci = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    for (int pos = 0; pos < int(d->view.size()); ++pos) {
        const QList<QVariant>& row = d->rows[d->view[pos]].values;
        bool match = true;
        for (const Key& k : wanted) {
            const QVariant& v = row.at(k.column);
            if (values::isNull(k.value) || values::isNull(v)) {
                match = values::isNull(k.value) && values::isNull(v);
            } else if (k.text) {
                const auto cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const QString s = v.toString(), key = k.value.toString();
                match = partial ? s.startsWith(key, cs) : s.compare(key, cs) == 0;
            } else {
                match = values::compare(v, k.value) == 0;
            }
            if (!match)
                break;
        }
        if (match)
            return pos;
    }
    return -1;
}

bool DataSet::locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options)
{
    checkBrowseMode();
    const int pos = findRow(keyFields, keyValues, options);
    if (pos < 0)
        return false;
    moveCursor(pos, false, false);
    return true;
}

QVariant DataSet::lookup(const QString& keyFields, const QVariant& keyValues,
                         const QString& resultFields)
{
    const int pos = findRow(keyFields, keyValues, {});
    if (pos < 0)
        return {};
    const QList<QVariant>& row = d->rows[d->view[pos]].values;
    QVariantList result;
    const QStringList names = splitNames(resultFields);
    for (const QString& name : names) {
        Field* f = fieldByName(name);
        result << (f->m_kind == FieldKind::Calculated ? QVariant() : row.at(f->m_column));
    }
    return names.size() == 1 ? result.first() : QVariant(result);
}

// --- controls ---

void DataSet::disableControls() { ++d->disableCount; }

void DataSet::enableControls()
{
    if (d->disableCount > 0 && --d->disableCount == 0 && d->pendingNotify) {
        d->pendingNotify = false;
        notify(Notice::Data);
    }
}

bool DataSet::controlsDisabled() const { return d->disableCount > 0; }

void DataSet::addLink(DataLink* link)
{
    if (std::find(d->links.begin(), d->links.end(), link) == d->links.end())
        d->links.push_back(link);
}

void DataSet::removeLink(DataLink* link) { std::erase(d->links, link); }

void DataSet::notify(Notice notice, Field* field)
{
    if (d->links.empty())
        return;
    if (d->disableCount > 0) {
        d->pendingNotify = true;
        return;
    }
    const auto links = d->links;
    for (DataLink* link : links) {
        switch (notice) {
        case Notice::Data: link->dataChanged(*this); break;
        case Notice::Moved: link->recordMoved(*this); break;
        case Notice::Record: link->recordChanged(*this, field); break;
        case Notice::State: link->stateChanged(*this); break;
        }
    }
}

// --- values of the current row ---

QVariant DataSet::currentValue(const Field& field) const
{
    if (field.m_kind == FieldKind::Calculated)
        return d->calcBuffer.value(field.m_column);
    const QList<QVariant>* row = d->currentRow();
    return row ? row->value(field.m_column) : QVariant();
}

void DataSet::storeValue(Field& field, const QVariant& value)
{
    checkActive();
    if (d->state == DataSetState::CalcFields) {
        if (field.m_kind == FieldKind::Data)
            throw datasetError(*this, QStringLiteral("Dataset not in edit or insert mode"));
        if (field.m_kind == FieldKind::Calculated)
            d->calcBuffer[field.m_column] = value;
        else
            (*d->calcTarget)[field.m_column] = value;
        return;
    }
    if (!isEditing())
        throw datasetError(*this, QStringLiteral("Dataset not in edit or insert mode"));
    if (field.m_kind == FieldKind::Calculated)
        d->calcBuffer[field.m_column] = value;
    else
        d->buffer[field.m_column] = value;
    if (field.m_kind == FieldKind::Data && m_events.onCalcFields && (d->hasCalculated || d->hasInternalCalc))
        calculate(d->buffer);
    notify(Notice::Record, &field);
}

QVariant DataSet::oldValueOf(const Field& field) const
{
    if (field.m_kind == FieldKind::Calculated)
        return {};
    const int row = d->currentRowIndex();
    if (row < 0 || d->state == DataSetState::Insert)
        return {};
    const Row& r = d->rows[row];
    return (r.original.isEmpty() ? r.values : r.original).value(field.m_column);
}

QVariant DataSet::newValueOf(const Field& field) const { return currentValue(field); }
bool DataSet::hasNewValueOf(const Field&) const { return isActive(); }
void DataSet::setNewValueOf(Field& field, const QVariant& value) { storeValue(field, value); }

} // namespace data

namespace data {

void DataSet::compactRows()
{
    const int keep = d->currentRowIndex();
    const int oldCur = d->cur;
    std::vector<Row> kept;
    kept.reserve(d->rows.size());
    int newKeep = -1;
    for (int i = 0; i < int(d->rows.size()); ++i) {
        if (DataSetPrivate::isGone(d->rows[i]))
            continue;
        if (i == keep)
            newKeep = int(kept.size());
        kept.push_back(std::move(d->rows[i]));
    }
    d->rows = std::move(kept);
    ++d->generation;
    d->view.clear();
    if (newKeep >= 0) {
        d->view.push_back(newKeep);
        d->cur = 0;
    } else {
        d->cur = -1;
    }
    resync();
    if (newKeep < 0 && !d->view.empty())
        d->cur = std::clamp(oldCur, 0, int(d->view.size()) - 1);
}

} // namespace data
