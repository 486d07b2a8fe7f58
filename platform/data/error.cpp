/*
 * Builds the layer's exceptions and gets a readable text from them; the message is kept as a
 * QString beside the UTF-8 copy that what() returns.
 */
#include "platform/data/error.h"
#include "platform/firebird/error.h"

namespace data {

Error::Error(const QString &message) : Error(ErrorCode::Other, message)
{
}

Error::Error(ErrorCode code, const QString &message, ErrorSubject subject)
    : std::runtime_error(message.toStdString()), m_code(code), m_subject(std::move(subject)), m_message(message)
{
}

bool Error::isConversionError() const
{
    switch (m_code) {
    case ErrorCode::InvalidInteger:
    case ErrorCode::InvalidFloat:
    case ErrorCode::InvalidDate:
    case ErrorCode::InvalidTime:
    case ErrorCode::InvalidBoolean:
    case ErrorCode::ValueOutOfRange:
    case ErrorCode::ValueTooLong: return true;
    default: return false;
    }
}

QString messageOf(const std::exception &e)
{
    // The typed errors are asked before what(), since their message() needs no decoding from
    // bytes.
    if (auto de = dynamic_cast<const Error *>(&e))
        return de->message();
    if (auto fe = dynamic_cast<const fb::Error *>(&e))
        return fe->message();
    return QString::fromUtf8(e.what());
}

} // namespace data
