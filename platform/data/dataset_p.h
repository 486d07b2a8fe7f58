#pragma once
#include <QHash>
// Internal state of a dataset: rows, the visible order, the edit buffer. Not public API.
#include "platform/data/dataset.h"
#include "platform/data/expression.h"
#include <QStringList>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace data {

// One row. values: the storage columns (field definitions, then internally calculated
// fields). original: the values as loaded or last merged, kept from the first change.
struct Row {
    QList<QVariant> values;
    QList<QVariant> original;
    UpdateStatus status = UpdateStatus::Unmodified;
    quint32 changeSeq = 0; // order of the change in the log (0: none)
    double order = 0;      // natural order (load/append/insert position)
};

// What a client dataset held when a savepoint was taken (see savepoint.h), kept while it
// changes: the first image of each row changed since (rows added since are left behind as
// gone rows on rollback), or all the rows at once when they were replaced wholesale (closed,
// emptied).
// Everything else of the mark is small and copied when it is taken.
struct RowJournal {
    bool active = false;
    size_t rowCount = 0;
    std::unordered_map<int, Row> before;
    std::optional<std::vector<Row>> allRows;
    bool closed = false;      // closed since the mark: rollback opens again from allRows
    bool viewChanged = false; // the visible rows were edited or rebuilt since the mark

    std::map<quint32, int> changeLog;
    int goneRows = 0;
    quint32 nextChangeSeq = 1;
    double nextOrder = 0;
    int cur = -1;
    int curRow = -1; // the cursor's row
    bool eof = true, bof = true;
    DataSetState state = DataSetState::Inactive;
    QList<QVariant> buffer, calcBuffer;
    int insertAt = 0;
    double insertOrder = 0;
    FieldDefs defs;
    QStringList rowCalcColumns;
};

struct SortKey {
    int column;
    bool descending;
    bool caseInsensitive;
};

struct DataSetPrivate {
    FieldDefs defs;
    std::vector<std::unique_ptr<Field>> fields;
    // The fields by their names as written, for findField (a screen's controls look their
    // fields up at every move); made when first needed, dropped whenever `fields` changes.
    mutable QHash<QString, Field *> fieldsByName;
    mutable bool fieldsByNameValid = false;
    IndexDefs indexDefs;
    QString indexFieldNames;
    QString indexName;
    QString filterText;
    bool filtered = false;
    std::unique_ptr<Expression> filterExpr;

    DataSetState state = DataSetState::Inactive;
    bool logChanges = false;
    std::vector<Row> rows;
    // The change log in order: row index by change number, one entry per row with a pending
    // change (changeSeq != 0), so that counting, sending and merging the changes costs what
    // the changes cost, not what the rows cost.
    std::map<quint32, int> changeLog;
    int goneRows = 0;                    // rows that no longer exist, left in `rows` until they are many
    std::unique_ptr<RowJournal> journal; // while a savepoint is open
    quint32 generation = 0;              // bumped when row indices change; part of bookmarks
    quint32 nextChangeSeq = 1;
    std::vector<int> view; // visible rows (indices into rows) in cursor order
    std::vector<SortKey> sort;
    int cur = -1; // position in view
    bool eof = true;
    bool bof = true;
    int columns = 0;            // storage columns per row
    QStringList rowCalcColumns; // internally calculated columns the loaded rows carry
    double nextOrder = 0;       // natural order of the next appended row

    QList<QVariant> buffer; // edit/insert buffer
    int insertAt = 0;       // view position of the row being inserted
    double insertOrder = 0;
    QList<QVariant> *calcTarget = nullptr; // row being calculated (CalcFields state)
    DataSetState calcSavedState = DataSetState::Inactive;
    QList<QVariant> calcBuffer; // values of Calculated fields of the current row
    bool hasCalculated = false;
    bool hasInternalCalc = false;

    int readers = 0; // live RowReaders: changes are refused meanwhile

    int disableCount = 0;
    bool pendingNotify = false;
    std::vector<DataLink *> links;

    const QList<QVariant> *currentRow() const
    {
        switch (state) {
        case DataSetState::Edit:
        case DataSetState::Insert: return &buffer;
        case DataSetState::CalcFields: return calcTarget;
        default: return cur >= 0 && cur < int(view.size()) ? &rows[view[cur]].values : nullptr;
        }
    }
    // An inserted row deleted again, or a row deleted without a change log: no longer exists.
    static bool isGone(const Row &r) { return r.status == UpdateStatus::Deleted && r.changeSeq == 0; }
    int currentRowIndex() const { return cur >= 0 && cur < int(view.size()) ? view[cur] : -1; }

    // Row `i`, about to change: an open savepoint keeps its image first. Every change to a
    // stored row goes through here.
    Row &changeRow(int i)
    {
        if (journal && !journal->allRows && size_t(i) < journal->rowCount)
            journal->before.try_emplace(i, rows[i]);
        return rows[i];
    }
    // Gives row `i` its status and change number, keeping the change log and the count of
    // gone rows.
    void setStatus(int i, UpdateStatus status, quint32 changeSeq);
    // The change log and the count of gone rows taken afresh from the rows (after a load).
    void indexRows();
    // All rows are about to be dropped or replaced: an open savepoint sets aside the rows as
    // they were at its mark, and the view is rebuilt.
    void replacingRows();
    void viewChanging()
    {
        if (journal)
            journal->viewChanged = true;
    }
};

// "A;B" -> {"A", "B"}, blanks trimmed.
inline QStringList splitNames(const QString &names)
{
    QStringList list;
    for (const QString &n : names.split(u';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            list << n.trimmed();
    return list;
}

// Errors the framework reports about a dataset carry its name first, as "cdsX: ...", and in
// their subject.
inline Error datasetError(const DataSet &ds, ErrorCode code, const QString &text, ErrorSubject subject = {})
{
    subject.dataSet = ds.name();
    return Error(code, ds.name().isEmpty() ? text : ds.name() + QStringLiteral(": ") + text, std::move(subject));
}

} // namespace data
