#pragma once
// The day a patient may take a dispensed medicine again: the dispensing day plus the
// quantity taken divided by the daily dose, in whole days rounded to the nearest (a half to
// the even number: 2.5 days is 2, 3.5 is 4), shown "dd/mm/yyyy". Without a daily dose (none,
// zero or below) nobody can tell: "???".

#include <QDate>
#include <QString>

#include <optional>

QString ProximaRetirada(const QDate &Dispensado, double Quantidade, std::optional<double> DoseDiaria);
