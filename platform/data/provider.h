#pragma once
// data::Provider: reads rows for client datasets from a query dataset, and writes their
// changes back to one table with INSERT, UPDATE and DELETE.
//
// Reading: getRecords() runs the query dataset (with the client's command text and
// parameters when allowCommandText()) and hands back all rows as a data packet.
//
// Writing: applyUpdates(delta, maxErrors) walks the delta in change-log order, inside the
// database's active transaction, or else a transaction of its own that it commits when no
// more than maxErrors rows failed (rolls back otherwise). Per row:
//   1. beforeUpdateRecord(source, delta, kind, applied): may set update flags and new values;
//      applied = true means the handler wrote the row itself (no SQL is run).
//   2. the statement, for the table named by onGetTableName (else the one in the query's
//      FROM): INSERT of the fields flagged InUpdate that have a non-null value; UPDATE of the
//      fields flagged InUpdate whose new value is assigned; DELETE. UPDATE and DELETE find
//      the row by the fields flagged InKey (or InWhere when no field has InKey; never blobs)
//      equal to their old values (IS NULL for a null old value). Field names are quoted when
//      quoteFieldNames() (the default). An UPDATE or DELETE that matches no row is a
//      ConflictError "Record not found or changed by another user", never a
//      silent success; one that matches several rows fails ("Update affected more than
//      one record."). Rows of the same shape share one prepared statement.
//   3. afterUpdateRecord(source, delta, kind) for an applied row.
//   An error in 1-3 fails the row: onUpdateError(delta, error, kind, response) is called
//   (default Skip); the apply stops after more than maxErrors failures (0: at the first;
//   -1: never) or at Abort. data::Abort thrown by a handler fails the row silently. When the
//   apply may go on after a failure (maxErrors != 0), each row runs under a savepoint, so a
//   failed row leaves nothing written, whatever step failed.
// Values written into the delta by the handlers flow back to the client dataset when
// propagateChanges() (the default).
// Rows count as applied (and leave the client's change log) once their statement ran; when
// the provider rolls back its own transaction none does. Inside the database's active
// transaction the caller decides: a caller that rolls it back must also restore the client
// datasets (a Savepoint taken before the apply), or the rows would read as saved.
//
// beforeUpdateRecord and afterUpdateRecord are signals: every handler connected runs, in
// the order connected (the table class's update flags first, then key numbering, then the
// audit row, say), and a throw fails the row without running the handlers after it.
// onGetTableName and onUpdateError give one answer and keep exactly one handler.
//
// A provider is a component: client datasets of the same owner find it by its name.
//
// Names of the system's framework: OnGetTableName, BeforeUpdateRecord, AfterUpdateRecord,
// OnUpdateError -> events().onGetTableName ...; Options poAllowCommandText,
// poPropagateChanges, Quote field names -> setAllowCommandText()... ; DataSet -> dataSet().
#include "platform/base/component.h"
#include "platform/base/signal.h"
#include "platform/data/datapacket.h"
#include "platform/data/params.h"
#include "platform/data/types.h"
#include <QString>
#include <functional>
#include <memory>

namespace data {

class DataSet;
class DeltaDataSet;
class QueryDataSet;

class Provider : public base::Component {
public:
    struct Events {
        std::function<void(Provider &, DataSet &source, QString &tableName)> onGetTableName;
        base::Signal<Provider &, DataSet & /*source*/, DeltaDataSet & /*delta*/, UpdateKind, bool & /*applied*/>
            beforeUpdateRecord;
        base::Signal<Provider &, DataSet & /*source*/, DeltaDataSet & /*delta*/, UpdateKind> afterUpdateRecord;
        std::function<void(Provider &, DeltaDataSet &delta, const std::exception &error, UpdateKind kind,
                           UpdateErrorResponse &response)>
            onUpdateError;
    };

    Provider();
    explicit Provider(QueryDataSet *dataSet);
    ~Provider() override;

    QueryDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(QueryDataSet *dataSet);
    bool allowCommandText() const { return m_allowCommandText; }
    void setAllowCommandText(bool on) { m_allowCommandText = on; }
    bool quoteFieldNames() const { return m_quoteFieldNames; }
    void setQuoteFieldNames(bool on) { m_quoteFieldNames = on; }
    bool propagateChanges() const { return m_propagateChanges; }
    void setPropagateChanges(bool on) { m_propagateChanges = on; }

    // All rows of the query (with commandText/params when given and allowed).
    DataPacket getRecords(const QString &commandText = {}, const Params &params = {});
    // The columns of the query without fetching rows.
    FieldDefs getFieldDefs(const QString &commandText = {}, const Params &params = {});
    // Writes the delta; returns the number of rows that failed. Outcomes are left on each
    // delta row (DeltaDataSet::isApplied / errorMessage) and new values in the delta.
    int applyUpdates(DeltaDataSet &delta, int maxErrors);

    Events &events() { return m_events; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    QueryDataSet *m_dataSet = nullptr;
    bool m_allowCommandText = true;
    bool m_quoteFieldNames = true;
    bool m_propagateChanges = true;
    Events m_events;
};

} // namespace data
