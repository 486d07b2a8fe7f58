/*
 * Opens, watches and ends one attachment to a Firebird database. open() builds a parameter block
 * and a connection string from the settings and stores the handle in Private, where a null handle
 * means closed. track() maintains the set of active transactions, so that close() and
 * dropDatabase() can roll them back first, then clear the cached statements, and let the
 * attachment go last. createDatabase() shares the parameter block but leaves no attachment behind.
 */
#include "platform/firebird/connection.h"
#include "platform/firebird/charset.h"
#include "platform/firebird/numeric.h"
#include "platform/firebird/statement_cache.h"
#include "platform/firebird/status.h"
#include "platform/firebird/transaction.h"
#include <QSet>
#include <ibase.h>

namespace fb {

using detail::Status;

struct Connection::Private {
    Firebird::IAttachment *attachment = nullptr;
    // Points to a shared static set and is not owned. It stays WIN1252 until an open() succeeds.
    const Charset *charset = &Charset::win1252();
    QSet<Transaction *> transactions; // active ones, rolled back by close()
    // Null until keepPreparedStatements() is called. close() empties the cache but leaves it in
    // place for the next open().
    std::unique_ptr<detail::StatementCache> statements;
};

namespace {

// Database parameter block shared by attach and create.
Firebird::IXpbBuilder *buildDpb(Status &st, const ConnectionParams &params)
{
    // The caller owns the block returned and must dispose() it.
    Firebird::IXpbBuilder *dpb = detail::util()->getXpbBuilder(st.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
    st.check();
    dpb->insertString(st.get(), isc_dpb_user_name, params.user.toUtf8().constData());
    // An empty password or role is left out of the block, not sent as an empty string.
    if (!params.password.isEmpty())
        dpb->insertString(st.get(), isc_dpb_password, params.password.toUtf8().constData());
    dpb->insertString(st.get(), isc_dpb_lc_ctype, params.charset.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(st.get(), isc_dpb_sql_role_name, params.role.toUtf8().constData());
    dpb->insertInt(st.get(), isc_dpb_sql_dialect, SQL_DIALECT_V6);
    st.check();
    return dpb;
}

QByteArray connectionString(const ConnectionParams &params)
{
    const Location loc = params.parsedLocation();
    if (!loc.valid())
        throw Error::usage(QStringLiteral("invalid database location \"%1\"").arg(params.location));
    return loc.connectionString().toUtf8();
}

// Info replies are a list of: item byte, 2-byte little-endian length, value.
int infoInt(const unsigned char *p, int length)
{
    // The lowest byte comes first: the four bytes 13, 0, 0, 0 read as 13.
    return int(isc_portable_integer(p, short(length)));
}

} // namespace

Connection::Connection() : d(std::make_unique<Private>())
{
}

// Delegating completes the object before open() runs, so if open() throws, the destructor still
// runs and close() finds no handle.
Connection::Connection(const ConnectionParams &params) : Connection()
{
    open(params);
}

Connection::~Connection()
{
    try {
        close();
    } catch (const Error &) {
        // A lost connection cannot be detached cleanly; its handle is released in close().
    }
}

void Connection::open(const ConnectionParams &params)
{
    if (isOpen())
        throw Error::usage(QStringLiteral("connection is already open"));
    Numeric::registerMetaType();
    // An unknown character set or a bad location throws here, before anything is attached or needs
    // releasing.
    const Charset &charset = Charset::byName(params.charset);
    const QByteArray where = connectionString(params);
    Status st;
    Firebird::IXpbBuilder *dpb = buildDpb(st, params);
    Firebird::IProvider *provider = detail::master()->getDispatcher();
    Firebird::IAttachment *att =
        provider->attachDatabase(st.get(), where.constData(), dpb->getBufferLength(st.get()), dpb->getBuffer(st.get()));
    // Both are let go before the check, since a throw would leak them. The members are set after
    // it, so a failed open() leaves the connection closed with its former settings.
    dpb->dispose();
    provider->release();
    st.check();
    d->attachment = att;
    d->charset = &charset;
    params_ = params;
}

void Connection::close()
{
    if (!d->attachment)
        return;
    // Loops over a copy, because a transaction that ends can be taken out of the set through
    // track() meanwhile.
    for (Transaction *t : QSet<Transaction *>(d->transactions)) {
        try {
            t->rollback();
        } catch (const Error &) {
            // The detach below reports a dead link.
        }
    }
    // Prepared statements belong to the attachment, so they are freed while it is still there.
    if (d->statements)
        d->statements->clear();
    Firebird::IAttachment *att = d->attachment;
    // Cleared before the detach, so whatever that brings, isOpen() is false and a second close()
    // does nothing.
    d->attachment = nullptr;
    Status st;
    att->detach(st.get());
    if (st.failed()) {
        // Transactions still open (or a dead link): drop the handle so nothing leaks,
        // and report why the detach failed.
        const Error error = st.error();
        att->release();
        // A lost link is no error when closing, as there is nothing left to detach from; other
        // reasons reach the caller.
        if (!error.isConnectionLost())
            throw error;
    }
}

bool Connection::isOpen() const
{
    return d->attachment != nullptr;
}

bool Connection::hasActiveTransactions() const
{
    return !d->transactions.isEmpty();
}

// Costs a round trip to the database. isOpen() looks at the handle alone and stays true after the
// link has dropped.
bool Connection::isAlive()
{
    if (!d->attachment)
        return false;
    Status st;
    d->attachment->ping(st.get());
    return !st.failed();
}

void Connection::keepPreparedStatements(int count)
{
    d->statements = std::make_unique<detail::StatementCache>(count);
}

// Gives nullptr while closed even if a cache exists, so callers must be ready to work without one.
detail::StatementCache *Connection::statementCache() const
{
    return d->attachment ? d->statements.get() : nullptr;
}

void Connection::track(Transaction *transaction, bool active)
{
    if (active)
        d->transactions.insert(transaction);
    else
        d->transactions.remove(transaction);
}

// Throws rather than return null, so callers can use the result without a test.
Firebird::IAttachment *Connection::attachment() const
{
    if (!d->attachment)
        throw Error::usage(QStringLiteral("connection is not open"));
    return d->attachment;
}

const Charset &Connection::charset() const
{
    return *d->charset;
}

QString Connection::serverVersion()
{
    const unsigned char items[] = {isc_info_version, isc_info_end};
    unsigned char reply[512] = {};
    Status st;
    attachment()->getInfo(st.get(), sizeof items, items, sizeof reply, reply);
    st.check();
    // isc_info_version, length, count of texts, then each text with its length byte.
    if (reply[0] != isc_info_version || reply[3] == 0)
        return QString();
    // Bytes 1 and 2 are the length and byte 3 the count, so the first text has its length in byte
    // 4 and starts at byte 5. Further texts are not read.
    const int length = reply[4];
    return QString::fromLatin1(reinterpret_cast<const char *>(reply + 5), length).trimmed();
}

OdsVersion Connection::odsVersion()
{
    const unsigned char items[] = {isc_info_ods_version, isc_info_ods_minor_version, isc_info_end};
    unsigned char reply[64] = {};
    Status st;
    attachment()->getInfo(st.get(), sizeof items, items, sizeof reply, reply);
    st.check();
    OdsVersion ods;
    // Goes by item code, so the order of the answers does not matter, and an item that does not
    // come leaves its default in ods. An item with a 4-byte value takes 7 bytes: code, length,
    // value.
    for (const unsigned char *p = reply; p < reply + sizeof reply && *p != isc_info_end;) {
        const unsigned char item = *p++;
        const int length = infoInt(p, 2);
        p += 2;
        if (item == isc_info_ods_version)
            ods.major = infoInt(p, length);
        else if (item == isc_info_ods_minor_version)
            ods.minor = infoInt(p, length);
        p += length;
    }
    return ods;
}

void Connection::dropDatabase()
{
    if (!d->attachment)
        throw Error::usage(QStringLiteral("no database to drop: the connection is closed"));
    // Unlike in close(), a rollback that fails ends the work here, with the database and the
    // attachment still in place.
    for (Transaction *t : QSet<Transaction *>(d->transactions))
        t->rollback();
    if (d->statements)
        d->statements->clear();
    Status st;
    d->attachment->dropDatabase(st.get());
    // A drop that fails throws before the handle is cleared, so the connection remains open.
    st.check();
    // A dropped database's handle is released by the call itself.
    d->attachment = nullptr;
}

void Connection::createDatabase(const ConnectionParams &params, int pageSize, bool forcedWrites)
{
    const QByteArray where = connectionString(params);
    Status st;
    Firebird::IXpbBuilder *dpb = buildDpb(st, params);
    dpb->insertInt(st.get(), isc_dpb_page_size, pageSize);
    // The connection's character set also becomes the new database's default.
    dpb->insertString(st.get(), isc_dpb_set_db_charset, params.charset.toUtf8().constData());
    dpb->insertInt(st.get(), isc_dpb_force_write, forcedWrites ? 1 : 0);
    st.check();
    Firebird::IProvider *provider = detail::master()->getDispatcher();
    Firebird::IAttachment *att =
        provider->createDatabase(st.get(), where.constData(), dpb->getBufferLength(st.get()), dpb->getBuffer(st.get()));
    dpb->dispose();
    provider->release();
    st.check();
    // Creating also attaches. That attachment is given up at once, so a caller who wants to work
    // on the database opens a connection of its own.
    att->detach(st.get());
    if (st.failed()) {
        att->release();
        st.check();
    }
}

} // namespace fb
