/*
 * Turns typed text into a patient number or nullopt, and words the refusal.
 */
#include "patients/u_numero_paciente.h"

#include <limits>

std::optional<qint64> NumeroPaciente(const QString &Texto)
{
    const QString t = Texto.trimmed();
    // Ten digits is the length of 2147483647, so toLongLong below cannot overflow. Leading zeros
    // count: "00000000012" is refused.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 numero = t.toLongLong();
    // NMATRICULA is an INTEGER column.
    if (numero <= 0 || numero > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return numero;
}

QString MensagemNumeroInvalido(const QString &Texto)
{
    return QStringLiteral("Número de paciente inválido: ") + Texto.trimmed();
}
