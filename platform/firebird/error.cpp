/*
 * Classifies a failure by looking for known GDS codes anywhere in its list, because Firebird often
 * puts a general code first and the precise cause after it. The tests are independent and can
 * overlap: a transliteration failure is also a conversion error. Where a code alone is too broad,
 * the message text or another test narrows it.
 */
#include "platform/firebird/error.h"
#include <ibase.h>
#include <iberror.h>

namespace fb {

// The base class is initialised first, so it copies the text before message is moved into
// message_.
Error::Error(Kind kind, QList<long> gdsCodes, int sqlCode, QString sqlState, QString message)
    : std::runtime_error(message.toStdString()), kind_(kind), gdsCodes_(std::move(gdsCodes)), sqlCode_(sqlCode),
      sqlState_(std::move(sqlState)), message_(std::move(message))
{
}

// With no GDS codes, gdsCode() is 0 and the classification tests below all return false.
Error Error::usage(const QString &message)
{
    return Error(Kind::Usage, {}, 0, QString(), message);
}

bool Error::isUpdateConflict() const
{
    return hasGdsCode(isc_update_conflict);
}

bool Error::isLockTimeout() const
{
    return hasGdsCode(isc_lock_timeout);
}

bool Error::isDeadlock() const
{
    return hasGdsCode(isc_deadlock);
}

bool Error::isConnectionLost() const
{
    for (long code : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_conn_lost, isc_lost_db_connection,
                      isc_shutdown, isc_att_shutdown, isc_bad_db_handle}) {
        if (hasGdsCode(code))
            return true;
    }
    return false;
}

// Firebird reports a violated constraint with the first code and a duplicate in a plain unique
// index with the second.
bool Error::isUniqueViolation() const
{
    return hasGdsCode(isc_unique_key_violation) || hasGdsCode(isc_no_dup);
}

bool Error::isForeignKeyViolation() const
{
    return hasGdsCode(isc_foreign_key);
}

bool Error::isNotNullViolation() const
{
    // The validation codes also cover other refused values; the server prints a null as this text.
    return (hasGdsCode(isc_not_valid) || hasGdsCode(isc_not_valid_for)) &&
        message_.contains(QLatin1String("*** null ***"));
}

bool Error::isCheckViolation() const
{
    return hasGdsCode(isc_check_constraint);
}

bool Error::isConversionError() const
{
    return hasGdsCode(isc_convert_error) || hasGdsCode(isc_transliteration_failed) ||
        hasGdsCode(isc_date_range_exceeded);
}

bool Error::isOutOfRange() const
{
    // isc_arith_except is a general heading that can also precede a conversion failure: with
    // isc_transliteration_failed beside it the result is false, with isc_string_truncation it is
    // true.
    return hasGdsCode(isc_numeric_out_of_range) || hasGdsCode(isc_string_truncation) ||
        (hasGdsCode(isc_arith_except) && !isConversionError());
}

bool Error::isTransliterationFailure() const
{
    return hasGdsCode(isc_transliteration_failed);
}

bool Error::isStringTruncation() const
{
    return hasGdsCode(isc_string_truncation);
}

bool Error::isNumericOutOfRange() const
{
    return hasGdsCode(isc_numeric_out_of_range);
}

bool Error::isImplementationLimit() const
{
    return hasGdsCode(isc_imp_exc);
}

bool Error::isLoginRejected() const
{
    return hasGdsCode(isc_login);
}

bool Error::isMissingDatabase() const
{
    return hasGdsCode(isc_io_error);
}

} // namespace fb
