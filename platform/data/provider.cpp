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

struct Provider::Private {
    // Prepared statements by text: rows of the same shape reuse them.
    QHash<QString, std::shared_ptr<fb::Statement>> statements;
    fb::Connection* statementsConnection = nullptr;
};

Provider::Provider() : d(std::make_unique<Private>()) {}
Provider::Provider(QueryDataSet* dataSet) : Provider() { m_dataSet = dataSet; }
Provider::~Provider() = default;

void Provider::setDataSet(QueryDataSet* dataSet)
{
    m_dataSet = dataSet;
    d->statements.clear();
}

static QueryDataSet& sourceOf(const Provider& p)
{
    if (!p.dataSet())
        throw Error(QStringLiteral("%1: Missing data provider or data packet").arg(p.name()));
    return *p.dataSet();
}

static void prepareSource(Provider& p, QueryDataSet& q, const QString& commandText, const Params& params)
{
    q.close();
    if (!commandText.isEmpty() && commandText != q.sql()) {
        if (!p.allowCommandText())
            throw Error(QStringLiteral("%1: Dynamic SQL not allowed").arg(p.name()));
        q.setSQL(commandText);
    }
    for (const Param& param : params)
        if (Param* own = q.params().find(param.name()))
            own->setValue(param.value());
}

DataPacket Provider::getRecords(const QString& commandText, const Params& params)
{
    QueryDataSet& q = sourceOf(*this);
    prepareSource(*this, q, commandText, params);
    q.open();
    auto content = std::make_shared<PacketData>();
    DataSetPrivate* source = q.d_func();
    content->defs = source->defs;
    content->rows = std::move(source->rows);
    source->rows.clear();
    q.close();
    return DataPacket(std::move(content));
}

FieldDefs Provider::getFieldDefs(const QString& commandText, const Params& params)
{
    QueryDataSet& q = sourceOf(*this);
    prepareSource(*this, q, commandText, params);
    q.updateFieldDefs();
    return q.fieldDefs();
}

namespace {

// The table of "... FROM TABLE ...": the first name after the first FROM.
QString tableFromSql(const QString& sql)
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString quoted(const QString& name, bool quote)
{
    if (!quote)
        return name;
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

struct Statement {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The statement of one delta row. Parameters are named by position (:N0.. new values,
// :O0.. old values), so rows of the same shape give the same text.
Statement buildStatement(const DeltaDataSet& delta, const QList<QVariant>& oldValues,
                         const QList<QVariant>& newValues, const QBitArray& assigned,
                         UpdateKind kind, const QString& table, bool quote)
{
    Statement st;
    const QList<Field*> fields = delta.fields();
    if (kind == UpdateKind::Insert) {
        QStringList names, markers;
        for (Field* f : fields) {
            const int col = f->index();
            if (!f->providerFlags().testFlag(ProviderFlag::InUpdate) || values::isNull(newValues.at(col)))
                continue;
            names << quoted(f->fieldName(), quote);
            markers << QStringLiteral(":N%1").arg(col);
            st.params.append({QStringLiteral("N%1").arg(col), newValues.at(col)});
        }
        st.sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u", "), markers.join(u", "));
        return st;
    }
    bool anyKey = false;
    for (Field* f : fields)
        anyKey = anyKey || f->providerFlags().testFlag(ProviderFlag::InKey);
    const ProviderFlag whereFlag = anyKey ? ProviderFlag::InKey : ProviderFlag::InWhere;
    QStringList where;
    for (Field* f : fields) {
        const int col = f->index();
        if (!f->providerFlags().testFlag(whereFlag))
            continue;
        if (values::isNull(oldValues.at(col))) {
            where << quoted(f->fieldName(), quote) + QStringLiteral(" IS NULL");
        } else {
            where << QStringLiteral("%1 = :O%2").arg(quoted(f->fieldName(), quote)).arg(col);
            st.params.append({QStringLiteral("O%1").arg(col), oldValues.at(col)});
        }
    }
    if (where.isEmpty())
        throw Error(QStringLiteral("Unable to find record. No key specified"));
    if (kind == UpdateKind::Delete) {
        st.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(u" AND "));
        return st;
    }
    QStringList sets;
    for (Field* f : fields) {
        const int col = f->index();
        if (!f->providerFlags().testFlag(ProviderFlag::InUpdate) || !assigned.testBit(col))
            continue;
        sets << QStringLiteral("%1 = :N%2").arg(quoted(f->fieldName(), quote)).arg(col);
        st.params.append({QStringLiteral("N%1").arg(col), newValues.at(col)});
    }
    if (sets.isEmpty())
        return {};   // nothing of this row is written
    st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(u", "), where.join(u" AND "));
    return st;
}

} // namespace

int Provider::applyUpdates(DeltaDataSet& delta, int maxErrors)
{
    QueryDataSet& source = sourceOf(*this);
    if (!source.database())
        throw Error(QStringLiteral("%1: Missing connection").arg(source.name()));
    Database& db = *source.database();
    if (d->statementsConnection != &db.connection()) {
        d->statements.clear();
        d->statementsConnection = &db.connection();
    }
    QString table = tableFromSql(source.sql());
    if (m_events.onGetTableName)
        m_events.onGetTableName(*this, source, table);

    const bool own = !db.inTransaction();
    if (own)
        db.startTransaction();
    auto& changes = delta.changes();
    int errors = 0;
    bool abort = false;
    DataSetPrivate* cursor = delta.d_func();
    try {
        for (int i = 0; i < int(changes.size()) && !abort; ++i) {
            cursor->cur = i;
            auto& change = changes[i];
            try {
                bool applied = false;
                if (m_events.beforeUpdateRecord)
                    m_events.beforeUpdateRecord(*this, source, delta, change.kind, applied);
                if (!applied) {
                    if (table.isEmpty())
                        throw Error(QStringLiteral("%1: Unable to resolve the table name").arg(m_name));
                    const Statement st = buildStatement(delta, change.oldValues, change.newValues,
                                                        change.assigned, change.kind, table,
                                                        m_quoteFieldNames);
                    if (!st.sql.isEmpty()) {
                        auto& prepared = d->statements[st.sql];
                        if (!prepared) {
                            prepared = std::make_shared<fb::Statement>(db.connection());
                            prepared->prepare(st.sql);
                        }
                        prepared->setTransaction(db.transaction());
                        for (const auto& [name, value] : st.params)
                            prepared->setParam(name, value);
                        prepared->execute();
                        const qint64 affected = prepared->rowsAffected();
                        if (change.kind != UpdateKind::Insert && affected == 0)
                            throw ConflictError(QStringLiteral("Record not found or changed by another user"));
                        if (affected > 1)
                            throw Error(QStringLiteral("Update affected more than one record."));
                    }
                }
                change.applied = true;
                if (m_events.afterUpdateRecord)
                    m_events.afterUpdateRecord(*this, source, delta, change.kind);
            } catch (const std::exception& e) {
                change.applied = false;
                const bool silent = dynamic_cast<const Abort*>(&e) != nullptr;
                change.error = silent ? QString() : messageOf(e);
                ++errors;
                UpdateErrorResponse response = UpdateErrorResponse::Skip;
                if (!silent && m_events.onUpdateError)
                    m_events.onUpdateError(*this, delta, e, change.kind, response);
                if (response == UpdateErrorResponse::Ignore) {
                    change.applied = true;
                    change.error.clear();
                    --errors;
                } else if (response == UpdateErrorResponse::Abort) {
                    abort = true;
                }
                if (maxErrors >= 0 && errors > maxErrors)
                    abort = true;
            }
        }
        if (own) {
            if (abort || (maxErrors >= 0 && errors > maxErrors))
                db.rollback();
            else
                db.commit();
        }
    } catch (...) {
        if (own)
            db.rollback();
        for (auto& change : changes)
            change.applied = false;
        throw;
    }
    // Rows of a transaction this provider rolled back were not written after all.
    if (own && (abort || (maxErrors >= 0 && errors > maxErrors)))
        for (auto& change : changes)
            change.applied = false;
    return errors;
}

void ProviderRegistry::add(Provider* provider)
{
    if (!m_providers.contains(provider))
        m_providers.append(provider);
}

void ProviderRegistry::remove(Provider* provider) { m_providers.removeAll(provider); }

Provider* ProviderRegistry::find(const QString& name) const
{
    for (Provider* p : m_providers)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

} // namespace data
