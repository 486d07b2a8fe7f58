#pragma once
// Date texts and ages as the registers need them. Dates are read as day/month/year
// with the process's formats; unreadable input gives 0 (or "0A 0M 0D"), never an error.

#include <QDate>
#include <QDateTime>
#include <QString>

// The date as an SQL literal, "'MM/DD/YYYY'", for the fixed texts built by the data
// modules. A value typed by a user goes into SQL as a parameter, never through this.
QString DataSQL(const QDate &data);
QString DataSQL(const QDateTime &momento);

// Yes for the texts that mean "no date": empty, an empty mask, the zero date.
bool DataVazia(const QString &texto);
bool DataPreenchida(const QString &texto);

// Whole years from birth to the reference date: the day before the birthday is
// still the younger age.
int IdadeAnos(const QString &referencia, const QString &nascimento);

// The calendar span between two dates in either order as "<y>A <m>M <d>D": whole
// years, then whole months, then the days left; never negative (born 10/03/1950, on
// 09/04/2024 it is "74A 0M 30D"). A month is whole when its day of the month is
// reached; a day missing in a short month counts as that month's last day.
QString IdadeExtenso(const QString &primeira, const QString &segunda);
