#include "patients/u_proxima_retirada.h"

#include <cmath>

namespace {

// Rounded to the nearest whole number, a half to the even one.
qint64 ArredondaPar(double Valor)
{
    const double inteiro = std::floor(Valor);
    const double resto = Valor - inteiro;
    qint64 n = qint64(inteiro);
    if (resto > 0.5 || (resto == 0.5 && n % 2 != 0))
        ++n;
    return n;
}

} // namespace

QString ProximaRetirada(const QDate &Dispensado, double Quantidade, std::optional<double> DoseDiaria)
{
    if (!DoseDiaria || *DoseDiaria <= 0 || !Dispensado.isValid())
        return QStringLiteral("???");
    return Dispensado.addDays(ArredondaPar(Quantidade / *DoseDiaria)).toString(QStringLiteral("dd/MM/yyyy"));
}
