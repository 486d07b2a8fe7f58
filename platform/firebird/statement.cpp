/*
 * Runs a statement through the engine's message buffers: prepare() lays them out, setParam()
 * writes converted values into the input one, and execute() and next() fill the output one that
 * value() decodes. The prepared handle and its layouts come from the connection's cache or from
 * compile(), and a plain SELECT goes back to the cache when the statement is done with it. Each
 * run uses either the caller's transaction or the statement's own, and only the latter is ever
 * ended here. Engine failures while running or fetching go through failed(), which cleans up
 * before throwing.
 */
#include "platform/firebird/statement.h"
#include "platform/firebird/blob.h"
#include "platform/firebird/charset.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/named_params.h"
#include "platform/firebird/statement_cache.h"
#include "platform/firebird/status.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/value_codec.h"
#include <ibase.h>
#include <optional>
#include <vector>

namespace fb {

using detail::Status;

// Two index spaces meet here: names, one per distinct parameter, and '?' positions, one per
// occurrence. isSet follows the first; in.fields and blobData follow the second; slotsOfName leads
// from one to the other.
struct Statement::Private {
    explicit Private(Connection &c) : connection(c), ownTransaction(c) {}

    Connection &connection;
    Transaction *transaction = nullptr; // the caller's, when given
    Transaction ownTransaction;         // used when none is given
    Firebird::IStatement *handle = nullptr;
    Firebird::IMessageMetadata *inMeta = nullptr;
    Firebird::IMessageMetadata *outMeta = nullptr;
    Firebird::IResultSet *cursor = nullptr;
    QString sql;
    StatementKind kind = StatementKind::Other;
    NamedParams params;
    QList<QList<int>> slotsOfName; // name index -> '?' positions
    std::vector<bool> isSet;       // per name
    detail::MessageLayout in;
    detail::MessageLayout out;
    std::vector<unsigned char> inBuffer;
    std::vector<unsigned char> outBuffer;
    std::vector<QByteArray> blobData; // per '?' position, content of BLOB parameters
    Status status;                    // reused: a status object per call costs an allocation
    bool rowReady = false;            // a row is in outBuffer
    bool singletonPending = false;    // execute() produced one row next() has not given yet
    // Asked from the server only when wanted: one call less per execute() of a batch.
    mutable std::optional<qint64> rowsAffected = 0;

    Transaction &activeTransaction() { return transaction ? *transaction : ownTransaction; }
    bool usesOwnTransaction() const { return transaction == nullptr; }
    // Frees the prepared statement, or gives it to the connection's cache.
    void releaseHandles();
    // The prepared statement of `text` from the connection's cache; false when it has none.
    bool takeFromCache(const QString &text);
    void finishOwn(bool commit);
    void closeCursor();
    [[noreturn]] void failed(Status &st);
};

// Leaves the statement unprepared: the handle, metadata and layouts move into one object that is
// either kept by the cache or freed. Only plain SELECTs are kept.
void Statement::Private::releaseHandles()
{
    // The cursor was opened from this handle, so it has to go first.
    closeCursor();
    detail::PreparedStatement prepared{sql, handle, inMeta, outMeta, kind, std::move(params), std::move(in),
                                       std::move(out)};
    handle = nullptr;
    inMeta = outMeta = nullptr;
    detail::StatementCache *cache = connection.statementCache();
    if (cache && prepared.handle && prepared.kind == StatementKind::Select)
        cache->keep(std::move(prepared));
    else
        prepared.free();
}

// The key is the original text with its :NAMEs, and the parsed parameters come back with the
// handle, so a hit skips both parsing and compiling. Buffers and bound values are not part of it;
// prepare() sets them up afresh.
bool Statement::Private::takeFromCache(const QString &text)
{
    detail::StatementCache *cache = connection.statementCache();
    std::optional<detail::PreparedStatement> kept = cache ? cache->take(text) : std::nullopt;
    if (!kept)
        return false;
    handle = kept->handle;
    inMeta = kept->inMeta;
    outMeta = kept->outMeta;
    kind = kept->kind;
    params = std::move(kept->params);
    in = std::move(kept->in);
    out = std::move(kept->out);
    return true;
}

void Statement::Private::closeCursor()
{
    // Done even without a cursor, so a row left by RETURNING is also forgotten.
    rowReady = singletonPending = false;
    if (!cursor)
        return;
    // A separate status, so that closing does not overwrite what the shared one holds; an error
    // from closing is dropped.
    Status st;
    cursor->close(st.get());
    // A successful close() also releases the interface; after a failed one the reference is still
    // ours to give up.
    if (st.failed())
        cursor->release();
    cursor = nullptr;
}

// Ends the statement's own transaction; the caller's is left to the caller.
void Statement::Private::finishOwn(bool commit)
{
    if (!usesOwnTransaction() || !ownTransaction.isActive())
        return;
    if (commit)
        ownTransaction.commit();
    else
        ownTransaction.rollback();
}

void Statement::Private::failed(Status &st)
{
    // Copied before the cleanup, whose own calls may fail. The cursor is closed before its
    // transaction ends. A caller's transaction stays active, and the caller decides what to do
    // with it.
    const Error error = st.error();
    closeCursor();
    try {
        finishOwn(false);
    } catch (const Error &) {
        // The first error is the one worth reporting.
    }
    throw error;
}

Statement::Statement(Connection &connection, Transaction *transaction) : d(std::make_unique<Private>(connection))
{
    d->transaction = transaction;
}

// Because the other constructor has finished by the time prepare() runs, an exception from
// prepare() still runs the destructor and releases the handles.
Statement::Statement(Connection &connection, const QString &sql, Transaction *transaction)
    : Statement(connection, transaction)
{
    prepare(sql);
}

Statement::~Statement()
{
    try {
        close();
    } catch (const Error &) {
        // Destructors do not throw; the own transaction rolls back in its destructor.
    }
    d->releaseHandles();
}

void Statement::setTransaction(Transaction *transaction)
{
    // An open cursor lives in the transaction that opened it. Switching would make close() and
    // failed() finish a different one and leave the cursor's own unfinished.
    if (d->cursor)
        throw Error::usage(QStringLiteral("cannot change the transaction of an open cursor"));
    // Not owned: the pointer must stay valid for as long as the statement may use it.
    d->transaction = transaction;
}

Transaction *Statement::transaction() const
{
    return d->transaction;
}

namespace {

StatementKind kindOf(unsigned type)
{
    switch (type) {
    case isc_info_sql_stmt_select: return StatementKind::Select;
    case isc_info_sql_stmt_select_for_upd: return StatementKind::SelectForUpdate;
    case isc_info_sql_stmt_insert: return StatementKind::Insert;
    case isc_info_sql_stmt_update: return StatementKind::Update;
    case isc_info_sql_stmt_delete: return StatementKind::Delete;
    case isc_info_sql_stmt_exec_procedure: return StatementKind::ExecProcedure;
    case isc_info_sql_stmt_ddl: return StatementKind::Ddl;
    // Anything unlisted is run by execute() without a cursor.
    default: return StatementKind::Other;
    }
}

} // namespace

void Statement::prepare(const QString &sql)
{
    // Ends an open cursor, and its own transaction, before the handle below it is given away.
    close();
    d->releaseHandles();
    d->sql = sql;
    if (!d->takeFromCache(sql)) {
        d->params = parseNamedParams(sql);
        compile();
    }
    // The buffers are sized by the layouts, so this must follow the cache lookup or compile().
    d->inBuffer.assign(d->in.length, 0);
    d->outBuffer.assign(d->out.length, 0);
    d->blobData.assign(size_t(d->in.fields.size()), QByteArray());
    d->slotsOfName = QList<QList<int>>(d->params.names.size());
    // For "A = :X OR B = :Y OR C = :X" names is [X, Y] and positions is [0, 1, 0], which gives
    // slotsOfName [[0, 2], [1]]: setting X fills the first and third markers.
    for (int pos = 0; pos < d->params.positions.size(); ++pos)
        d->slotsOfName[d->params.positions[pos]].append(pos);
    d->isSet.assign(size_t(d->params.names.size()), false);
    // A '?' typed by hand is counted by the engine but not by the parser: "ID = ?" has one input
    // field and no positions, so no name could ever set it.
    if (d->params.positions.size() != d->in.fields.size())
        throw Error::usage(QStringLiteral("use named parameters (:NAME), not '?', in: %1").arg(sql));
}

void Statement::compile()
{
    const QByteArray text = d->connection.charset().encode(d->params.sql);
    Firebird::IAttachment *att = d->connection.attachment();
    Status st;
    // Compiling PSQL (procedures, triggers, EXECUTE BLOCK) needs a transaction.
    Transaction &tra = d->activeTransaction();
    // Stands in only when the statement's transaction is not running, so preparing does not start
    // the caller's or leave the own one open. The prepared statement belongs to the attachment and
    // outlives it.
    Transaction temporary(d->connection);
    if (!tra.isActive())
        temporary.begin(Transaction::Access::ReadOnly);
    Firebird::ITransaction *traHandle = tra.isActive() ? tra.handle() : temporary.handle();
    // The length is in bytes of the encoded text, not in characters. Prefetching brings the
    // metadata along with the prepare call, sparing the getters below a round trip each.
    d->handle = att->prepare(st.get(), traHandle, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                             Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    if (temporary.isActive())
        temporary.commit();
    d->kind = kindOf(d->handle->getType(st.get()));
    d->inMeta = d->handle->getInputMetadata(st.get());
    d->outMeta = d->handle->getOutputMetadata(st.get());
    st.check();
    d->in = detail::describe(d->inMeta, d->connection.charset());
    d->out = detail::describe(d->outMeta, d->connection.charset());
}

bool Statement::isPrepared() const
{
    return d->handle != nullptr;
}

const QString &Statement::sql() const
{
    return d->sql;
}

StatementKind Statement::kind() const
{
    return d->kind;
}

QStringList Statement::paramNames() const
{
    return d->params.names;
}

bool Statement::hasParam(const QString &name) const
{
    return d->params.names.contains(name, Qt::CaseInsensitive);
}

void Statement::setParam(const QString &name, const QVariant &value)
{
    qsizetype index = d->params.names.size();
    // Searches from the end, so index reaches -1 when no name matches.
    while (--index >= 0 && d->params.names[index].compare(name, Qt::CaseInsensitive) != 0) {}
    if (index < 0)
        throw Error::usage(QStringLiteral("no parameter \"%1\" in: %2").arg(name, d->sql));
    // Unset until every occurrence took the value, so a failed bind can never run.
    d->isSet[size_t(index)] = false;
    // Values go straight into the input buffer and stay there after execute(), so a batch only
    // needs to set the parameters that change between runs. BLOB content is held in blobData,
    // because the buffer has room only for an id.
    for (int pos : d->slotsOfName[index]) {
        d->blobData[size_t(pos)].clear();
        detail::writeValue(d->in.fields[pos], d->inBuffer.data(), value, d->params.names[index],
                           &d->blobData[size_t(pos)]);
    }
    d->isSet[size_t(index)] = true;
}

void Statement::clearParams()
{
    // The old values remain in inBuffer; clearing the flags is what keeps execute() from using
    // them.
    std::fill(d->isSet.begin(), d->isSet.end(), false);
    for (QByteArray &data : d->blobData)
        data.clear();
}

void Statement::execute()
{
    if (!d->handle)
        throw Error::usage(QStringLiteral("statement is not prepared"));
    // Finishes the previous run first. Afterwards the own transaction is idle, which the begin()
    // below relies on.
    close();
    // Checked before a transaction begins, so a forgotten parameter leaves nothing to roll back.
    for (size_t i = 0; i < d->isSet.size(); ++i) {
        if (!d->isSet[i])
            throw Error::usage(QStringLiteral("parameter \"%1\" was not set").arg(d->params.names[qsizetype(i)]));
    }
    Transaction &tra = d->activeTransaction();
    if (d->usesOwnTransaction())
        tra.begin();
    else if (!tra.isActive())
        throw Error::usage(QStringLiteral("transaction is not active"));
    Firebird::IAttachment *att = d->connection.attachment();
    Status &st = d->status;
    st.clear();
    try {
        // The engine takes a BLOB parameter as an id, so the content is written first, in the
        // transaction that will use it, and the id is copied into the message. This is repeated on
        // every run, even when the value has not changed. NULL slots have no content to write.
        for (qsizetype pos = 0; pos < d->in.fields.size(); ++pos) {
            const detail::Slot &slot = d->in.fields[pos];
            if (slot.sqlType != SQL_BLOB || detail::isNullIn(slot, d->inBuffer.data()))
                continue;
            const ISC_QUAD id = detail::writeBlob(att, tra.handle(), d->blobData[size_t(pos)]);
            std::memcpy(d->inBuffer.data() + slot.offset, &id, sizeof id);
        }
    } catch (const Error &) {
        // writeBlob() reports by throwing and does not pass through failed(), so the own
        // transaction is rolled back here.
        d->finishOwn(false);
        throw;
    }
    // Stays 0 for a cursor or a failure; a successful run without a cursor resets it further down.
    d->rowsAffected = 0;
    if (d->kind == StatementKind::Select || d->kind == StatementKind::SelectForUpdate) {
        d->cursor = d->handle->openCursor(st.get(), tra.handle(), d->inMeta, d->inBuffer.data(), d->outMeta, 0);
        if (st.failed())
            d->failed(st);
        // The transaction stays open while rows are being read; next() ends it after the last row,
        // or close() earlier.
        return;
    }
    const bool hasOutput = !d->out.fields.isEmpty();
    d->handle->execute(st.get(), tra.handle(), d->inMeta, d->inBuffer.data(), hasOutput ? d->outMeta : nullptr,
                       hasOutput ? d->outBuffer.data() : nullptr);
    if (st.failed())
        d->failed(st);
    d->rowsAffected.reset();
    // Two flags, because value() may read the row at once while next() must still report it one
    // time.
    d->rowReady = d->singletonPending = hasOutput;
    d->finishOwn(true);
}

bool Statement::next()
{
    // The row is already in outBuffer, so the first call only acknowledges it. The second finds no
    // cursor and ends the loop.
    if (d->singletonPending) {
        d->singletonPending = false;
        return true;
    }
    if (!d->cursor) {
        d->rowReady = false;
        return false;
    }
    Status &st = d->status;
    st.clear();
    // Overwrites the previous row in outBuffer, so value() can only see the latest one.
    const int result = d->cursor->fetchNext(st.get(), d->outBuffer.data());
    if (result == Firebird::IStatus::RESULT_OK) {
        d->rowReady = true;
        return true;
    }
    if (st.failed())
        d->failed(st);
    // Neither a row nor an error means the end of the data. Closing here commits the own
    // transaction, and that commit can throw from next().
    close();
    return false;
}

void Statement::close()
{
    // Remembered because closeCursor() clears the pointer. Without a cursor there is nothing to
    // commit: execute() has already finished its own transaction.
    const bool hadCursor = d->cursor != nullptr;
    d->closeCursor();
    if (hadCursor)
        d->finishOwn(true);
}

bool Statement::hasRow() const
{
    return d->rowReady;
}

int Statement::columnCount() const
{
    return int(d->out.fields.size());
}

const Column &Statement::column(int index) const
{
    if (index < 0 || index >= d->out.fields.size())
        throw Error::usage(QStringLiteral("no column %1").arg(index));
    // The reference points into the current layout, so do not keep it across another prepare().
    return d->out.fields[index].column;
}

int Statement::columnIndex(const QString &aliasOrName) const
{
    // All aliases are tried before any name. In "SELECT A AS B, B AS C" a search for "B" gives 0,
    // the alias, not 1. Among equal aliases the first wins.
    for (qsizetype i = 0; i < d->out.fields.size(); ++i) {
        if (d->out.fields[i].column.alias.compare(aliasOrName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    for (qsizetype i = 0; i < d->out.fields.size(); ++i) {
        if (d->out.fields[i].column.name.compare(aliasOrName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QVariant Statement::value(int index) const
{
    if (!d->rowReady)
        throw Error::usage(QStringLiteral("no current row"));
    if (index < 0 || index >= d->out.fields.size())
        throw Error::usage(QStringLiteral("no column %1").arg(index));
    const detail::Slot &slot = d->out.fields[index];
    if (slot.sqlType != SQL_BLOB)
        return detail::readValue(slot, d->outBuffer.data());
    if (detail::isNullIn(slot, d->outBuffer.data()))
        return QVariant();
    // The row holds just the BLOB's id, so the content is fetched anew on each call; keep the
    // result if it is needed twice. The id is copied out because the byte buffer promises no
    // alignment for it.
    ISC_QUAD id;
    std::memcpy(&id, d->outBuffer.data() + slot.offset, sizeof id);
    Firebird::IAttachment *att = d->connection.attachment();
    QByteArray data;
    Transaction &tra = d->activeTransaction();
    if (tra.isActive()) {
        data = detail::readBlob(att, tra.handle(), id);
    } else {
        // RETURNING in a transaction of our own that has committed: read in a fresh one.
        Transaction reader(d->connection);
        reader.begin(Transaction::Access::ReadOnly);
        data = detail::readBlob(att, reader.handle(), id);
        reader.commit();
    }
    if (slot.column.isTextBlob())
        return QVariant(slot.charset->decode(data));
    return QVariant(data);
}

QVariant Statement::value(const QString &aliasOrName) const
{
    // Looks the name up on every call; in a long loop, columnIndex() once and value(int) per row
    // does less work.
    const int index = columnIndex(aliasOrName);
    if (index < 0)
        throw Error::usage(QStringLiteral("no column \"%1\" in: %2").arg(aliasOrName, d->sql));
    return value(index);
}

bool Statement::isNull(int index) const
{
    if (!d->rowReady)
        throw Error::usage(QStringLiteral("no current row"));
    column(index); // range check
    // Reads only the null flag in the row, so testing a BLOB does not fetch its content.
    return detail::isNullIn(d->out.fields[index], d->outBuffer.data());
}

qint64 Statement::rowsAffected() const
{
    // The first call after a run without a cursor asks the engine, and later calls reuse that
    // answer until the next execute().
    if (!d->rowsAffected) {
        Status st;
        const ISC_UINT64 count = d->handle->getAffectedRecords(st.get());
        st.check();
        d->rowsAffected = qint64(count);
    }
    return *d->rowsAffected;
}

} // namespace fb
