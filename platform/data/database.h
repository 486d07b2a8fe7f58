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
#include "platform/base/component.h"
#include <memory>

namespace fb { class Connection; class Transaction; struct ConnectionParams; }

namespace data {

class Database : public base::Component {
public:
    explicit Database(fb::Connection& connection);
    // Opens a connection of its own at once (fb::Error when it cannot).
    explicit Database(const fb::ConnectionParams& params);
    ~Database() override;

    fb::Connection& connection() const { return *m_connection; }
    bool inTransaction() const;
    // The active transaction, or nullptr.
    fb::Transaction* transaction() const;
    // Read committed, wait with the connection's lock timeout. Throws data::Error
    // "Transaction already active" when one is active.
    void startTransaction();
    void commit();       // does nothing without an active transaction
    void rollback();     // does nothing without an active transaction

private:
    std::unique_ptr<fb::Connection> m_ownConnection;   // declared first: goes last
    fb::Connection* m_connection;
    std::unique_ptr<fb::Transaction> m_transaction;
};

} // namespace data
