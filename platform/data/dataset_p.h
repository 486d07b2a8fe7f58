#pragma once
// Internal state of a dataset: rows, the visible order, the edit buffer. Not public API.
#include "platform/data/dataset.h"
#include "platform/data/expression.h"
#include <QStringList>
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

struct SortKey {
    int column;
    bool descending;
    bool caseInsensitive;
};

struct DataSetPrivate {
    FieldDefs defs;
    std::vector<std::unique_ptr<Field>> fields;
    IndexDefs indexDefs;
    QString indexFieldNames;
    QString indexName;
    QString filterText;
    bool filtered = false;
    std::unique_ptr<Expression> filterExpr;

    DataSetState state = DataSetState::Inactive;
    bool logChanges = false;
    std::vector<Row> rows;
    quint32 generation = 0; // bumped when row indices change; part of bookmarks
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
