#include "platform/data/savepoint.h"
#include "platform/data/clientdataset.h"
#include "platform/data/packet_p.h"
#include <algorithm>
#include <utility>

namespace data {

Savepoint::Savepoint(ClientDataSet &dataSet) : m_dataSet(&dataSet)
{
    DataSetPrivate *p = dataSet.d_func();
    if (p->journal) {
        m_copy = dataSet.data();
        return;
    }
    auto mark = std::make_unique<RowJournal>();
    mark->active = dataSet.isActive();
    mark->rowCount = p->rows.size();
    mark->changeLog = p->changeLog;
    mark->goneRows = p->goneRows;
    mark->nextChangeSeq = p->nextChangeSeq;
    mark->nextOrder = p->nextOrder;
    mark->cur = p->cur;
    mark->curRow = p->currentRowIndex();
    mark->eof = p->eof;
    mark->bof = p->bof;
    mark->state = p->state;
    mark->buffer = p->buffer;
    mark->calcBuffer = p->calcBuffer;
    mark->insertAt = p->insertAt;
    mark->insertOrder = p->insertOrder;
    mark->defs = p->defs;
    mark->rowCalcColumns = p->rowCalcColumns;
    m_journal = mark.get();
    p->journal = std::move(mark);
}

Savepoint::~Savepoint()
{
    release();
}

void Savepoint::release()
{
    ClientDataSet *ds = std::exchange(m_dataSet, nullptr);
    if (ds && m_journal)
        ds->d_func()->journal.reset();
    m_journal = nullptr;
    m_copy = {};
}

int Savepoint::keptRows() const
{
    if (!m_journal)
        return m_copy.rowCount();
    return int(m_journal->allRows ? m_journal->allRows->size() : m_journal->before.size());
}

void Savepoint::rollback()
{
    ClientDataSet *ds = std::exchange(m_dataSet, nullptr);
    if (!ds)
        return;
    if (!m_journal) {
        const DataPacket copy = std::exchange(m_copy, {});
        ds->setData(copy);
        return;
    }
    // Taken off the dataset first: nothing the rollback does is journaled again.
    const std::unique_ptr<RowJournal> mark = std::move(ds->d_func()->journal);
    m_journal = nullptr;
    ds->rollBack(*mark);
}

void ClientDataSet::rollBack(RowJournal &mark)
{
    if (!mark.active) {
        close();
        return;
    }
    DataSetPrivate *p = d_func();
    bool moved = false;
    if (mark.closed) {
        // Closed since the mark (and perhaps opened on other rows): open again from the rows
        // set aside, as setData() does.
        auto content = std::make_shared<PacketData>();
        content->defs = mark.defs;
        content->calcColumns = mark.rowCalcColumns;
        content->nextChangeSeq = mark.nextChangeSeq;
        if (mark.allRows)
            content->rows = std::move(*mark.allRows);
        content->currentRow = mark.curRow;
        setData(DataPacket(std::move(content)));
    } else {
        const int before = p->currentRowIndex();
        p->goneRows = mark.goneRows;
        if (mark.allRows) {
            p->rows = std::move(*mark.allRows);
            ++p->generation; // positions handed out since the emptying name other rows now
        } else {
            for (auto &[i, image] : mark.before)
                p->rows[i] = std::move(image);
            // Rows added since stay where they are as rows that no longer exist: their
            // positions go to no other row, so a bookmark taken meanwhile stays invalid, and
            // the bookmarks of the mark stay valid.
            for (size_t i = mark.rowCount; i < p->rows.size(); ++i) {
                p->rows[i].status = UpdateStatus::Deleted;
                p->rows[i].changeSeq = 0;
                ++p->goneRows;
            }
        }
        p->changeLog = std::move(mark.changeLog);
        p->nextChangeSeq = mark.nextChangeSeq;
        p->nextOrder = mark.nextOrder;
        if (mark.viewChanged) {
            // The rows are those of the mark again, so is the order built from them.
            resync();
            const auto it = std::find(p->view.begin(), p->view.end(), mark.curRow);
            p->cur = it != p->view.end() ? int(it - p->view.begin()) : std::min(mark.cur, int(p->view.size()) - 1);
        } else {
            p->cur = mark.cur;
        }
        moved = p->currentRowIndex() != before;
    }
    p->eof = mark.eof || p->view.empty();
    p->bof = mark.bof || p->view.empty();
    p->state = mark.state;
    p->buffer = std::move(mark.buffer);
    p->calcBuffer = std::move(mark.calcBuffer);
    p->insertAt = mark.insertAt;
    p->insertOrder = mark.insertOrder;
    notify(Notice::Data);
    if (moved)
        m_events.afterScroll.fire(*this);
}

} // namespace data
