#pragma once
// data::ClientDataSet: an editable in-memory dataset with a change log, filled from a
// provider, a data packet, field definitions or a JSON array, and saved through a provider.
//
// Change log: every post and delete is logged in order: an inserted row, a modified row with
// the values it had when loaded (or last merged), a deleted row with its original values.
// changeCount() counts rows with pending changes. mergeChangeLog() accepts them all,
// cancelUpdates() drops them all, revertRecord() drops those of the current row.
//
// Saving: applyUpdates(maxErrors) sends delta() to the provider, which writes the rows in
// change-log order and returns the number of rows that failed. Rows applied are merged (with
// the values the provider's handlers wrote into them); failed rows go through
// onReconcileError (Cancel reverts the row, Correct/Skip keeps it pending).
// The provider is the one attached with setProvider(), else the component named
// providerName() (compared without regard to case) among the components of this dataset's
// owner, else applyUpdates throws "Missing data provider or data packet". Without pending
// changes applyUpdates returns 0 at once (no event, no provider needed).
// beforeApplyUpdates and afterApplyUpdates are signals (every handler runs, in connection
// order); onReconcileError gives one answer and keeps one handler.
//
// Names of the system's framework: ProviderName, CommandText, Params, ChangeCount, Data,
// Delta, LogChanges, MergeChangeLog, CancelUpdates, RevertRecord, UpdateStatus,
// CreateDataSet, EmptyDataSet, ApplyUpdates, BeforeApplyUpdates, AfterApplyUpdates,
// OnReconcileError -> the same in lowerCamelCase (events in applyEvents()).
#include "platform/data/datapacket.h"
#include "platform/data/dataset.h"
#include "platform/data/params.h"
#include <QByteArray>

namespace data {

class DeltaDataSet;
class Provider;
struct RowJournal;

class ClientDataSet : public DataSet {
public:
    struct ApplyEvents {
        DataSet::Notify beforeApplyUpdates, afterApplyUpdates;
        // A row failed to apply with `message`; `action` defaults to Skip (keep it pending).
        std::function<void(ClientDataSet &, const QString &message, UpdateKind kind, ReconcileAction &action)>
            onReconcileError;
    };

    ClientDataSet();
    ~ClientDataSet() override;

    // --- source ---
    const QString &providerName() const { return m_providerName; }
    void setProviderName(const QString &name) { m_providerName = name; }
    // Attaches a provider directly (kept until detached with nullptr); wins over the name.
    void setProvider(Provider *provider) { m_provider = provider; }
    Provider *provider() const; // attached or found by name; may be null
    // SQL the provider runs instead of its own (when it accepts command text).
    const QString &commandText() const { return m_commandText; }
    void setCommandText(const QString &sql);
    Params &params() { return m_params; }
    const Params &params() const { return m_params; }
    // Asks the provider for the result's columns without fetching rows.
    void updateFieldDefs() override;

    // --- in-memory creation ---
    // Opens empty with the current field definitions (or, when there are none, with
    // definitions taken from the persistent fields).
    void createDataSet();
    // Removes every row without logging (the dataset stays open).
    void emptyDataSet();
    // Opens with the rows of a JSON array of objects: one text field per key of the first
    // object, at least `textSize` characters wide; every value is read as text (numbers in
    // their shortest exact form, booleans as "True"/"False", an empty value as null), and
    // trimmed when `trim`. Keys the first object lacks are ignored in later objects.
    // Bad JSON raises data::Error.
    void loadFromJson(const QByteArray &json, int textSize = 256, bool trim = true);

    // --- data packets ---
    // rows + change log + position: a copy of every row's place (the values are shared); to
    // come back to the present state cheaply, take a Savepoint instead.
    DataPacket data() const;
    // Closes, takes the packet's definitions and rows, opens (before/after-open events run).
    void setData(const DataPacket &packet);
    // The packet the next open takes instead of asking the provider: a before-open handler
    // gives a dataset its rows from another dataset this way.
    void setNextData(const DataPacket &packet);

    // --- change log ---
    bool logChanges() const;
    void setLogChanges(bool on);
    int changeCount() const;
    UpdateStatus updateStatus() const; // of the current row
    void mergeChangeLog();
    void cancelUpdates();
    void revertRecord();
    // The pending changes as a dataset of the data fields, in change-log order.
    std::unique_ptr<DeltaDataSet> delta() const;

    // --- saving ---
    int applyUpdates(int maxErrors);
    ApplyEvents &applyEvents() { return m_applyEvents; }

protected:
    void doOpen() override;

private:
    friend class DeltaDataSet;
    friend class Provider;
    friend class Savepoint;
    std::vector<int> pendingRows() const;
    bool revertRow(int row);
    void reconcile(DeltaDataSet &delta, bool propagate);
    void rollBack(RowJournal &mark);
    QString m_providerName;
    Provider *m_provider = nullptr;
    QString m_commandText;
    Params m_params;
    std::shared_ptr<const PacketData> m_staged; // content the next open takes
    ApplyEvents m_applyEvents;
};

} // namespace data
