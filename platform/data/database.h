#pragma once
// data::Database: a Firebird connection as the datasets use it, with at most one active
// transaction (the system's "connection in transaction" of its save routines).
//
// Query datasets read and providers write through it: inside the active transaction when
// there is one, otherwise in a transaction of their own that they commit. It does not own
// the connection, which must outlive it.
#include <memory>

namespace fb { class Connection; class Transaction; }

namespace data {

class Database {
public:
    explicit Database(fb::Connection& connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    fb::Connection& connection() const { return m_connection; }
    bool inTransaction() const;
    // The active transaction, or nullptr.
    fb::Transaction* transaction() const;
    // Read committed, wait with the connection's lock timeout. Throws data::Error
    // "Transaction already active" when one is active.
    void startTransaction();
    void commit();       // does nothing without an active transaction
    void rollback();     // does nothing without an active transaction

private:
    fb::Connection& m_connection;
    std::unique_ptr<fb::Transaction> m_transaction;
};

} // namespace data
