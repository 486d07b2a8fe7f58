#pragma once
// fb::Error: the one exception type of the Firebird layer.
//
// Every failure (server, client library, a value that cannot be bound, a misuse of the
// API) arrives as an fb::Error. Errors from Firebird keep the GDS codes of the status
// vector, the SQLCODE, the SQLSTATE and the message lines exactly as the client library
// formats them, joined with '\n', so the error translation can match the server's
// English texts. Binding errors are built from the same GDS codes the server would use
// (conversion error, numeric out of range, string truncation, transliteration) so they
// read and classify like the server's own, plus a last line naming the parameter.
#include <QList>
#include <QString>
#include <stdexcept>

namespace fb {

class Error : public std::runtime_error {
public:
    // Where the error was found; Database covers errors raised by Firebird itself.
    enum class Kind { Database, Bind, Usage };

    Error(Kind kind, QList<long> gdsCodes, int sqlCode, QString sqlState, QString message);
    // A misuse of the API (no transaction, parameter not set, unknown column...).
    static Error usage(const QString &message);

    Kind kind() const { return kind_; }
    const QList<long> &gdsCodes() const { return gdsCodes_; }
    long gdsCode() const { return gdsCodes_.isEmpty() ? 0 : gdsCodes_.first(); }
    bool hasGdsCode(long code) const { return gdsCodes_.contains(code); }
    int sqlCode() const { return sqlCode_; }
    const QString &sqlState() const { return sqlState_; }
    // The message lines joined with '\n' (never '\r').
    const QString &message() const { return message_; }

    // Another transaction changed or deleted the row: it committed while we waited, or it
    // still held the row when the lock timeout ran out (Firebird 3 reports both alike).
    bool isUpdateConflict() const;
    // A wait for any other lock ran out ("lock time-out on wait transaction").
    bool isLockTimeout() const;
    bool isDeadlock() const;
    // The connection to the server or the database was lost; the connection is unusable.
    bool isConnectionLost() const;
    bool isUniqueViolation() const;
    bool isForeignKeyViolation() const;
    bool isNotNullViolation() const;
    bool isCheckViolation() const;
    // A value could not be converted (bad text, impossible date, not representable).
    bool isConversionError() const;
    // Numeric overflow or string truncation.
    bool isOutOfRange() const;
    // The refusals of a value the statement cannot take, one by one: a character the
    // column's (or the connection's) character set lacks; a text longer than the column; a
    // number beyond the column's range; more than the engine takes in one statement
    // ("Implementation limit exceeded", as a list of over 1500 values to compare against).
    bool isTransliterationFailure() const;
    bool isStringTruncation() const;
    bool isNumericOutOfRange() const;
    bool isImplementationLimit() const;
    bool isLoginRejected() const;
    // Attaching found no database file at the location ("I/O error ... open").
    bool isMissingDatabase() const;

private:
    Kind kind_;
    QList<long> gdsCodes_;
    int sqlCode_;
    QString sqlState_;
    QString message_;
};

} // namespace fb
