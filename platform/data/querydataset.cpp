/*
 * Runs one SQL statement and turns its result into field definitions and rows held in memory.
 * doOpen(), updateFieldDefs() and execSQL() share one path: require a database, hold its
 * attachment through Database::Use, and prepare a local statement, which the two that execute also
 * bind. No statement outlives the call, so the rows do not depend on an open cursor.
 */
#include "platform/data/querydataset.h"
#include "platform/data/database.h"
#include "platform/data/dataset_p.h"
#include "platform/firebird/charset.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/statement.h"

namespace data {

namespace {

QString charsetName(int id)
{
    const fb::Charset *set = fb::Charset::byId(id);
    return set ? set->name() : QString();
}

FieldDef defOf(const fb::Column &c)
{
    FieldDef def;
    def.name = c.alias.isEmpty() ? c.name : c.alias;
    // A NOT NULL column of a table must be given; an expression (a CASE of literals the
    // server calls NOT NULL) is computed by the server and never typed.
    def.required = !c.nullable && !c.relation.isEmpty();
    // Tested before the switch because scaled numbers are stored in integer types and would
    // otherwise be typed as plain integers.
    if (c.isNumeric()) {
        def.type = FieldType::Numeric;
        def.scale = c.decimals;
        // Precision follows the storage type, not the declaration: the number of decimal digits
        // that fit in full. SMALLINT ends at 32767, so 4; INTEGER at 2147483647, so 9. A
        // NUMERIC(5,2) held in an INTEGER therefore reports 9.
        def.precision = c.type == fb::SqlType::SmallInt ? 4 : c.type == fb::SqlType::Integer ? 9 : 18;
        return def;
    }
    switch (c.type) {
    case fb::SqlType::SmallInt: def.type = FieldType::SmallInt; break;
    case fb::SqlType::Integer: def.type = FieldType::Integer; break;
    case fb::SqlType::BigInt: def.type = FieldType::BigInt; break;
    case fb::SqlType::Float:
    case fb::SqlType::Double: def.type = FieldType::Float; break;
    case fb::SqlType::Char:
    case fb::SqlType::VarChar:
        if (c.charsetId == 1) { // OCTETS: bytes, read as QByteArray
            def.type = FieldType::Blob;
        } else {
            def.type = c.type == fb::SqlType::Char ? FieldType::FixedChar : FieldType::String;
            def.size = c.length;
            def.charset = charsetName(c.charsetId);
        }
        break;
    case fb::SqlType::Date: def.type = FieldType::Date; break;
    case fb::SqlType::Time: def.type = FieldType::Time; break;
    case fb::SqlType::Timestamp: def.type = FieldType::DateTime; break;
    case fb::SqlType::Blob:
        def.type = c.isTextBlob() ? FieldType::Memo : FieldType::Blob;
        if (c.isTextBlob())
            def.charset = charsetName(c.charsetId);
        break;
    case fb::SqlType::Boolean: def.type = FieldType::Boolean; break;
    case fb::SqlType::Array: def.type = FieldType::Blob; break;
    case fb::SqlType::Null: def.type = FieldType::String; break;
    }
    return def;
}

} // namespace

QueryDataSet::QueryDataSet() = default;
QueryDataSet::QueryDataSet(Database *database) : m_database(database)
{
}
QueryDataSet::~QueryDataSet() = default;

void QueryDataSet::setSQL(const QString &sql)
{
    // Checked before the text changes, so open rows keep the text they came from.
    checkInactive();
    m_sql = sql;
    m_params.parse(sql);
}

static Database &databaseOf(const DataSet &ds, Database *db)
{
    if (!db)
        throw datasetError(ds, ErrorCode::MissingConnection, QStringLiteral("Missing connection"));
    return *db;
}

// Walks the names the statement asks for, so extra entries in params do no harm. A missing or
// unbound parameter throws before anything is executed, while one explicitly bound to null passes.
static void bindParams(fb::Statement &st, const Params &params)
{
    for (const QString &name : st.paramNames()) {
        const Param *param = params.find(name);
        if (!param || !param->isBound())
            throw Error(ErrorCode::ParameterWithoutValue, QStringLiteral("No value for parameter '%1'").arg(name));
        st.setParam(name, param->value());
    }
}

void QueryDataSet::doOpen()
{
    Database &db = databaseOf(*this, m_database);
    const Database::Use use(db);
    fb::Statement st(use.connection(), db.transaction());
    st.prepare(m_sql);
    bindParams(st, m_params);
    st.execute();
    DataSetPrivate *p = d_func();
    // Old definitions and rows are replaced only once the statement has executed, so a failing
    // prepare, bind or execute leaves them as they were.
    p->defs.clear();
    const int columns = st.columnCount();
    for (int i = 0; i < columns; ++i)
        p->defs.add(defOf(st.column(i)));
    p->rowCalcColumns.clear();
    p->rows.clear();
    double order = 0;
    while (st.next()) {
        Row row;
        row.values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.values.append(st.value(i));
        // Numbers the rows 0, 1, 2 in the order the server delivers them.
        row.order = order++;
        p->rows.push_back(std::move(row));
    }
    st.close();
}

void QueryDataSet::updateFieldDefs()
{
    Database &db = databaseOf(*this, m_database);
    const Database::Use use(db);
    fb::Statement st(use.connection(), db.transaction());
    // Preparing is enough to describe the columns, so parameters need no values here.
    st.prepare(m_sql);
    FieldDefs defs;
    for (int i = 0; i < st.columnCount(); ++i)
        defs.add(defOf(st.column(i)));
    // Assigned in one go at the end: an error while describing leaves the previous definitions in
    // place.
    fieldDefs() = defs;
}

qint64 QueryDataSet::execSQL()
{
    Database &db = databaseOf(*this, m_database);
    const Database::Use use(db);
    fb::Statement st(use.connection(), db.transaction());
    st.prepare(m_sql);
    bindParams(st, m_params);
    st.execute();
    // Read while the statement is still open, before close() ends it.
    const qint64 affected = st.rowsAffected();
    st.close();
    return affected;
}

} // namespace data
