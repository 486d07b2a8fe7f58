#pragma once
// Dates and times typed by users, read by one rule everywhere (fields, data controls, the
// core's routines): day/month/year with "/" ("5/3/2024", "05/03/2024"), optionally followed by
// a time, plus the "yyyy-mm-dd" form that programs write (rows loaded from JSON, filter
// literals). The year always has four digits: "01/01/45" is refused, never guessed into a
// century, since a birth date read as 2045 (or a bag's collection date read as 1945) is a
// wrong record nobody notices. Dates that do not exist ("29/02/2023") are refused. Times are
// "hh:mm" or "hh:mm:ss", with milliseconds after a "." where a program wrote them.
//
// A refusal says why in Portuguese, ready for the user; callers add the field's name.
// Callers decide what an empty text means (null, for fields) before asking.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace text {

// The value read from a text, or why it could not be read.
template <typename T> struct Parsed {
    std::optional<T> value;
    QString error; // empty when read
    bool ok() const { return value.has_value(); }
};

Parsed<QDate> parseDate(const QString &text);
Parsed<QTime> parseTime(const QString &text);
// A date, then after a blank (or the "T" of "yyyy-mm-ddThh:mm:ss") an optional time; midnight
// when there is none. The result is a wall-clock time kept as UTC, so no daylight-saving rule
// moves it.
Parsed<QDateTime> parseDateTime(const QString &text);

} // namespace text
