#pragma once
// data::Database: a Firebird connection as the datasets use it, with at most one active
// transaction (the system's "connection in transaction" of its save routines).
//
// Query datasets read and providers write through it: inside the active transaction when
// there is one, otherwise in a transaction of their own that they commit. A database is a
// component, so a screen or a data module creates it beside the datasets that use it
// (`create<data::Database>("Conexao", params)`). Made from connection parameters it opens
// and owns its connection; made from a connection it only uses it, and the connection must
// outlive it. Destroying it rolls back a transaction still active.
//
// Made without either, it connects on first use: its beforeConnect handlers give it the
// parameters (setParams: a session's locations are known only once the session started),
// it connects, and its afterConnect handlers run (a failing one disconnects it again and
// the error reaches the code that needed the connection). It then counts as connected
// until disconnect(), which rolls back an active transaction; the next use connects again.
// Such a database holds an attachment of the process's pool (fb::AttachmentPool) only
// while it works: for each piece of work (a Use: a statement, a provider's apply) and for
// an active transaction; it gives it back as soon as neither is under way, never with a
// transaction of its own still active, and after work that failed only once the attachment
// has answered (a dead one is closed, not handed to the next session). Code that asks for
// connection() itself holds the attachment from then on, until disconnect().
#include "platform/base/component.h"
#include "platform/base/signal.h"
#include "platform/firebird/connection_params.h"
#include <memory>

namespace fb {
class Connection;
class Transaction;
} // namespace fb

namespace data {

class Database : public base::Component {
public:
    struct Events {
        base::Signal<Database &> beforeConnect, afterConnect;
    };

    // Connects on first use (see above).
    Database();
    explicit Database(fb::Connection &connection);
    // Opens a connection of its own at once (fb::Error when it cannot).
    explicit Database(const fb::ConnectionParams &params);
    ~Database() override;

    // The attachment for one piece of work, held while the Use lives (nested ones share it).
    class Use {
    public:
        explicit Use(const Database &database);
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;
        fb::Connection &connection() const;

    private:
        Database &m_database;
        int m_exceptionsInFlight; // at its start: more at its end means the work failed
    };

    // The attachment; a database that connects on first use connects here, and holds this
    // attachment until disconnect() (prefer Use, which gives it back).
    fb::Connection &connection() const;
    bool isConnected() const;
    // Connects now when it is not connected (a database that connects on first use only).
    void connect();
    // Rolls back an active transaction and lets the attachment go (first-use databases only).
    void disconnect();
    const fb::ConnectionParams &params() const { return m_params; }
    void setParams(const fb::ConnectionParams &params) { m_params = params; }

    bool inTransaction() const;
    // The active transaction, or nullptr.
    fb::Transaction *transaction() const;
    // Read committed, wait with the connection's lock timeout. Throws data::Error
    // "Transaction already active" when one is active.
    void startTransaction();
    void commit();   // does nothing without an active transaction
    void rollback(); // does nothing without an active transaction

    Events &events() { return m_events; }

private:
    // The attachment held now; a first-use database connects, or takes one from the pool.
    fb::Connection &attachment();
    // A first-use database gives its attachment back when nothing holds it.
    void giveBackWhenDone();
    void giveBack();

    std::unique_ptr<fb::Connection> m_ownConnection; // declared first: goes last
    fb::Connection *m_connection = nullptr;          // the attachment in use (a first-use one: while held)
    std::unique_ptr<fb::Transaction> m_transaction;
    fb::ConnectionParams m_params;
    bool m_onFirstUse = false;
    bool m_connected = false; // a first-use database: between its connect and its disconnect
    bool m_held = false;      // a first-use database: connection() was asked for
    int m_uses = 0;
    bool m_workFailed = false; // since the attachment was taken
    Events m_events;
};

} // namespace data
