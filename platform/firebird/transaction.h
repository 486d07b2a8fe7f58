#pragma once
// fb::Transaction: read committed (record version), wait with the connection's lock timeout.
//
// begin() starts it, commit()/rollback() end it; a transaction still active when the
// object is destroyed is rolled back (errors then are swallowed: destructors do not throw).
// Never retaining: after commit or rollback it may begin again.
#include <QtGlobal>

namespace Firebird {
class ITransaction;
}

namespace fb {

class Connection;

class Transaction {
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void begin(Access access = Access::ReadWrite);
    void commit();
    void rollback();
    bool isActive() const { return handle_ != nullptr; }

    Connection &connection() const { return connection_; }
    // The layer's own access; not for system code.
    Firebird::ITransaction *handle() const { return handle_; }

private:
    Connection &connection_;
    Firebird::ITransaction *handle_ = nullptr;
};

} // namespace fb
