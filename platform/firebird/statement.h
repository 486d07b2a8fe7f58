#pragma once
// fb::Statement: a prepared SQL statement with named parameters and a result cursor.
//
// Parameters are written :NAME (letters, digits, '_' and '$'; case-insensitive; a name may
// repeat and every occurrence takes the same value). A colon inside a string literal, a
// comment, a quoted identifier or "::" is not a parameter.
//
// setParam converts the value to the parameter's type at once and throws fb::Error when it
// cannot do so exactly (out of range, non-numeric text, impossible date, character the
// charset cannot hold, text too long); nothing reaches the database then. execute() throws
// when a parameter was never set: NULL is only ever an invalid QVariant, never a default.
//
// Values accepted by setParam, per parameter type:
//   integers      int/uint/qint64/quint64/bool, fb::Numeric or double with no fractional part,
//                 text of a plain integer ("12", " -3 "); ranges of SMALLINT/INTEGER/BIGINT.
//   NUMERIC(p,s)  integers, fb::Numeric, double, text "123.45" ('.' only: "1,50" is an error);
//                 extra decimals are rounded half away from zero, as Firebird does (a double
//                 by its shortest decimal text, so 1.005 gives 1.01).
//   FLOAT/DOUBLE  numbers, fb::Numeric, text with '.'.
//   CHAR/VARCHAR  QString (and numbers, written in C locale); QByteArray only for OCTETS.
//   DATE          QDate, QDateTime (its date), text "yyyy-MM-dd".
//   TIME          QTime, text "hh:mm[:ss[.zzz]]".
//   TIMESTAMP     QDateTime (its wall-clock fields), QDate (midnight), text "yyyy-MM-dd[ T]hh:mm[:ss[.zzz]]".
//   BOOLEAN       bool.
//   BLOB          text BLOB: QString; binary BLOB: QByteArray; any size.
//
// Values read by value(), per column type (NULL is an invalid QVariant):
//   SMALLINT, INTEGER -> int; BIGINT -> qint64; NUMERIC/DECIMAL -> fb::Numeric;
//   FLOAT, DOUBLE PRECISION -> double; CHAR, VARCHAR -> QString (CHAR keeps its padding;
//   OCTETS -> QByteArray); DATE -> QDate; TIME -> QTime (milliseconds);
//   TIMESTAMP -> QDateTime in Qt::UTC holding the stored wall-clock fields unchanged (the column has
//   no zone; UTC avoids daylight-saving gaps shifting a value); BOOLEAN -> bool;
//   text BLOB -> QString; binary BLOB -> QByteArray.
//
// Transactions: with setTransaction(t) the statement runs in t. Without one, execute() runs
// in a transaction of its own that commits when the statement is done: at once for
// statements without a cursor, after the last row (or close()) for a SELECT; an error rolls
// it back. A SELECT's rows are read with next(); RETURNING and EXECUTE PROCEDURE give one
// row that value() reads right after execute() (next() then returns it once, for uniform
// loops).
#include "platform/firebird/column.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/error.h"
#include "platform/firebird/transaction.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace fb {

enum class StatementKind { Select, SelectForUpdate, Insert, Update, Delete, ExecProcedure, Ddl, Other };

class Statement {
public:
    explicit Statement(Connection &connection, Transaction *transaction = nullptr);
    Statement(Connection &connection, const QString &sql, Transaction *transaction = nullptr);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void setTransaction(Transaction *transaction);
    Transaction *transaction() const;

    void prepare(const QString &sql);
    bool isPrepared() const;
    const QString &sql() const;
    StatementKind kind() const;

    // Parameters, by name (case-insensitive) in order of first appearance.
    QStringList paramNames() const;
    bool hasParam(const QString &name) const;
    void setParam(const QString &name, const QVariant &value);
    void clearParams();

    void execute();
    bool next();
    void close();        // closes the cursor (and commits its own transaction)
    bool hasRow() const; // a current row is readable

    int columnCount() const;
    const Column &column(int index) const;
    int columnIndex(const QString &aliasOrName) const; // -1 when absent
    QVariant value(int index) const;
    QVariant value(const QString &aliasOrName) const; // throws when absent
    bool isNull(int index) const;

    // Rows inserted, updated or deleted by the last execute() (0 for a SELECT).
    qint64 rowsAffected() const;

private:
    // Prepares the statement's text in the engine.
    void compile();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace fb
