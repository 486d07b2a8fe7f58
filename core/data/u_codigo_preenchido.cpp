/*
 * Turns a field's text into a zero-padded code, raising the error before any padding when the text
 * is blank or not an int.
 */
#include "core/data/u_codigo_preenchido.h"

#include "platform/data/error.h"
#include "platform/data/field.h"

QString CodigoPreenchido(const data::Field &Campo, int Digitos)
{
    bool ok = false;
    const int n = Campo.asString().trimmed().toInt(&ok);
    if (!ok)
        throw data::Error(data::ErrorCode::InvalidInteger,
                          QStringLiteral("'%1' is not a valid integer value").arg(Campo.asString()),
                          {QString(), Campo.displayLabel(), Campo.asString()});
    // Digitos is a minimum width: 123 with two digits stays "123".
    return QStringLiteral("%1").arg(n, Digitos, 10, QLatin1Char('0'));
}
