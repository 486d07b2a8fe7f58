#pragma once
// Errors of the report engine. Every failure a caller must handle is one of these; the message is
// Portuguese and names the template, pipeline, field or component at fault, so a screen can show it
// to the user as it is.
#include <QString>
#include <stdexcept>

namespace report {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The template stream is not a layout of this engine (another engine's format, garbage, truncated).
class TemplateError : public Error {
    using Error::Error;
};

// A pipeline or field that the template names is not in the registry the print was given.
class BindingError : public Error {
    using Error::Error;
};

// A value that a component cannot use (text summed by a calc, for instance).
class DataError : public Error {
    using Error::Error;
};

// The main pipeline is empty and the template asks for nothing to be printed then.
class NoDataError : public Error {
    using Error::Error;
};

// The PDF could not be written; no file is left behind.
class OutputError : public Error {
    using Error::Error;
};

} // namespace report
