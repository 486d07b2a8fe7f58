#include "platform/data/error.h"
#include "platform/firebird/error.h"

namespace data {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

QString messageOf(const std::exception& e)
{
    if (auto de = dynamic_cast<const Error*>(&e))
        return de->message();
    if (auto fe = dynamic_cast<const fb::Error*>(&e))
        return fe->message();
    return QString::fromUtf8(e.what());
}

} // namespace data
