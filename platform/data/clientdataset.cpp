/*
 * Fills an in-memory dataset and carries its changes back to a provider. Every way of opening
 * meets in doOpen(), which takes the packet waiting in m_staged or, without one, asks the provider
 * for records. Rows are addressed by their index in the private rows list, and the change log
 * refers to them by that index, so a removed row is marked rather than erased here. Merging,
 * reverting and saving set the row statuses first, then call settleRows(), calcCurrent() and
 * dataEvent() in that order to bring the view, the calculated values and the listeners up to date.
 */
#include "platform/data/clientdataset.h"
#include "platform/data/deltadataset.h"
#include "platform/data/packet_p.h"
#include "platform/data/provider.h"
#include "platform/data/values.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace data {

ClientDataSet::ClientDataSet()
{
    d_func()->logChanges = true;
}
ClientDataSet::~ClientDataSet() = default;

bool ClientDataSet::logChanges() const
{
    return d_func()->logChanges;
}
void ClientDataSet::setLogChanges(bool on)
{
    d_func()->logChanges = on;
}

Provider *ClientDataSet::provider() const
{
    if (m_provider)
        return m_provider;
    if (!owner() || m_providerName.isEmpty())
        return nullptr;
    // The name is looked up on each call and never cached, so a provider since destroyed or
    // renamed is not returned as a stale pointer. A component of that name but of another kind
    // gives null.
    return owner()->find<Provider>(m_providerName);
}

void ClientDataSet::setCommandText(const QString &sql)
{
    m_commandText = sql;
    m_params.parse(sql);
}

void ClientDataSet::updateFieldDefs()
{
    // A dataset about to open from a packet (setData, setNextData) has its columns there.
    if (m_staged) {
        fieldDefs() = m_staged->defs;
        return;
    }
    if (Provider *p = provider())
        fieldDefs() = p->getFieldDefs(m_commandText, m_params);
}

static Error noProvider(const DataSet &ds)
{
    return datasetError(ds, ErrorCode::MissingProvider, QStringLiteral("Missing data provider or data packet"));
}

void ClientDataSet::doOpen()
{
    DataSetPrivate *p = d_func();
    // The staged packet is moved out, so it serves one opening only; the next open without a new
    // packet goes back to the provider.
    std::shared_ptr<const PacketData> content = std::move(m_staged);
    m_staged.reset();
    if (!content) {
        Provider *source = provider();
        if (!source)
            throw noProvider(*this);
        content = source->getRecords(m_commandText, m_params).m_data;
    }
    p->defs = content->defs;
    p->rowCalcColumns = content->calcColumns;
    p->nextChangeSeq = content->nextChangeSeq;
    if (content.use_count() == 1) // nobody else holds the packet: take its rows
        p->rows = std::move(const_cast<PacketData &>(*content).rows);
    else
        p->rows = content->rows;
}

void ClientDataSet::createDataSet()
{
    checkInactive();
    auto content = std::make_shared<PacketData>();
    if (fieldDefs().isEmpty()) {
        for (Field *f : fields()) {
            // Only data fields become columns of the packet; fields of the other kinds are left
            // out of the definitions.
            if (f->fieldKind() != FieldKind::Data)
                continue;
            FieldDef def;
            def.name = f->fieldName();
            def.type = f->dataType();
            def.size = f->size();
            def.precision = f->precision();
            def.scale = f->scale();
            def.charset = f->charset();
            content->defs.add(def);
        }
        fieldDefs() = content->defs;
    } else {
        content->defs = fieldDefs();
    }
    // Staging a packet that has columns but no rows lets open() succeed without a provider.
    m_staged = std::move(content);
    open();
}

void ClientDataSet::emptyDataSet()
{
    checkActive();
    cancel();
    DataSetPrivate *p = d_func();
    p->replacingRows();
    p->rows.clear();
    // The log holds row indexes, so it has to go together with the rows; an entry left behind
    // would point past the end of the empty list.
    p->changeLog.clear();
    p->goneRows = 0;
    p->view.clear();
    p->cur = -1;
    p->eof = p->bof = true;
    ++p->generation;
    dataEvent();
}

DataPacket ClientDataSet::data() const
{
    const DataSetPrivate *p = d_func();
    if (!isActive())
        return {};
    auto content = std::make_shared<PacketData>();
    content->defs = p->defs;
    content->calcColumns = p->rowCalcColumns;
    content->nextChangeSeq = p->nextChangeSeq;
    content->rows.reserve(p->rows.size());
    const int current = p->currentRowIndex();
    for (int i = 0; i < int(p->rows.size()); ++i) {
        if (DataSetPrivate::isGone(p->rows[i]))
            continue;
        // Rows that are gone are skipped, so the position is counted in the packet's own
        // numbering: with rows 0 to 3, row 1 gone and row 3 current, the packet holds three rows
        // and currentRow is 2.
        if (i == current)
            content->currentRow = int(content->rows.size());
        content->rows.push_back(p->rows[i]);
    }
    return DataPacket(std::move(content));
}

void ClientDataSet::setData(const DataPacket &packet)
{
    close();
    if (packet.isNull())
        return;
    fieldDefs() = packet.m_data->defs; // the before-open handlers see the packet's columns
    m_staged = packet.m_data;
    try {
        open();
    } catch (...) {
        // A failed opening must not leave the packet staged, or a later open would take it instead
        // of asking the provider.
        m_staged.reset();
        throw;
    }
    DataSetPrivate *p = d_func();
    const int row = packet.m_data->currentRow;
    if (row >= 0) {
        // currentRow is an index into rows, while the cursor counts positions in the view. If the
        // view shows rows 2, 0, 1 and currentRow is 0, the match is at position 1 and the cursor
        // moves there from the first row. A row the view does not contain leaves the cursor where
        // the opening put it.
        auto it = std::find(p->view.begin(), p->view.end(), row);
        // A move like any other: after-scroll handlers (a register showing the list's row)
        // see the row the packet stood on, not only the first one the opening showed.
        if (it != p->view.end() && it != p->view.begin())
            moveBy(int(it - p->view.begin()) - p->cur);
    }
}

void ClientDataSet::setNextData(const DataPacket &packet)
{
    // A null packet changes nothing, so one staged earlier still waits for the next open.
    if (packet.isNull())
        return;
    fieldDefs() = packet.m_data->defs;
    m_staged = packet.m_data;
}

// --- JSON ---

// Keys of the first object in the order they are written (QJsonObject sorts them).
static QStringList firstObjectKeys(const QByteArray &json)
{
    QStringList keys;
    int i = json.indexOf('[');
    i = i < 0 ? -1 : json.indexOf('{', i);
    if (i < 0)
        return keys;
    // Counts the nesting inside the first object. A string is a key only at depth 0 while one is
    // due, so text values and the keys of nested objects are passed over: {"b":{"x":1},"a":"c"}
    // gives b, then a. The brace that closes the object itself arrives at depth 0 and ends the
    // scan.
    int depth = 0;
    bool expectKey = true;
    for (++i; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            QByteArray s;
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                // A backslash is copied along with the character after it, so an escaped quote
                // does not end the string.
                if (json[i] == '\\' && i + 1 < json.size())
                    s += json[i++];
                s += json[i];
            }
            if (depth == 0 && expectKey) {
                // The collected text still has its escapes; wrapping it in a one-element array
                // lets the JSON parser decode it, so that it matches the keys of the parsed
                // objects.
                keys << QJsonDocument::fromJson("[\"" + s + "\"]").array().at(0).toString();
                expectKey = false;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth-- == 0)
                break;
        } else if (c == ',' && depth == 0) {
            expectKey = true;
        }
    }
    return keys;
}

void ClientDataSet::loadFromJson(const QByteArray &json, int textSize, bool trim)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw Error(ErrorCode::BadJson, QStringLiteral("Invalid JSON array: %1").arg(error.errorString()));
    const QJsonArray array = doc.array();
    // Closing waits until the text has parsed, so bad JSON raises its error while the dataset
    // still has its previous rows.
    close();
    const QStringList keys = firstObjectKeys(json);
    auto text = [trim](const QJsonValue &v) -> QVariant {
        QString s;
        if (v.isString())
            s = v.toString();
        else if (v.isDouble())
            s = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        else if (v.isBool())
            s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (v.isNull() || v.isUndefined())
            return {};
        else
            s = QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        if (trim)
            s = s.trimmed();
        // With trim, a value made only of blanks ends up null as well; without it the blanks are
        // kept.
        return s.isEmpty() ? QVariant() : QVariant(s);
    };
    auto content = std::make_shared<PacketData>();
    for (const QString &key : keys) {
        // The column is as wide as its longest value needs: with textSize 10 and values of 4 and
        // 25 characters it gets 25.
        int size = textSize;
        for (const QJsonValue &row : array)
            size = std::max<int>(size, text(row.toObject().value(key)).toString().size());
        // Only the column name is trimmed; the values are looked up under the key as written.
        content->defs.add(trim ? key.trimmed() : key, FieldType::String, size);
    }
    double order = 0;
    for (const QJsonValue &item : array) {
        // An array item that is not an object converts to an empty one and gives a row of nulls.
        const QJsonObject object = item.toObject();
        Row row;
        row.order = order++;
        row.values.reserve(keys.size());
        for (const QString &key : keys)
            row.values << text(object.value(key));
        content->rows.push_back(std::move(row));
    }
    fieldDefs() = content->defs;
    m_staged = std::move(content);
    open();
}

// --- change log ---

int ClientDataSet::changeCount() const
{
    return int(d_func()->changeLog.size());
}

UpdateStatus ClientDataSet::updateStatus() const
{
    const DataSetPrivate *p = d_func();
    if (p->state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    const int row = p->currentRowIndex();
    return row < 0 ? UpdateStatus::Unmodified : p->rows[row].status;
}

// Rows with pending changes, in change order.
std::vector<int> ClientDataSet::pendingRows() const
{
    // The indexes are copied out because callers change row statuses, and with them the log, while
    // they loop over the result.
    std::vector<int> rows;
    rows.reserve(d_func()->changeLog.size());
    for (const auto &[seq, row] : d_func()->changeLog)
        rows.push_back(row);
    return rows;
}

void ClientDataSet::mergeChangeLog()
{
    checkBrowseMode();
    DataSetPrivate *p = d_func();
    for (int i : pendingRows()) {
        Row &r = p->changeRow(i);
        if (r.status != UpdateStatus::Deleted) { // a deleted row is gone from now on
            r.original.clear();
            p->setStatus(i, UpdateStatus::Unmodified, 0);
        } else {
            p->setStatus(i, UpdateStatus::Deleted, 0);
        }
    }
    settleRows(false);
    calcCurrent();
    dataEvent();
}

// True when the row was changed (and now shows otherwise).
bool ClientDataSet::revertRow(int row)
{
    DataSetPrivate *p = d_func();
    Row &r = p->changeRow(row);
    switch (r.status) {
    // Undoing an insert marks the row as gone instead of erasing it, so the indexes held by the
    // log and by a caller's loop stay valid.
    case UpdateStatus::Inserted: p->setStatus(row, UpdateStatus::Deleted, 0); return true;
    case UpdateStatus::Modified:
    case UpdateStatus::Deleted:
        r.values = r.original;
        r.original.clear();
        p->setStatus(row, UpdateStatus::Unmodified, 0);
        return true;
    case UpdateStatus::Unmodified: break;
    }
    return false;
}

void ClientDataSet::cancelUpdates()
{
    cancel();
    bool reverted = false;
    // revertRow() stands on the left of the || so that it runs for every row; the other way round,
    // the first success would skip the rest.
    for (int i : pendingRows())
        reverted = revertRow(i) || reverted;
    settleRows(reverted);
    calcCurrent();
    dataEvent();
}

void ClientDataSet::revertRecord()
{
    cancel();
    // The row is determined after cancel(), because ending an unposted insert can change which row
    // is current.
    const int row = d_func()->currentRowIndex();
    if (row < 0)
        return;
    settleRows(revertRow(row));
    calcCurrent();
    dataEvent();
}

std::unique_ptr<DeltaDataSet> ClientDataSet::delta() const
{
    return DeltaDataSet::fromChanges(*this);
}

// --- saving ---

int ClientDataSet::applyUpdates(int maxErrors)
{
    checkActive();
    checkBrowseMode();
    if (changeCount() == 0)
        return 0; // nothing to send: no provider needed
    // Fired before the provider is looked up and the delta built, so a handler can still attach a
    // provider, and one that throws stops the save with nothing sent.
    m_applyEvents.beforeApplyUpdates.fire(*this);
    Provider *target = provider();
    if (!target)
        throw noProvider(*this);
    auto changes = delta();
    // If the provider throws, reconcile() and the after event are skipped, and the changes stay
    // pending in the log.
    const int errors = target->applyUpdates(*changes, maxErrors);
    reconcile(*changes, target->propagateChanges());
    m_applyEvents.afterApplyUpdates.fire(*this);
    return errors;
}

// Applied rows take the values the provider wrote and leave the log; failed rows are
// handed to onReconcileError; rows the provider never reached stay pending as they were.
// The visible order is rebuilt only when a row came back or went, or when a value the order
// or the filter may read changed: merging the saved rows of an unsorted dataset walks only
// those rows.
void ClientDataSet::reconcile(DeltaDataSet &delta, bool propagate)
{
    DataSetPrivate *p = d_func();
    const bool ordered = !p->sort.empty() || p->filtered;
    bool orderChanged = false;
    for (const auto &change : delta.changes()) {
        const int i = change.sourceRow;
        if (change.applied) {
            Row &r = p->changeRow(i);
            r.original.clear();
            if (change.kind == UpdateKind::Delete) {
                p->setStatus(i, UpdateStatus::Deleted, 0); // gone
                continue;
            }
            if (propagate)
                for (int col = 0; col < change.newValues.size(); ++col)
                    if (change.assigned.testBit(col)) {
                        // In a sorted dataset, a provider that writes 57 into a column that was
                        // null sets the flag; without sort or filter the values are not even
                        // compared. The comparison must come before the assignment below, which
                        // overwrites the old value.
                        orderChanged =
                            orderChanged || (ordered && !values::same(r.values.at(col), change.newValues[col]));
                        r.values[col] = change.newValues[col];
                    }
            p->setStatus(i, UpdateStatus::Unmodified, 0);
        } else if (!change.error.isEmpty()) {
            // Without a handler the answer stays Skip, so a failed row keeps its changes for the
            // next save.
            ReconcileAction action = ReconcileAction::Skip;
            if (m_applyEvents.onReconcileError)
                m_applyEvents.onReconcileError(*this, change.error, change.kind, action);
            if (action == ReconcileAction::Cancel)
                orderChanged = revertRow(i) || orderChanged;
        }
    }
    settleRows(orderChanged);
    calcCurrent();
    dataEvent();
}

} // namespace data
