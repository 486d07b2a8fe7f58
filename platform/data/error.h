#pragma once
// Exceptions of the dataset layer.
//
// data::Error carries a code saying what went wrong, what it is about (dataset, field, value,
// allowed range) and a text. Callers that explain errors in other words (the error translation)
// go by the code and the subject, never by the text. The texts are the layer's own, in English
// ("cdsX: Field 'NOME' not found", "Field 'NOME' must have a value", "Cannot perform this
// operation on a closed dataset", ...), except a field's constraint failure, whose text is the
// field's ConstraintErrorMessage, and dates and times that cannot be read, whose text is the
// Portuguese reason the text module gives (the same the data controls show). An Error made from
// a text alone has the code Other: a handler's own refusal, whose text says it all.
// data::Abort ends an operation silently: a handler throws it to abandon an open, a post,
// a delete... and the caller's event loop drops it without a message.
// Database errors pass through unchanged as fb::Error.
#include <QString>
#include <exception>
#include <stdexcept>

namespace data {

enum class ErrorCode {
    Other, // a handler's own refusal
    // fields of a dataset
    FieldNotFound, // subject: dataSet, field (name)
    DuplicateFieldName,
    FieldIndexOutOfRange,
    InvalidFieldSize,
    FieldWithoutDataSet,
    ReadOnlyField,
    UnusableField, // a kind of field an index, a filter or a search cannot use
    // dataset state
    ClosedDataSet,
    OpenDataSet,
    EmptyDataSet,
    NotEditing, // not in edit or insert state
    ReadOnlyDataSet,
    RowsBeingRead, // changed while a reader walks its rows
    RowOutOfRange,
    // rules checked on post
    FieldRequired,    // subject: field (display label)
    ConstraintFailed, // subject: field (display label)
    // cursor, order, search, filter
    RecordNotFound,
    IndexNotFound,
    KeyCountMismatch, // a search with not one value per key field
    BadExpression,
    // values that a field cannot hold; subject: value, field (display label) where the text names it
    InvalidInteger,
    InvalidFloat,
    InvalidDate, // dates, and dates with a time
    InvalidTime,
    InvalidBoolean,
    ValueOutOfRange, // subject: value, field, low and high when the field has a range
    ValueTooLong,
    // providers, queries, connections
    MissingProvider,
    MissingConnection,
    DynamicSqlRefused,
    NoKeyFields,
    UnknownTableName,
    Conflict, // the row to update or delete was not found by its key
    SeveralRowsAffected,
    TransactionActive,
    ParameterNotFound,
    ParameterWithoutValue,
    BadJson,
    BadDataPacket, // an XML data packet refused (XmlPacketError says what and where)
};

// What an error is about; the parts that do not apply stay empty.
struct ErrorSubject {
    QString dataSet; // the dataset's component name
    QString field;
    QString value; // the refused value as text
    QString low;   // the allowed range of a refused value
    QString high;
};

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message);
    Error(ErrorCode code, const QString &message, ErrorSubject subject = {});
    ErrorCode code() const { return m_code; }
    const ErrorSubject &subject() const { return m_subject; }
    const QString &message() const { return m_message; }
    // A value the field cannot hold: not readable as its type, out of its range, too long.
    bool isConversionError() const;

private:
    ErrorCode m_code;
    ErrorSubject m_subject;
    QString m_message;
};

// The row a provider tried to update or delete was not found by its key (changed or
// deleted by someone else, or the key itself was changed meanwhile).
class ConflictError : public Error {
public:
    explicit ConflictError(const QString &message) : Error(ErrorCode::Conflict, message) {}
};

class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// The message of any exception of the layers below: data::Error and fb::Error by their
// message(), anything else by what() read as UTF-8.
QString messageOf(const std::exception &e);

} // namespace data
