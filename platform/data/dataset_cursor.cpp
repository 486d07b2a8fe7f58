// Cursor moves and row editing (append, insert, edit, post, cancel, delete).
#include "platform/data/dataset.h"
#include "platform/data/dataset_p.h"
#include "platform/data/values.h"
#include <algorithm>

namespace data {

// --- cursor ---

void DataSet::moveCursor(int pos, bool eof, bool bof)
{
    checkActive();
    // A pending edit is posted before the cursor leaves its row. If that post throws, the move
    // stops here, with no scroll event fired and the cursor unmoved.
    checkBrowseMode();
    m_events.beforeScroll.fire(*this);
    // The position is clamped into the view, and -1 stands for no current row. With 5 visible
    // rows, a pos of 9 becomes 4.
    d->cur = d->view.empty() ? -1 : std::clamp(pos, 0, int(d->view.size()) - 1);
    // Both flags come from the caller, because standing on the last row is not yet eof. An empty
    // view sets both.
    d->eof = eof || d->view.empty();
    d->bof = bof || d->view.empty();
    calcCurrent();
    m_events.afterScroll.fire(*this);
    notify(Notice::Moved);
}

void DataSet::first()
{
    moveCursor(0, false, true);
}
void DataSet::last()
{
    moveCursor(int(d->view.size()) - 1, true, false);
}

// Stepping past the last row keeps the cursor there and raises eof, so a loop that runs until eof
// still handles the last row before it ends.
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
    // A flag is raised only when the view cut the move short. With 10 rows and cur 7, a distance
    // of 5 gives target 9 and moved 2; 2 < 5 sets eof. A distance of 2 also lands on row 9 but
    // leaves eof clear.
    moveCursor(target, distance > 0 && moved < distance, distance < 0 && moved > distance);
    return moved;
}

bool DataSet::eof() const
{
    return d->eof || d->view.empty();
}
bool DataSet::bof() const
{
    return d->bof || d->view.empty();
}

bool DataSet::isEmpty() const
{
    // A row being inserted counts as content although it enters the view only when posted.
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
    // Record numbers start at 1, so an empty view, where cur is -1, gives 0.
    return d->cur + 1;
}

// Numbers outside 1 to the row count, and the current number, are ignored without an error or
// scroll events.
void DataSet::setRecNo(int recNo)
{
    checkActive();
    if (recNo < 1 || recNo > int(d->view.size()) || recNo == d->cur + 1)
        return;
    moveCursor(recNo - 1, false, false);
}

// The high 32 bits hold the generation and the low 32 the index into rows, not the view position,
// so a bookmark survives a new sort order. Generation 2 with row 5 gives 8589934597.
Bookmark DataSet::bookmark() const
{
    const int row = d->currentRowIndex();
    if (row < 0)
        return {};
    return {(qint64(d->generation) << 32) | row};
}

bool DataSet::bookmarkValid(const Bookmark &bookmark) const
{
    if (!bookmark.isValid() || quint32(bookmark.id >> 32) != d->generation)
        return false;
    const int row = int(bookmark.id & 0xffffffff);
    // A row that the filter hides or that was deleted is absent from the view, so its bookmark is
    // invalid for now even though its generation matches.
    return std::find(d->view.begin(), d->view.end(), row) != d->view.end();
}

void DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkActive();
    if (!bookmarkValid(bookmark))
        throw datasetError(*this, ErrorCode::RecordNotFound, QStringLiteral("Record not found"));
    const int row = int(bookmark.id & 0xffffffff);
    const int pos = int(std::find(d->view.begin(), d->view.end(), row) - d->view.begin());
    moveCursor(pos, false, false);
}

// --- editing ---

void DataSet::append()
{
    startInsert(true);
}
void DataSet::insert()
{
    startInsert(false);
}

// The literal of a default expression: 'text', a number, or the text as it stands.
static QVariant defaultValue(const QString &expression)
{
    const QString e = expression.trimmed();
    // Doubled quotes inside a quoted text stand for one, so 'it''s' becomes it's. The size check
    // keeps a lone quote from counting as both opening and closing.
    if (e.size() >= 2 && e.startsWith(u'\'') && e.endsWith(u'\''))
        return e.mid(1, e.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return e;
}

void DataSet::startInsert(bool atEnd)
{
    checkActive();
    checkCanModify();
    checkBrowseMode();
    m_events.beforeInsert.fire(*this);
    m_events.beforeScroll.fire(*this);
    const int n = int(d->view.size());
    if (atEnd || d->cur < 0) {
        // An appended row goes behind the last visible one and takes the next natural order
        // number. An empty view is handled the same way for insert.
        d->insertAt = n;
        d->insertOrder = d->nextOrder++;
    } else {
        d->insertAt = d->cur;
        const double here = d->rows[d->view[d->cur]].order;
        // The new row gets an order halfway between the current row and its nearest lower
        // neighbour, so no other row needs renumbering. With neighbours 3 and 4 it gets 3.5, and a
        // further insert before 4 gets 3.75. Without a lower neighbour within 1, here - 1 serves
        // as the bound, so a first row at 0 gives -0.5. The loop reads all stored rows, since
        // hidden ones hold orders too.
        double before = here - 1;
        for (const Row &r : d->rows)
            if (r.order < here && r.order > before)
                before = r.order;
        d->insertOrder = (before + here) / 2;
    }
    // The buffer starts with one null per storage column. Neither rows nor view changes until the
    // post, which is why cancel has nothing to undo there.
    d->buffer = QList<QVariant>(d->columns);
    d->calcBuffer.fill(QVariant());
    d->state = DataSetState::Insert;
    try {
        for (auto &f : d->fields)
            if (!f->defaultExpression().isEmpty() && f->m_kind == FieldKind::Data)
                d->buffer[f->m_column] = f->convert(defaultValue(f->defaultExpression()));
        m_events.onNewRecord.fire(*this);
    } catch (...) {
        // A bad default or a throwing onNewRecord handler abandons the insert. The cursor was not
        // moved, so the former row is current again.
        d->state = DataSetState::Browse;
        d->buffer.clear();
        calcCurrent();
        notify(Notice::State);
        throw;
    }
    notify(Notice::State);
    m_events.afterInsert.fire(*this);
    m_events.afterScroll.fire(*this);
}

void DataSet::edit()
{
    checkActive();
    checkCanModify();
    if (isEditing())
        return;
    // Without a row to edit, editing turns into inserting the first one.
    if (d->view.empty()) {
        insert();
        return;
    }
    m_events.beforeEdit.fire(*this);
    // Edits go to a copy, so the stored row keeps its values until storeEdit writes the buffer
    // back.
    d->buffer = d->rows[d->currentRowIndex()].values;
    d->state = DataSetState::Edit;
    notify(Notice::State);
    m_events.afterEdit.fire(*this);
}

void DataSet::checkRequiredAndConstraints()
{
    for (auto &f : d->fields) {
        if (f->m_kind != FieldKind::Data)
            continue;
        const QVariant &v = d->buffer.at(f->m_column);
        if (f->required() && values::isNull(v))
            throw Error(ErrorCode::FieldRequired, QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()),
                        {.dataSet = name(), .field = f->displayLabel()});
        if (f->customConstraint().trimmed().isEmpty())
            continue;
        auto check = Expression::compile(f->customConstraint(), [&](const QString &name) {
            // VALUE stands for the field being checked and gets slot -1, since real columns start
            // at 0. Other names resolve to their columns, so a constraint can compare several
            // fields of the buffer.
            if (name.compare(QLatin1String("VALUE"), Qt::CaseInsensitive) == 0)
                return -1;
            return fieldByName(name)->m_column;
        });
        const bool ok = check->test([&](int slot) { return slot < 0 ? v : d->buffer.at(slot); });
        if (!ok)
            throw Error(ErrorCode::ConstraintFailed,
                        f->constraintErrorMessage().isEmpty() ? QStringLiteral("Record or field constraint failed.")
                                                              : f->constraintErrorMessage(),
                        {.dataSet = name(), .field = f->displayLabel()});
    }
}

void DataSet::storeEdit()
{
    if (d->hasInternalCalc)
        calculate(d->buffer);
    const bool unordered = d->sort.empty() && !d->filtered;
    if (d->state == DataSetState::Edit) {
        const int i = d->currentRowIndex();
        // changeRow must come before any write to the row, because it keeps the image that an open
        // savepoint needs for rollback.
        Row &r = d->changeRow(i);
        // The original is taken at the first logged change only. Later edits find the status
        // Modified or Inserted and leave it alone.
        if (d->logChanges && r.status == UpdateStatus::Unmodified) {
            r.original = r.values;
            d->setStatus(i, UpdateStatus::Modified, d->nextChangeSeq++);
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
    d->rows.push_back(std::move(r));
    const int row = int(d->rows.size()) - 1;
    if (d->logChanges)
        d->setStatus(row, UpdateStatus::Inserted, d->nextChangeSeq++);
    d->state = DataSetState::Browse;
    if (unordered) {
        d->viewChanging();
        // Without sort or filter the new row can be placed directly, which spares a rebuild of the
        // view. The row itself sits at the end of rows; only its index goes to insertAt.
        d->view.insert(d->view.begin() + d->insertAt, row);
        d->cur = d->insertAt;
        d->eof = d->bof = false;
    } else {
        d->cur = -1;
        d->view.clear();
        d->view.push_back(row); // resync keeps the new row current when it stays visible
        d->cur = 0;
        resync();
    }
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    m_events.beforePost.fire(*this);
    // Each retry validates and stores again, so an onPostError handler can correct the buffer and
    // ask for Retry. Fail rethrows the original error. Abort exceptions bypass the handler, as
    // does anything thrown by beforePost, which fires before the loop.
    for (;;) {
        try {
            checkRequiredAndConstraints();
            storeEdit();
            break;
        } catch (const Abort &) {
            throw;
        } catch (const std::exception &e) {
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
    m_events.afterPost.fire(*this);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    m_events.beforeCancel.fire(*this);
    d->state = DataSetState::Browse;
    d->buffer.clear();
    calcCurrent();
    notify(Notice::Data);
    m_events.afterCancel.fire(*this);
}

void DataSet::deleteRecord()
{
    checkActive();
    checkCanModify();
    // An unposted row is not in rows yet, so deleting it is just a cancel.
    if (d->state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (d->view.empty())
        throw Error(ErrorCode::EmptyDataSet, QStringLiteral("Cannot perform this operation on an empty dataset"),
                    {.dataSet = name()});
    m_events.beforeDelete.fire(*this);
    m_events.beforeScroll.fire(*this);
    d->state = DataSetState::Browse;
    d->buffer.clear();
    const int i = d->currentRowIndex();
    Row &r = d->changeRow(i);
    // A row the log knows from loading stays as Deleted with a change number, so the deletion can
    // be reported later. An inserted row, or any row without a log, gets number 0 and counts as
    // gone. Both stay in rows, so other indices hold.
    if (d->logChanges && r.status != UpdateStatus::Inserted) {
        if (r.status == UpdateStatus::Unmodified)
            r.original = r.values;
        d->setStatus(i, UpdateStatus::Deleted, d->nextChangeSeq++);
    } else {
        d->setStatus(i, UpdateStatus::Deleted, 0);
        r.original.clear();
    }
    d->viewChanging();
    d->view.erase(d->view.begin() + d->cur);
    // The next row moves up into the cursor's place. Deleting the last of 5 rows moves cur from 4
    // to 3, and deleting a sole row leaves -1.
    if (d->cur >= int(d->view.size()))
        d->cur = int(d->view.size()) - 1;
    d->eof = d->bof = d->view.empty();
    calcCurrent();
    notify(Notice::Data);
    m_events.afterDelete.fire(*this);
    m_events.afterScroll.fire(*this);
}

void DataSet::checkBrowseMode()
{
    if (isEditing())
        post();
}

void DataSet::appendRecord(const QVariantList &values)
{
    append();
    try {
        // Values go to fields by position. Surplus values are ignored, and fields without a value
        // keep their defaults.
        for (int i = 0; i < values.size() && i < fieldCount(); ++i)
            field(i)->setValue(values[i]);
        post();
    } catch (...) {
        // A failed value or post drops the half-filled row, so the dataset is not left in the
        // insert state.
        cancel();
        throw;
    }
}

} // namespace data
