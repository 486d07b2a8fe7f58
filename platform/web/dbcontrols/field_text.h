#pragma once
// Texts typed into controls turned into field values, and field values turned
// into the texts controls show, the way users of this system write them: dates
// "dd/mm/yyyy" and times "hh:mm:ss" as platform/text/date_text.h reads them (four-digit
// years only), decimals with ",".
//
// A text the field cannot hold (a bad date, a number too large for the column,
// a text longer than the column, a character its column's character set lacks) is
// refused with a message in Portuguese naming the field by its DisplayLabel; nothing
// is written then.

#include <QDate>
#include <QString>
#include <QVariant>

namespace data {
class Field;
}

namespace web {

struct FieldInput {
    QVariant value; // null for an empty text
    QString error;  // empty when the text is accepted
    bool ok() const { return error.isEmpty(); }
};

// Reads `text` as a value of `field` (without writing it). `label` is how the messages
// name the field, as the screen shows it (a control's caption, a column's title); the
// field's DisplayLabel when empty.
FieldInput parseFieldText(const data::Field &field, const QString &text, const QString &label = {});

// Parses and writes into the field's current row; returns the error, empty when
// written. Errors of the field's own rules (validation handlers) come back too.
QString writeFieldText(data::Field &field, const QString &text, const QString &label = {});
QString writeFieldValue(data::Field &field, const QVariant &value, const QString &label = {});

// What an edit shows of the field: the text the user can type back.
QString fieldEditText(const data::Field &field);
// What a grid or a label shows: the field's display text.
QString fieldDisplayText(const data::Field &field);

// The zero date the system reads from an empty date picker.
inline QDate zeroDate()
{
    return QDate(1899, 12, 30);
}
inline QString zeroDateText()
{
    return QStringLiteral("30/12/1899");
}

// A date typed partly, with "_" where nothing was typed, completed as on leaving
// a date field: "dd/__/____" takes the current month and year, "dd/mm/____" the
// current year. Anything else comes back unchanged.
QString completeDateText(const QString &text, const QDate &today = QDate::currentDate());

} // namespace web
