// Sort orders, filter and search over the rows of a dataset.
#include "platform/data/dataset.h"
#include "platform/data/dataset_p.h"
#include "platform/data/values.h"
#include <algorithm>

namespace data {

// --- order and filter ---

void DataSet::buildSort()
{
    d->sort.clear();
    QString names = d->indexFieldNames, desc;
    IndexOptions options;
    // Field names set directly take precedence over a named index. With neither set, the sort
    // stays empty and rows follow their natural order.
    if (names.isEmpty() && !d->indexName.isEmpty()) {
        const IndexDef *def = d->indexDefs.find(d->indexName);
        if (!def)
            throw datasetError(*this, ErrorCode::IndexNotFound,
                               QStringLiteral("Index '%1' not found").arg(d->indexName));
        names = def->fields;
        desc = def->descFields;
        options = def->options;
    }
    const QStringList descNames = splitNames(desc);
    for (const QString &name : splitNames(names)) {
        Field *f = fieldByName(name);
        // Calculated fields have no storage column; their values exist for the current row alone,
        // so other rows could not be compared by them.
        if (f->m_kind == FieldKind::Calculated)
            throw datasetError(*this, ErrorCode::UnusableField,
                               QStringLiteral("Field '%1' cannot be used in an index").arg(name), {.field = name});
        // The Descending option turns every key around, while descFields picks single ones,
        // ignoring case. Fields "A;B" with descFields "b" sort A ascending and B descending.
        d->sort.push_back({f->m_column,
                           options.testFlag(IndexOption::Descending) || descNames.contains(name, Qt::CaseInsensitive),
                           options.testFlag(IndexOption::CaseInsensitive)});
    }
}

void DataSet::compileFilter()
{
    // The old expression goes first, so a filter that is off, blank or fails to compile leaves
    // none behind.
    d->filterExpr.reset();
    if (!d->filtered || d->filterText.trimmed().isEmpty())
        return;
    d->filterExpr = Expression::compile(d->filterText, [this](const QString &name) {
        Field *f = fieldByName(name);
        if (f->m_kind == FieldKind::Calculated)
            throw datasetError(*this, ErrorCode::UnusableField,
                               QStringLiteral("Field '%1' cannot be used in a filter").arg(name), {.field = name});
        return f->m_column;
    });
}

bool DataSet::acceptRow(int row)
{
    QList<QVariant> &values = d->rows[row].values;
    // The expression runs before the event, so the handler sees only rows that the expression let
    // through.
    if (d->filterExpr && !d->filterExpr->test([&values](int slot) { return values.at(slot); }))
        return false;
    if (!m_events.onFilterRecord)
        return true;
    bool accept = true;
    const DataSetState saved = d->state;
    QList<QVariant> *savedTarget = d->calcTarget;
    // In the CalcFields state currentRow() returns calcTarget, so fields read by the handler give
    // the row under test and not the cursor's row. State and target are put back even when the
    // handler throws; otherwise later reads would stay on this row.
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
    d->viewChanging();
    // The current row is remembered by its index in rows before the view is cleared, because its
    // view position may change.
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
    const auto &rows = d->rows;
    auto byOrder = [&rows](int a, int b) { return rows[a].order < rows[b].order; };
    // Appended rows take rising order numbers, so the view is often in order already and one pass
    // shows it. A row inserted between others sits at the end of rows with a lower number and
    // makes the sort necessary.
    if (!std::is_sorted(d->view.begin(), d->view.end(), byOrder))
        std::stable_sort(d->view.begin(), d->view.end(), byOrder);
    if (!d->sort.empty()) {
        const auto &keys = d->sort;
        // The sort must be stable: rows with equal keys then keep the natural order set up just
        // before. The first key that differs decides.
        std::stable_sort(d->view.begin(), d->view.end(), [&rows, &keys](int a, int b) {
            for (const SortKey &k : keys) {
                const int c =
                    values::compare(rows[a].values.at(k.column), rows[b].values.at(k.column), k.caseInsensitive);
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
    // When the current row has vanished from the view, the cursor stays near its old position.
    // With cur 4 and 2 rows left it becomes 1.
    if (d->cur < 0 && !d->view.empty())
        d->cur = std::clamp(oldCur, 0, int(d->view.size()) - 1);
    d->eof = d->bof = d->view.empty();
}

void DataSet::dataEvent()
{
    notify(Notice::Data);
}

const QString &DataSet::filter() const
{
    return d->filterText;
}

void DataSet::setFilter(const QString &expression)
{
    const QString old = d->filterText;
    d->filterText = expression;
    // On a closed dataset the text is stored unchecked, since there is nothing to filter yet.
    if (!isActive())
        return;
    if (!d->filtered) {
        // compileFilter does nothing while filtering is off, so the flag is raised for the trial
        // and dropped again on both paths.
        d->filtered = true; // compiled once to refuse a bad expression now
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
        // The previous text is restored and compiled again, so the filter in force stays as it was
        // before the failed call.
        d->filterText = old;
        compileFilter();
        throw;
    }
    // A pending edit is posted only after the new expression has compiled, so a refused filter
    // leaves the edit open.
    checkBrowseMode();
    resync();
    // resync keeps the current row where it can, but a changed filter starts at the top, with the
    // usual scroll events.
    first();
    notify(Notice::Data);
}

bool DataSet::filtered() const
{
    return d->filtered;
}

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
        // Only switching on can fail here, as compileFilter returns early when the filter is off.
        // Resetting the flag to false therefore restores the former setting.
        d->filtered = false;
        d->filterExpr.reset();
        throw;
    }
    checkBrowseMode();
    resync();
    first();
    notify(Notice::Data);
}

const QString &DataSet::indexFieldNames() const
{
    return d->indexFieldNames;
}

void DataSet::setIndexFieldNames(const QString &fieldNames)
{
    const QString oldNames = d->indexFieldNames, oldIndex = d->indexName;
    d->indexFieldNames = fieldNames;
    // Direct field names and a named index exclude each other, so setting one clears the other.
    d->indexName.clear();
    if (!isActive())
        return;
    try {
        buildSort();
    } catch (...) {
        // Both old settings come back and the keys are rebuilt, because the failed buildSort had
        // already cleared them.
        d->indexFieldNames = oldNames;
        d->indexName = oldIndex;
        buildSort();
        throw;
    }
    checkBrowseMode();
    resync();
    // The cursor stays on its row under the new order, so there is no move to first() here, unlike
    // after a filter change.
    calcCurrent();
    notify(Notice::Data);
}

const QString &DataSet::indexName() const
{
    return d->indexName;
}

void DataSet::setIndexName(const QString &name)
{
    // An unknown name is refused before anything changes. An empty name is allowed and returns the
    // rows to natural order.
    if (!name.isEmpty() && !d->indexDefs.find(name))
        throw datasetError(*this, ErrorCode::IndexNotFound, QStringLiteral("Index '%1' not found").arg(name));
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

IndexDefs &DataSet::indexDefs()
{
    return d->indexDefs;
}
const IndexDefs &DataSet::indexDefs() const
{
    return d->indexDefs;
}

void DataSet::addIndex(const QString &name, const QString &fields, IndexOptions options, const QString &descFields)
{
    d->indexDefs.add({name, fields, descFields, options});
}

// --- search ---

int DataSet::findRow(const QString &keyFields, const QVariant &keyValues, LocateOptions options) const
{
    checkActive();
    const QStringList names = splitNames(keyFields);
    QVariantList keys;
    // One key field accepts a plain value or a list of one; several fields need a list of the same
    // length.
    if (names.size() > 1 || keyValues.typeId() == QMetaType::QVariantList)
        keys = keyValues.toList();
    else
        keys << keyValues;
    if (keys.size() != names.size())
        throw datasetError(*this, ErrorCode::KeyCountMismatch, QStringLiteral("Locate needs one value per key field"));
    struct Key {
        int column;
        bool text;
        QVariant value;
    };
    std::vector<Key> wanted;
    for (int i = 0; i < names.size(); ++i) {
        Field *f = fieldByName(names[i]);
        if (f->m_kind == FieldKind::Calculated)
            throw datasetError(*this, ErrorCode::UnusableField,
                               QStringLiteral("Field '%1' cannot be used in a search").arg(names[i]),
                               {.field = names[i]});
        const bool text = f->isText();
        QVariant v = keys[i];
        // An empty text key is treated as null and so looks for null fields. Other types are
        // converted to the field's type once, before the loop over the rows.
        if (text)
            v = values::isNull(v) || v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
        else
            v = f->convert(v);
        wanted.push_back({f->m_column, text, v});
    }
    const bool ci = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    // The search runs over the view, so hidden and deleted rows are not found, and the result is a
    // view position that moveCursor can take. It compares stored values, not the edit buffer.
    for (int pos = 0; pos < int(d->view.size()); ++pos) {
        const QList<QVariant> &row = d->rows[d->view[pos]].values;
        bool match = true;
        for (const Key &k : wanted) {
            const QVariant &v = row.at(k.column);
            // Null matches null and nothing else. This must come before the text branch, where a
            // null key would read as an empty string and, with PartialKey, match every text.
            if (values::isNull(k.value) || values::isNull(v)) {
                match = values::isNull(k.value) && values::isNull(v);
            } else if (k.text) {
                const auto cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const QString s = v.toString(), key = k.value.toString();
                // PartialKey applies to each text key, so "Mil" finds "Milan". Keys of other types
                // ignore both options.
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

bool DataSet::locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options)
{
    // Posting first lets the search see the edited values, and it may reorder the view, so it has
    // to happen before the position is looked up.
    checkBrowseMode();
    const int pos = findRow(keyFields, keyValues, options);
    if (pos < 0)
        return false;
    moveCursor(pos, false, false);
    return true;
}

// Reads from the first matching row without moving the cursor or posting a pending edit. No match
// gives an invalid variant, one result field its plain value, and several a list in the order
// named.
QVariant DataSet::lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    const int pos = findRow(keyFields, keyValues, {});
    if (pos < 0)
        return {};
    const QList<QVariant> &row = d->rows[d->view[pos]].values;
    QVariantList result;
    const QStringList names = splitNames(resultFields);
    for (const QString &name : names) {
        Field *f = fieldByName(name);
        result << (f->m_kind == FieldKind::Calculated ? QVariant() : row.at(f->m_column));
    }
    return names.size() == 1 ? result.first() : QVariant(result);
}

// Rows that no longer exist stay in `rows` until they are the larger part of them: dropping
// them walks every row, which saving one row of a big dataset must not do, while keeping
// them costs memory only (and bookmarks stay valid). Never while a savepoint is open: its
// journal knows the rows by position.
void DataSet::settleRows(bool orderChanged)
{
    // With 10 rows, 5 gone ones still stay (10 <= 10), while 6 trigger the cleanup.
    if (d->journal || 2 * size_t(d->goneRows) <= d->rows.size()) {
        if (orderChanged)
            resync();
        return;
    }
    const int keep = d->currentRowIndex();
    const int oldCur = d->cur;
    std::vector<Row> kept;
    kept.reserve(d->rows.size());
    int newKeep = -1;
    for (int i = 0; i < int(d->rows.size()); ++i) {
        // Rows deleted under the change log have a change number and are kept, since their
        // deletion is still pending.
        if (DataSetPrivate::isGone(d->rows[i]))
            continue;
        // Indices shift as gone rows drop out, so the current row's new index is noted while
        // copying.
        if (i == keep)
            newKeep = int(kept.size());
        kept.push_back(std::move(d->rows[i]));
    }
    d->rows = std::move(kept);
    // The change log refers to rows by index and has to be rebuilt after the move. The new
    // generation makes older bookmarks invalid, as their row numbers could now mean other rows.
    d->indexRows();
    ++d->generation;
    d->view.clear();
    if (newKeep >= 0) {
        // A view holding just this row lets resync pick it up as the current row and find it again
        // in the rebuilt view.
        d->view.push_back(newKeep);
        d->cur = 0;
    } else {
        d->cur = -1;
    }
    resync();
    // resync saw cur as -1 and fell back to position 0, so the old position is applied again here.
    if (newKeep < 0 && !d->view.empty())
        d->cur = std::clamp(oldCur, 0, int(d->view.size()) - 1);
}

} // namespace data
