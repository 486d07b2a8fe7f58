/*
 * Reads rows out of a query dataset as a packet and writes a delta's changed rows back to one
 * table. Both reading calls go through prepareSource(), which closes the source and sets its text
 * and parameters before it is used. applyUpdates() reduces a row to a key with shapeKey(), looks
 * up or builds the statement text for that key, then fills it from the row's old and new values
 * with bindValue(). The texts are cached in Private across applies, while the prepared statements
 * are dropped at the end of the apply. A row's failure is caught and counted per row; an error
 * that escapes that handling ends the whole apply.
 */
#include "platform/data/provider.h"
#include "platform/data/database.h"
#include "platform/data/dataset_p.h"
#include "platform/data/deltadataset.h"
#include "platform/data/packet_p.h"
#include "platform/data/querydataset.h"
#include "platform/data/values.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/statement.h"
#include <QHash>
#include <QRegularExpression>

namespace data {

static QueryDataSet &sourceOf(const Provider &p)
{
    if (!p.dataSet())
        throw Error(ErrorCode::MissingProvider,
                    QStringLiteral("%1: Missing data provider or data packet").arg(p.name()));
    return *p.dataSet();
}

// The order matters: setSQL() accepts a closed dataset only, and it rebuilds the parameter list,
// so the values are copied afterwards. A text equal to the current one is no change and passes
// even when command texts are not allowed. Parameters the query does not have are skipped.
static void prepareSource(Provider &p, QueryDataSet &q, const QString &commandText, const Params &params)
{
    q.close();
    if (!commandText.isEmpty() && commandText != q.sql()) {
        if (!p.allowCommandText())
            throw Error(ErrorCode::DynamicSqlRefused, QStringLiteral("%1: Dynamic SQL not allowed").arg(p.name()));
        q.setSQL(commandText);
    }
    for (const Param &param : params)
        if (Param *own = q.params().find(param.name()))
            own->setValue(param.value());
}

DataPacket Provider::getRecords(const QString &commandText, const Params &params)
{
    QueryDataSet &q = sourceOf(*this);
    prepareSource(*this, q, commandText, params);
    q.open();
    auto content = std::make_shared<PacketData>();
    DataSetPrivate *source = q.d_func();
    content->defs = source->defs;
    // The rows are moved into the packet, so a large result is not held twice; the definitions are
    // copied and stay with the source. A moved-from container has unspecified contents, hence the
    // clear() before the dataset is closed.
    content->rows = std::move(source->rows);
    source->rows.clear();
    q.close();
    return DataPacket(std::move(content));
}

FieldDefs Provider::getFieldDefs(const QString &commandText, const Params &params)
{
    QueryDataSet &q = sourceOf(*this);
    prepareSource(*this, q, commandText, params);
    q.updateFieldDefs();
    return q.fieldDefs();
}

namespace {

// The table of "... FROM TABLE ...": the first name after the first FROM.
QString tableFromSql(const QString &sql)
{
    // A quoted name is captured with its quotes and goes into the statements as it stands: FROM
    // "Order Items" gives "Order Items", quotes included. With no match the result is empty, and a
    // row then fails unless onGetTableName names a table or a handler writes the row itself.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString quoted(const QString &name, bool quote)
{
    if (!quote)
        return name;
    // A quote inside the name is doubled, as SQL requires: A"B becomes "A""B".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The statement of one shape of delta row: its text and, per parameter, the column and
// whether it takes the old or the new value.
struct Shape {
    struct Param {
        QString name;
        int column;
        bool old;
    };
    QString sql; // empty: nothing of the row is written
    QList<Param> params;
    // Shared rather than unique because QHash copies the Shape it is given.
    std::shared_ptr<fb::Statement> statement;
};

// What decides a row's statement: its kind, and per field the update flags, whether a new
// value goes in and whether the old value is null. Rows of the same shape share a statement.
QByteArray shapeKey(const QList<Field *> &fields, const DeltaDataSet::Change &c)
{
    QByteArray key;
    key.reserve(fields.size() + 1);
    key.append(char(c.kind));
    for (Field *f : fields) {
        const int col = f->index();
        // An insert leaves null values out, while an update that assigns null still counts as
        // writing, so a column can be set back to null.
        const bool writes =
            c.kind == UpdateKind::Insert ? !values::isNull(c.newValues.at(col)) : c.assigned.testBit(col);
        // One byte per field: the provider flags in the low four bits, 0x10 for a written value,
        // 0x20 for a null old value. Assigning a field whose old value was null adds 0x30. A
        // provider flag of 0x10 or above would collide with these bits and mix up shapes.
        key.append(
            char(int(f->providerFlags()) | (writes ? 0x10 : 0) | (values::isNull(c.oldValues.at(col)) ? 0x20 : 0)));
    }
    return key;
}

// The text is reused for later rows with the same key, so whatever is decided here from a row's
// values must also go into shapeKey(). Parameters are named by column index, N for new and O for
// old, so one column can appear on both sides: UPDATE T SET "QTY" = :N2 WHERE "QTY" = :O2.
Shape buildShape(const QList<Field *> &fields, const DeltaDataSet::Change &c, const QString &table, bool quote)
{
    Shape st;
    if (c.kind == UpdateKind::Insert) {
        QStringList names, markers;
        for (Field *f : fields) {
            const int col = f->index();
            if (!f->providerFlags().testFlag(ProviderFlag::InUpdate) || values::isNull(c.newValues.at(col)))
                continue;
            names << quoted(f->fieldName(), quote);
            markers << QStringLiteral(":N%1").arg(col);
            st.params.append({QStringLiteral("N%1").arg(col), col, false});
        }
        // An empty column list is not valid SQL, so a row with nothing to write takes the DEFAULT
        // VALUES form.
        st.sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u", "), markers.join(u", "));
        return st;
    }
    // A single key field switches the whole condition to key fields; InWhere flags then play no
    // part.
    bool anyKey = false;
    for (Field *f : fields)
        anyKey = anyKey || f->providerFlags().testFlag(ProviderFlag::InKey);
    const ProviderFlag whereFlag = anyKey ? ProviderFlag::InKey : ProviderFlag::InWhere;
    QStringList where;
    QList<Shape::Param> whereParams;
    for (Field *f : fields) {
        const int col = f->index();
        // Blobs are never compared: a text or binary blob cannot identify a row.
        if (!f->providerFlags().testFlag(whereFlag) || f->dataType() == FieldType::Memo ||
            f->dataType() == FieldType::Blob)
            continue;
        // In SQL a comparison with NULL is not true, so "= :O2" bound to null would find no row.
        // IS NULL takes no parameter, which is why the null state of old values is part of the
        // key.
        if (values::isNull(c.oldValues.at(col))) {
            where << quoted(f->fieldName(), quote) + QStringLiteral(" IS NULL");
        } else {
            where << QStringLiteral("%1 = :O%2").arg(quoted(f->fieldName(), quote)).arg(col);
            whereParams.append({QStringLiteral("O%1").arg(col), col, true});
        }
    }
    // Without a condition the UPDATE or DELETE would reach the whole table, so the row is refused
    // here.
    if (where.isEmpty())
        throw Error(ErrorCode::NoKeyFields, QStringLiteral("Unable to find record. No key specified"));
    if (c.kind == UpdateKind::Delete) {
        st.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(u" AND "));
        st.params = whereParams;
        return st;
    }
    QStringList sets;
    for (Field *f : fields) {
        const int col = f->index();
        if (!f->providerFlags().testFlag(ProviderFlag::InUpdate) || !c.assigned.testBit(col))
            continue;
        sets << QStringLiteral("%1 = :N%2").arg(quoted(f->fieldName(), quote)).arg(col);
        st.params.append({QStringLiteral("N%1").arg(col), col, false});
    }
    // The empty text is cached like the others. applyUpdates() then runs nothing for such a row
    // but still marks it applied and fires afterUpdateRecord.
    if (sets.isEmpty())
        return {};
    st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(u", "), where.join(u" AND "));
    st.params += whereParams;
    return st;
}

// A value the statement cannot take is refused naming the field (its label), not the
// provider's parameter: the error translation tells the user which field it was.
void bindValue(fb::Statement &statement, const QString &param, const QVariant &value, const Field &field)
{
    try {
        statement.setParam(param, value);
    } catch (const fb::Error &e) {
        if (e.kind() != fb::Error::Kind::Bind)
            throw;
        // Kind and codes are kept, so code that sorts errors by them sees the same error; the
        // message gains one line.
        throw fb::Error(e.kind(), e.gdsCodes(), e.sqlCode(), e.sqlState(),
                        e.message() + QStringLiteral("\nfield \"%1\"").arg(field.displayLabel()));
    }
}

} // namespace

struct Provider::Private {
    // Statement texts by row shape (table, quoting, shapeKey), for the connection of the last
    // apply. The prepared statements live for one apply only: a statement kept across
    // transactions runs markedly slower in the engine than one prepared afresh.
    QHash<QByteArray, Shape> shapes;
    // Compared by address in applyUpdates(), which drops the cached shapes when it changes. It
    // must be set before run() is called.
    fb::Connection *connection = nullptr;
    // Savepoint around each row when the apply goes on after a failure, so that a failed
    // row leaves nothing behind (a statement that ran before its after-update handler failed).
    std::unique_ptr<fb::Statement> savepoint, release, undo;

    void releaseStatements()
    {
        for (Shape &shape : shapes)
            shape.statement.reset();
        savepoint.reset();
        release.reset();
        undo.reset();
    }

    // Prepares the statement on first use and reuses it for the remaining rows of the apply.
    void run(std::unique_ptr<fb::Statement> &st, const char *sql, fb::Transaction *t)
    {
        if (!st) {
            st = std::make_unique<fb::Statement>(*connection);
            st->prepare(QString::fromLatin1(sql));
        }
        st->setTransaction(t);
        st->execute();
    }
};

Provider::Provider() : d(std::make_unique<Private>())
{
}
Provider::Provider(QueryDataSet *dataSet) : Provider()
{
    m_dataSet = dataSet;
}
// Defined here because unique_ptr needs the complete Private type to destroy it.
Provider::~Provider() = default;

void Provider::setDataSet(QueryDataSet *dataSet)
{
    m_dataSet = dataSet;
    d->shapes.clear();
}

int Provider::applyUpdates(DeltaDataSet &delta, int maxErrors)
{
    QueryDataSet &source = sourceOf(*this);
    if (!source.database())
        throw datasetError(source, ErrorCode::MissingConnection, QStringLiteral("Missing connection"));
    Database &db = *source.database();
    // The attachment for the whole apply (its statements and its own transaction).
    const Database::Use use(db);
    if (d->connection != &use.connection()) {
        d->shapes.clear();
        d->connection = &use.connection();
    }
    // Declared after the attachment's holder, so it is destroyed first: the statements are freed
    // while the attachment is still held, on a throw as well.
    struct Release {
        Private *d;
        ~Release() { d->releaseStatements(); }
    } releaseAtEnd{d.get()};
    QString table = tableFromSql(source.sql());
    if (m_events.onGetTableName)
        m_events.onGetTableName(*this, source, table);

    // Remembered before a transaction is started, since afterwards the two cases could not be told
    // apart.
    const bool own = !db.inTransaction();
    if (own)
        db.startTransaction();
    auto &changes = delta.changes();
    const QList<Field *> fields = delta.fields();
    // The NUL marks where the table name ends, so its bytes cannot run into the quoting byte and
    // the row's shape.
    const QByteArray keyPrefix = table.toUtf8() + '\0' + char(m_quoteFieldNames);
    int errors = 0;
    bool abort = false;
    DataSetPrivate *cursor = delta.d_func();
    try {
        for (int i = 0; i < int(changes.size()) && !abort; ++i) {
            // Puts the delta on the row being applied, so that handlers read and write its fields.
            cursor->cur = i;
            auto &change = changes[i];
            const bool guarded = maxErrors != 0;
            try {
                if (guarded)
                    d->run(d->savepoint, "SAVEPOINT DATA_ROW", db.transaction());
                bool applied = false;
                m_events.beforeUpdateRecord.fire(*this, source, delta, change.kind, applied);
                if (!applied) {
                    if (table.isEmpty())
                        throw Error(ErrorCode::UnknownTableName,
                                    QStringLiteral("%1: Unable to resolve the table name").arg(name()));
                    // Computed after beforeUpdateRecord, because handlers may have changed update
                    // flags and new values that decide the statement.
                    const QByteArray key = keyPrefix + shapeKey(fields, change);
                    auto found = d->shapes.find(key);
                    if (found == d->shapes.end())
                        found = d->shapes.insert(key, buildShape(fields, change, table, m_quoteFieldNames));
                    Shape &shape = found.value();
                    if (!shape.sql.isEmpty()) {
                        if (!shape.statement) {
                            auto prepared = std::make_shared<fb::Statement>(use.connection());
                            prepared->prepare(shape.sql);
                            shape.statement = std::move(prepared);
                        }
                        fb::Statement *prepared = shape.statement.get();
                        prepared->setTransaction(db.transaction());
                        // A parameter's column serves both as index into the row's values and as
                        // position in the field list, so fields must stand in index() order.
                        for (const Shape::Param &p : shape.params)
                            bindValue(*prepared, p.name,
                                      p.old ? change.oldValues.at(p.column) : change.newValues.at(p.column),
                                      *fields.at(p.column));
                        prepared->execute();
                        const qint64 affected = prepared->rowsAffected();
                        // The count is known only after the statement ran. Two rows hit by one
                        // update are thus already changed when the error is thrown, and undoing
                        // the row's savepoint puts them back.
                        if (change.kind != UpdateKind::Insert && affected == 0)
                            throw ConflictError(QStringLiteral("Record not found or changed by another user"));
                        if (affected > 1)
                            throw Error(ErrorCode::SeveralRowsAffected,
                                        QStringLiteral("Update affected more than one record."));
                    }
                }
                // Set before the after-update handlers run; the catch below takes it back when one
                // of them throws.
                change.applied = true;
                m_events.afterUpdateRecord.fire(*this, source, delta, change.kind);
                if (guarded)
                    d->run(d->release, "RELEASE SAVEPOINT DATA_ROW ONLY", db.transaction());
            } catch (const std::exception &e) {
                // A failure of this statement leaves the row's handler and ends the apply in the
                // outer catch.
                if (guarded)
                    d->run(d->undo, "ROLLBACK TO SAVEPOINT DATA_ROW", db.transaction());
                change.applied = false;
                // An Abort is still counted as an error, but it leaves no message and does not
                // reach onUpdateError.
                const bool silent = dynamic_cast<const Abort *>(&e) != nullptr;
                change.error = silent ? QString() : messageOf(e);
                ++errors;
                UpdateErrorResponse response = UpdateErrorResponse::Skip;
                if (!silent && m_events.onUpdateError)
                    m_events.onUpdateError(*this, delta, e, change.kind, response);
                // Ignore takes the row off the error count and marks it applied, although nothing
                // it wrote under a savepoint remains.
                if (response == UpdateErrorResponse::Ignore) {
                    change.applied = true;
                    change.error.clear();
                    --errors;
                } else if (response == UpdateErrorResponse::Abort) {
                    abort = true;
                }
                // With maxErrors 2 the third failure (3 > 2) stops the loop; with 0 the first one
                // does.
                if (maxErrors >= 0 && errors > maxErrors)
                    abort = true;
            }
        }
        if (own) {
            // An Abort response rolls back even when the count is within the limit, for example 1
            // error with maxErrors 5.
            if (abort || (maxErrors >= 0 && errors > maxErrors))
                db.rollback();
            else
                db.commit();
        }
    } catch (...) {
        // Reached by errors outside the per-row handling, such as a failed commit or a throw from
        // onUpdateError. The applied marks are cleared in the caller's transaction too, but that
        // transaction is left for the caller to end.
        if (own)
            db.rollback();
        for (auto &change : changes)
            change.applied = false;
        throw;
    }
    // Rows of a transaction this provider rolled back were not written after all.
    if (own && (abort || (maxErrors >= 0 && errors > maxErrors)))
        for (auto &change : changes)
            change.applied = false;
    return errors;
}

} // namespace data
