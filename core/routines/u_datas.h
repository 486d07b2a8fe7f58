#pragma once
// Date texts and ages as the registers need them. Dates are read by the text module's
// rule (day/month/year with a four-digit year, platform/text/date_text.h); unreadable
// input, a two-digit year among it, gives 0 (or "0A 0M 0D"), never an error.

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

// The warning for a birth date no person registered today has (in the future, or an age
// above 100), naming the age it gives; empty for any other date.
QString AvisoNascimento(const QDate &nascimento);

// The calendar span between two dates in either order as "<y>A <m>M <d>D": whole
// years, then whole months, then the days left; never negative (born 10/03/1950, on
// 09/04/2024 it is "74A 0M 30D"). A month counts as whole only when the later date's
// day of the month is at least the earlier date's, even at a month's end (31/01/2023
// to 28/02/2023 is "0A 0M 28D"). The days left run from the earlier date moved on by
// the whole months; when that month is too short for its day, from that month's last
// day (31/01/2023 to 01/03/2023 is one month to 28/02, then "0A 1M 1D").
QString IdadeExtenso(const QString &primeira, const QString &segunda);
