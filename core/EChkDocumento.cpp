/*
 * Reduces a typed number to its digits, applies the checks shared by the derived classes and
 * leaves the last one to digitosConferem.
 */
#include "core/EChkDocumento.h"

#include <algorithm>

bool TEvCheckDocumento::IsValid(const QString &s) const
{
    QList<int> d;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            d.append(u - u'0');
        else if (u != u' ' && u != u'-' && u != u'.' && u != u'/' && u != u'_')
            return false;
    }
    if (d.isEmpty())
        return true;
    if (d.size() != FTamanho)
        return false;
    // Repeated digits need their own refusal, since 111.111.111-11 satisfies the CPF check-digit
    // arithmetic.
    if (std::all_of(d.cbegin(), d.cend(), [&](int x) { return x == d.first(); }))
        return false;
    return digitosConferem(d);
}

void TEvCheckDocumento::setNumero(const QString &valor)
{
    if (valor == FNumero)
        return;
    FNumero = valor;
    FValid = IsValid(valor);
}
