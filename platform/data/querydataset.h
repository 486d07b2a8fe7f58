#pragma once
// data::QueryDataSet: the rows of one SQL statement on a Database, read-only.
//
// setSQL() takes the text with ":NAME" parameters, set by name in params() before open().
// open() runs the statement (in the database's active transaction, or its own) and reads
// every row into memory, then the cursor works as on any dataset. execSQL() runs a
// statement without rows and returns the rows it affected.
#include "platform/data/dataset.h"
#include "platform/data/params.h"

namespace data {

class Database;

class QueryDataSet : public DataSet {
public:
    QueryDataSet();
    explicit QueryDataSet(Database *database);
    ~QueryDataSet() override;

    Database *database() const { return m_database; }
    void setDatabase(Database *database) { m_database = database; }
    const QString &sql() const { return m_sql; }
    void setSQL(const QString &sql); // closed dataset only
    Params &params() { return m_params; }
    const Params &params() const { return m_params; }
    Param &paramByName(const QString &name) { return m_params.paramByName(name); }

    qint64 execSQL();
    void updateFieldDefs() override; // prepares and describes the columns
    bool canModify() const override { return false; }

protected:
    void doOpen() override;

private:
    Database *m_database = nullptr;
    QString m_sql;
    Params m_params;
};

} // namespace data
