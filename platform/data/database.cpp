/*
 * Lends a connection to the code that works on it. A Database given a connection or parameters
 * keeps that connection, while a default-constructed one takes an attachment from the pool when
 * needed. That one goes back once no Use is alive, no transaction is active and connection() has
 * not pinned it. The connect events fire when connect() first attaches, and not again until
 * disconnect() has run.
 */
#include "platform/data/database.h"
#include "platform/data/error.h"
#include "platform/firebird/attachment_pool.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/transaction.h"

#include <exception>

namespace data {

Database::Database() : m_onFirstUse(true)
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
    if (m_onFirstUse && m_connection)
        giveBack();
}

Database::Use::Use(const Database &database)
    : m_database(const_cast<Database &>(database)), m_exceptionsInFlight(std::uncaught_exceptions())
{
    ++m_database.m_uses;
    try {
        m_database.attachment();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the count is taken back here; left
        // raised, it would keep later attachments from going back.
        --m_database.m_uses;
        throw;
    }
}

Database::Use::~Use()
{
    // Comparing counts shows whether this Use is being left by a throw. One created during another
    // unwinding sees 1 at both ends and is not taken for a failure.
    if (std::uncaught_exceptions() > m_exceptionsInFlight)
        m_database.m_workFailed = true;
    --m_database.m_uses;
    m_database.giveBackWhenDone();
}

fb::Connection &Database::Use::connection() const
{
    return *m_database.m_connection;
}

fb::Connection &Database::attachment()
{
    if (!m_onFirstUse)
        return *m_connection;
    if (!m_connected) {
        connect();
    } else if (!m_connection) {
        // Still connected, but the attachment went back between uses: another is taken without
        // firing the connect events.
        m_ownConnection = fb::AttachmentPool::instance().take(m_params);
        m_connection = m_ownConnection.get();
    }
    return *m_connection;
}

void Database::giveBackWhenDone()
{
    if (!m_onFirstUse || !m_connection || m_held || m_uses > 0 || inTransaction())
        return;
    m_transaction.reset();
    giveBack();
}

void Database::giveBack()
{
    m_connection = nullptr;
    const auto after = m_workFailed ? fb::AttachmentPool::After::Failure : fb::AttachmentPool::After::Success;
    m_workFailed = false;
    fb::AttachmentPool::instance().giveBack(std::move(m_ownConnection), after);
}

fb::Connection &Database::connection() const
{
    auto *self = const_cast<Database *>(this);
    const bool held = m_held;
    // The caller may keep the reference for any length of time, so the attachment stays pinned
    // until disconnect(); a failed attempt restores the earlier setting.
    self->m_held = m_onFirstUse;
    try {
        return self->attachment();
    } catch (...) {
        self->m_held = held;
        throw;
    }
}

bool Database::isConnected() const
{
    return m_onFirstUse ? m_connected : m_connection->isOpen();
}

void Database::connect()
{
    if (!m_onFirstUse || m_connected)
        return;
    m_events.beforeConnect.fire(*this);
    m_ownConnection = fb::AttachmentPool::instance().take(m_params);
    m_connection = m_ownConnection.get();
    // Set before the handlers run, so a Use inside one finds the database connected and does not
    // start connect() again.
    m_connected = true;
    try {
        // Its handlers use the connection while this connect holds it.
        ++m_uses;
        m_events.afterConnect.fire(*this);
        --m_uses;
    } catch (...) {
        --m_uses;
        m_workFailed = true;
        disconnect();
        throw;
    }
    giveBackWhenDone();
}

void Database::disconnect()
{
    if (!m_onFirstUse)
        return;
    m_transaction.reset(); // rolls back what is still active
    m_connected = false;
    m_held = false;
    if (m_connection)
        giveBack();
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
    // Held while the transaction begins; from then on the transaction holds it.
    const Use use(*this);
    m_transaction = std::make_unique<fb::Transaction>(use.connection());
    m_transaction->begin();
}

// The end of a transaction is work on the attachment like any other: it goes back once
// the transaction is over, and after a failure (a link that died) only if it still answers.
void Database::commit()
{
    if (!inTransaction())
        return;
    const Use use(*this);
    m_transaction->commit();
}

void Database::rollback()
{
    if (!inTransaction())
        return;
    const Use use(*this);
    m_transaction->rollback();
}

} // namespace data
