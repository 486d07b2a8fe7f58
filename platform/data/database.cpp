#include "platform/data/database.h"
#include "platform/data/error.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/transaction.h"

namespace data {

Database::Database(fb::Connection& connection) : m_connection(&connection) {}

Database::Database(const fb::ConnectionParams& params)
    : m_ownConnection(std::make_unique<fb::Connection>(params)), m_connection(m_ownConnection.get())
{
}

Database::~Database() = default;

bool Database::inTransaction() const { return m_transaction && m_transaction->isActive(); }

fb::Transaction* Database::transaction() const
{
    return inTransaction() ? m_transaction.get() : nullptr;
}

void Database::startTransaction()
{
    if (inTransaction())
        throw Error(ErrorCode::TransactionActive, QStringLiteral("Transaction already active"));
    if (!m_transaction)
        m_transaction = std::make_unique<fb::Transaction>(*m_connection);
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
