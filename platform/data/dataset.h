#pragma once
// data::DataSet: rows in memory with a cursor, fields, state, sort orders, filter and events.
//
// The base of every dataset of the layer: QueryDataSet fills it from a query, ClientDataSet
// from a provider, a data packet, field definitions or JSON, and keeps a change log.
// All rows are in memory (vectors of QVariant, one per row); the cursor walks the visible
// rows (not deleted, accepted by the filter) in the order of the current index.
//
// Names of the system's dataset framework map as follows:
//   Open/Close/Active -> open()/close()/isActive()/setActive()   State -> state()
//   First/Next/Prior/Last/MoveBy/Eof/Bof -> first()... eof() bof()
//   RecNo (1-based; settable) -> recNo()/setRecNo()   RecordCount -> recordCount()
//   IsEmpty -> isEmpty()   GetBookmark/GotoBookmark -> bookmark()/gotoBookmark()
//   Append/Insert/Edit/Post/Cancel/Delete -> append()/insert()/edit()/post()/cancel()/deleteRecord()
//   FieldByName (throws "<name>: Field 'X' not found") -> fieldByName(); FindField -> findField()
//   Fields/FieldCount/FieldDefs/IndexDefs -> fields()/fieldCount()/fieldDefs()/indexDefs()
//   Locate/Lookup -> locate()/lookup()   Filter/Filtered -> filter()/filtered()
//   IndexFieldNames/IndexName -> indexFieldNames()/indexName()   AddIndex -> addIndex()
//   DisableControls/EnableControls/ControlsDisabled -> the same in lowerCamelCase
//   Name/Tag/Owner -> name()/tag()/owner() of base::Component
//   BeforeOpen, AfterPost, OnNewRecord ... -> events().beforeOpen ...
//
// Fields: fields added while the dataset is closed (addField/createField) are persistent:
// they stay across close and open, and when a dataset has persistent fields only those are
// reachable. A dataset without persistent fields creates one field per definition when it
// opens and drops them when it closes.
//
// A dataset is a component: its owner (a screen, a data module) creates it, finds it by
// name and destroys it; controls linked to it are told when it goes (DataLink).
//
// Events: the notifications (before/after open, close, insert, edit, post, cancel, delete,
// scroll, onNewRecord, onCalcFields) are signals: every handler connected runs, in the
// order connected, so a screen's handler adds to those of its base and of the table-class
// set-up. A handler stops the operation silently by throwing data::Abort, or with a
// message by throwing any error; the handlers after it do not run, and before-events leave
// the dataset as it was. The hooks that give one answer (onPostError, which may turn a
// failed post into Abort or Retry, and onFilterRecord) keep exactly one handler.
//
// A dataset is used by one thread at a time (its session's); it is not copyable.
#include "platform/base/component.h"
#include "platform/base/signal.h"
#include "platform/data/error.h"
#include "platform/data/field.h"
#include "platform/data/fielddefs.h"
#include "platform/data/types.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace data {

class DataLink;
struct DataSetPrivate;

// Position of a row that stays valid while the row exists (across sorting and filtering).
struct Bookmark {
    qint64 id = -1;
    bool isValid() const { return id >= 0; }
    bool operator==(const Bookmark &) const = default;
};

class DataSet : public base::Component {
public:
    using Notify = base::Signal<DataSet &>;
    struct Events {
        Notify beforeOpen, afterOpen, beforeClose, afterClose;
        Notify beforeInsert, afterInsert, beforeEdit, afterEdit;
        Notify beforePost, afterPost, beforeCancel, afterCancel;
        Notify beforeDelete, afterDelete, beforeScroll, afterScroll;
        Notify onNewRecord;
        // Fills calculated and internally calculated fields of the current row; the dataset
        // is in CalcFields state while it runs.
        Notify onCalcFields;
        // A post failed with `error`; the handler may change `action` (default Fail).
        std::function<void(DataSet &, const std::exception &error, ErrorAction &action)> onPostError;
        // Called for each row while filtered(); set accept to false to hide the row.
        std::function<void(DataSet &, bool &accept)> onFilterRecord;
    };

    DataSet();
    ~DataSet() override;

    // --- definitions and fields ---
    FieldDefs &fieldDefs();
    const FieldDefs &fieldDefs() const;
    // Refreshes the field definitions from the dataset's source without opening it (a query
    // is prepared, a provider is asked); keeps them as they are when there is no source.
    virtual void updateFieldDefs();
    int fieldCount() const;
    Field *field(int index) const;
    QList<Field *> fields() const;
    Field *findField(const QString &name) const;   // case-insensitive; nullptr if absent
    Field *fieldByName(const QString &name) const; // throws the framework's not-found text
    // Adds a persistent field owned by the dataset; closed dataset only. A field of the same
    // name already present raises "Duplicate field name 'X'".
    Field *addField(std::unique_ptr<Field> field);
    Field *addField(const QString &name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    // A persistent field from the definition of that name (its type, size and scale).
    Field *createField(const FieldDef &def);
    void removeField(Field *field); // closed dataset only
    void clearFields();             // closed dataset only
    // Values of several fields named "A;B" as a QVariantList (one field: its value).
    QVariant fieldValues(const QString &fieldNames) const;

    // --- state ---
    void open();
    void close();
    bool isActive() const;
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const;
    bool isEditing() const; // Edit or Insert
    // Read-only datasets refuse append/insert/edit/delete ("Cannot modify a read-only dataset").
    virtual bool canModify() const { return true; }

    // --- cursor ---
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount() const; // visible rows
    int recNo() const;       // 1-based; 0 when empty or inserting
    void setRecNo(int recNo);
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark &bookmark); // throws "Record not found" when gone
    bool bookmarkValid(const Bookmark &bookmark) const;

    // --- reading rows without moving the cursor ---
    // Rows of the current view (index order, filter applied, deleted rows left out), counted
    // and read by position 0..viewRowCount()-1. Nothing here runs scroll handlers or tells
    // the links: drawing a list is not the user moving through it.
    int viewRowCount() const;               // 0 when closed
    Bookmark bookmarkAt(int viewRow) const; // invalid when out of range
    // Stored value of a data or internally calculated field at that row (null out of range).
    // Calculated fields exist for one row at a time (onCalcFields fills them for the current
    // row): they are given for the row being read only (the cursor's, or a live RowReader's),
    // null for the others. Read them, and anything that goes through Field (text, display
    // text, onGetText), with a RowReader.
    QVariant valueAt(int viewRow, const Field &field) const;

    // While alive, the dataset reads as if its cursor stood on `viewRow` (fields and their
    // texts, calculated fields, recNo(), bookmark(), eof()/bof()), without scroll handlers or
    // notices; afterwards the cursor's row is back as it was. Browse state only (else Error);
    // edits, inserts and deletes are refused meanwhile. Code that moves the cursor for real
    // while it is alive keeps that move (the reader then restores nothing).
    class RowReader {
    public:
        RowReader(DataSet &dataSet, int viewRow);
        ~RowReader();
        RowReader(const RowReader &) = delete;
        RowReader &operator=(const RowReader &) = delete;

    private:
        DataSet &m_ds;
        int m_row;
        int m_cur;
        bool m_eof, m_bof;
        QList<QVariant> m_calc;
    };

    // --- editing ---
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Posts when editing, otherwise does nothing.
    void checkBrowseMode();
    // Appends a row and posts it, the values given in field order (missing ones null).
    void appendRecord(const QVariantList &values);

    // --- search ---
    // keyFields "A;B"; keyValues a single value or a QVariantList, one per field. Text
    // compares with CaseInsensitive and/or PartialKey (a prefix); other types by value.
    // Moves to the first match in the current order and returns true; false leaves the
    // cursor where it was.
    bool locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options = {});
    // Values of resultFields ("A;B") of the first exact match, without moving; null if none.
    QVariant lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);

    // --- filter ---
    // Expression over the row's fields: comparisons (= <> < > <= >=), IS [NOT] NULL,
    // LIKE with % and _, IN (...), AND, OR, NOT, parentheses; texts in single quotes,
    // numbers with '.', field names plain or in [brackets]. Applied while filtered(), with
    // onFilterRecord. A bad expression raises data::Error when it is set or enabled.
    const QString &filter() const;
    void setFilter(const QString &expression);
    bool filtered() const;
    void setFiltered(bool filtered);

    // --- sort orders ---
    // "A;B" ascending; empty: the order rows were loaded/added in. Setting one clears the other.
    const QString &indexFieldNames() const;
    void setIndexFieldNames(const QString &fieldNames);
    const QString &indexName() const;
    void setIndexName(const QString &name); // "Index 'X' not found" when undefined
    IndexDefs &indexDefs();
    const IndexDefs &indexDefs() const;
    void addIndex(const QString &name, const QString &fields, IndexOptions options = {},
                  const QString &descFields = {});

    // --- data-aware controls ---
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;
    void addLink(DataLink *link);
    void removeLink(DataLink *link);

    Events &events() { return m_events; }
    const Events &events() const { return m_events; }

protected:
    // Fill fieldDefs() and hand the rows over with setRows(); called by open().
    virtual void doOpen() {}
    virtual void doClose() {}
    // Field values of the current row; a delta dataset reads and writes old/new values.
    virtual QVariant currentValue(const Field &field) const;
    virtual void storeValue(Field &field, const QVariant &value);
    virtual QVariant oldValueOf(const Field &field) const;
    virtual QVariant newValueOf(const Field &field) const;
    virtual bool hasNewValueOf(const Field &field) const;
    virtual void setNewValueOf(Field &field, const QVariant &value);

    void checkActive() const;   // "Cannot perform this operation on a closed dataset"
    void checkInactive() const; // "Cannot perform this operation on an open dataset"
    void dataEvent();           // tells the links that everything changed
    void resync();              // rebuilds the visible order after rows changed

    DataSetPrivate *d_func() const { return d.get(); }

private:
    void bindFields();
    void dropAutoFields();
    void buildSort();
    void compileFilter();
    bool acceptRow(int row);
    void moveCursor(int pos, bool eof, bool bof);
    void startInsert(bool atEnd);
    void storeEdit();
    void checkRequiredAndConstraints();
    void checkCanModify() const;
    void calculate(QList<QVariant> &target);
    void calcCurrent();
    int findRow(const QString &keyFields, const QVariant &keyValues, LocateOptions options) const;
    enum class Notice { Data, Moved, Record, State };
    void notify(Notice notice, Field *field = nullptr);
    // Drops the rows that no longer exist once they are many, and rebuilds the order then or
    // when `orderChanged`, staying on the same row.
    void settleRows(bool orderChanged);

    friend class Field;
    friend class ClientDataSet;
    friend class DeltaDataSet;
    friend class QueryDataSet;
    friend class Provider;

    std::unique_ptr<DataSetPrivate> d;
    Events m_events;
};

} // namespace data
