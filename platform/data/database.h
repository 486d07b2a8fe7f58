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
// the connection opens, and its afterConnect handlers run (a failing one closes it again
// and the error reaches the code that needed the connection). It then stays connected
// until disconnect(), which rolls back an active transaction; the next use connects again.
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

    // The attachment; a database that connects on first use connects here.
    fb::Connection &connection() const;
    bool isConnected() const;
    // Connects now when it is not connected (a database that connects on first use only).
    void connect();
    // Rolls back an active transaction and closes the attachment (first-use databases only).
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
    std::unique_ptr<fb::Connection> m_ownConnection; // declared first: goes last
    fb::Connection *m_connection;
    std::unique_ptr<fb::Transaction> m_transaction;
    fb::ConnectionParams m_params;
    bool m_onFirstUse = false;
    Events m_events;
};

} // namespace data
