#pragma once
// Exceptions of the dataset layer.
//
// data::Error carries the layer's English texts, the ones the error translation matches
// ("cdsX: Field 'NOME' not found", "Field 'NOME' must have a value", "Cannot perform this
// operation on a closed dataset", "Dataset not in edit or insert mode", ...). A field's
// constraint failure carries the field's ConstraintErrorMessage as its whole text.
// data::Abort ends an operation silently: a handler throws it to abandon an open, a post,
// a delete... and the caller's event loop drops it without a message.
// Database errors pass through unchanged as fb::Error.
#include <QString>
#include <exception>
#include <stdexcept>

namespace data {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The row a provider tried to update or delete was not found by its key (changed or
// deleted by someone else, or the key itself was changed meanwhile).
class ConflictError : public Error {
public:
    using Error::Error;
};

class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// The message of any exception of the layers below: data::Error and fb::Error by their
// message(), anything else by what() read as UTF-8.
QString messageOf(const std::exception& e);

} // namespace data
