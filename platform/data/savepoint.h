#pragma once
// data::Savepoint: a mark on a client dataset to come back to: its rows, pending changes,
// cursor position and state (an edit or insert under way with the values typed so far).
//
//     data::Savepoint mark(cds);
//     ... cds.applyUpdates(0) ... a failure: mark.rollback();
//
// It costs what the changes cost, not what the rows cost. Taking it copies the change log
// (one entry per pending change) and the current row's buffers; while it is open, each row
// that changes keeps its first image aside; rollback() puts those back and drops the rows
// added since. Rows nobody touched are never copied: saving one row of a big dataset sets
// aside that one row. Only emptying or closing the dataset meanwhile sets all its rows
// aside at once (moved, not copied); rollback then opens it again from them, as setData()
// does (its open events run). Rows hidden by the filter or the order of the moment come back
// as they were; the filter and the order themselves are settings, not content, and stay.
//
// The savepoint ends at rollback(), at release() (the changes since stay) or when it goes
// out of scope (a release). It must not outlive its dataset. One savepoint keeps the journal
// of a dataset; a second one taken on the same dataset while the first is open falls back
// to a copy of the whole packet (data()/setData(): rows, changes and position, not an edit
// under way), as dear as that is.
// Session thread only, like the dataset.
#include "platform/data/datapacket.h"

namespace data {

class ClientDataSet;
struct RowJournal;

class Savepoint {
public:
    explicit Savepoint(ClientDataSet &dataSet);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    // Back to the mark: rows, change log, cursor position, edit state and buffer. The
    // dataset's links are told; afterScroll runs when the cursor comes back to another row.
    void rollback();
    // Keeps everything done since the mark and ends the savepoint.
    void release();
    bool isOpen() const { return m_dataSet != nullptr; }
    // Rows set aside so far (one image per row changed since the mark; every row once they
    // were replaced wholesale): what a rollback will put back.
    int keptRows() const;

private:
    ClientDataSet *m_dataSet;
    RowJournal *m_journal = nullptr; // owned by the dataset while open
    DataPacket m_copy;               // the fallback of a second savepoint on one dataset
};

} // namespace data
