#include "platform/data/database.h"
#include "platform/data/error.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/transaction.h"

namespace data {

Database::Database()
    : m_ownConnection(std::make_unique<fb::Connection>()), m_connection(m_ownConnection.get()), m_onFirstUse(true)
{
}

Database::Database(fb::Connection &connection) : m_connection(&connection)
{
}

Database::Database(const fb::ConnectionParams &params)
    : m_ownConnection(std::make_unique<fb::Connection>(params)), m_connection(m_ownConnection.get()), m_params(params)
{
}

Database::~Database()
{
    // The transaction refers to the connection: it goes first.
    m_transaction.reset();
}

fb::Connection &Database::connection() const
{
    if (m_onFirstUse && !m_connection->isOpen())
        const_cast<Database *>(this)->connect();
    return *m_connection;
}

bool Database::isConnected() const
{
    return m_connection->isOpen();
}

void Database::connect()
{
    if (!m_onFirstUse || m_connection->isOpen())
        return;
    m_events.beforeConnect.fire(*this);
    m_connection->open(m_params);
    try {
        m_events.afterConnect.fire(*this);
    } catch (...) {
        disconnect();
        throw;
    }
}

void Database::disconnect()
{
    if (!m_onFirstUse)
        return;
    m_transaction.reset(); // rolls back what is still active
    m_connection->close();
}

bool Database::inTransaction() const
{
    return m_transaction && m_transaction->isActive();
}

fb::Transaction *Database::transaction() const
{
    return inTransaction() ? m_transaction.get() : nullptr;
}

void Database::startTransaction()
{
    if (inTransaction())
        throw Error(ErrorCode::TransactionActive, QStringLiteral("Transaction already active"));
    if (!m_transaction)
        m_transaction = std::make_unique<fb::Transaction>(connection());
    m_transaction->begin();
}

void Database::commit()
{
    if (inTransaction())
        m_transaction->commit();
}

void Database::rollback()
{
    if (inTransaction())
        m_transaction->rollback();
}

} // namespace data
