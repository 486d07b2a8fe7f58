#pragma once
// fb::Connection: one attachment to one database, SQL dialect 3.
//
// Owns the attachment; closing or destroying it rolls back transactions still open on it
// (the Transaction objects must not outlive the Connection). Not copyable and not movable:
// transactions and statements keep a reference to it; hold it by unique_ptr if needed.
// A Connection is used by one thread at a time (a session's thread).
#include "platform/firebird/connection_params.h"
#include <QString>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace fb {

class Charset;
class Transaction;
namespace detail {
class StatementCache;
}

struct OdsVersion {
    int major = 0;
    int minor = 0;
};

class Connection {
public:
    Connection();
    explicit Connection(const ConnectionParams &params); // opens at once
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void open(const ConnectionParams &params);
    void close();
    bool isOpen() const;
    // Whether a transaction is active on it (begun and neither committed nor rolled back).
    bool hasActiveTransactions() const;
    // Whether the attachment still answers (a database server restarted since, or a
    // network gone, does not); false when it is not open.
    bool isAlive();
    // From now on the attachment keeps up to `count` prepared SELECT statements for their
    // next use (see StatementCache); they are freed when it closes.
    void keepPreparedStatements(int count);
    const ConnectionParams &params() const { return params_; }

    // The server's version text, e.g. "LI-V3.0.11.33703 Firebird 3.0".
    QString serverVersion();
    // On-disk structure version of the database (12.0 for Firebird 3).
    OdsVersion odsVersion();

    // Creates an empty database (dialect 3, default character set as params.charset) at the
    // params' location. forcedWrites=false suits throw-away test databases.
    static void createDatabase(const ConnectionParams &params, int pageSize = 8192, bool forcedWrites = true);
    // Deletes the database this connection is attached to, and closes the connection: a
    // database an installation was building on a server, when its build failed.
    void dropDatabase();

    // The layer's own access; not for system code.
    Firebird::IAttachment *attachment() const;
    const Charset &charset() const;
    detail::StatementCache *statementCache() const; // nullptr when it keeps none

private:
    friend class Transaction;
    void track(Transaction *transaction, bool active);

    struct Private;
    std::unique_ptr<Private> d;
    ConnectionParams params_;
};

} // namespace fb
