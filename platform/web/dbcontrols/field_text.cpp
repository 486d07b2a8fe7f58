/*
 * Turns what a user types into a value for a data field, and a field's value back into the text a
 * control shows. Typed text goes through writeFieldText(), which has parseFieldText() check it and
 * build a FieldInput, then hands the value to writeFieldValue(), where the field's exceptions
 * become returned messages. The way back is fieldEditText(), whose output is meant to be typed in
 * again, and fieldDisplayText(), which builds on it. A field with its own set-text or get-text
 * handler goes around the conversions here. Nothing is kept between calls except constant patterns
 * and word lists.
 */
#include "platform/web/dbcontrols/field_text.h"

#include "platform/data/error.h"
#include "platform/data/field.h"
#include "platform/text/date_text.h"
#include "platform/text/decimal_text.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace web {

namespace {

// Puts the name in double quotes for the messages, falling back to the field's display label when
// the caller gives none.
QString quoted(const data::Field &field, const QString &label)
{
    return QStringLiteral("\"%1\"").arg(label.isEmpty() ? field.displayLabel() : label);
}

// Empty, or only the blanks and literals of an empty mask ("__/__/____", "(  )     -").
bool isBlank(const QString &text)
{
    // One letter or digit is enough to make the text count as typed, so "0" is a value and
    // "_1/__/____" still reaches the date reader, which can then complain about it.
    for (QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

// Returns nullopt when the text is not a whole number at all. A number too large for 64 bits comes
// back as 0 with `overflow` set, so the caller must look at `overflow` before trusting the 0; this
// lets it say "out of range" instead of "not a number".
std::optional<qint64> parseWhole(const QString &text, bool *overflow)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    QString t = text.trimmed();
    // Thousands separators as typed in Brazil: "1.234.567".
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+$"));
    // Dots go only when each group after the first has exactly three digits: "1.234.567" becomes
    // 1234567, while "1.23" keeps its dot and fails the next test, so a decimal is not read as
    // 123.
    if (grouped.match(t).hasMatch())
        t.remove(QLatin1Char('.'));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern has already admitted nothing but a sign and digits, so a failure here means the
    // number does not fit in 64 bits.
    const qint64 n = t.toLongLong(&ok);
    *overflow = !ok;
    return ok ? std::optional<qint64>(n) : std::optional<qint64>(0);
}

// The character at `at`, whole when it takes two UTF-16 units (an emoji).
QString characterAt(const QString &text, qsizetype at)
{
    const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
    return text.mid(at, pair ? 2 : 1);
}

// Swaps the point for a comma, "1234.5" to "1234,5", the form in which decimals are shown to the
// user.
QString decimalComma(QString text)
{
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString completeDateText(const QString &text, const QDate &today)
{
    // The length test comes first because the two index reads after it need at least six
    // characters.
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return text;
    // Works on the three parts by position. With today at 07/03/2024, "15/__/____" gives
    // "15/03/2024" and "15/08/____" gives "15/08/2024". No calendar check happens here; that is
    // left to whoever parses the result.
    const QString day = text.left(2), month = text.mid(3, 2), year = text.mid(6);
    // A part still holding "_" is unfinished. "1_" is neither typed nor empty, so it matches
    // neither case below and the text comes back as it was, not completed from half a number.
    const auto typed = [](const QString &part) {
        return !part.contains(QLatin1Char('_')) && !part.trimmed().isEmpty();
    };
    const auto empty = [](const QString &part) {
        for (QChar c : part)
            if (c != QLatin1Char('_') && c != QLatin1Char(' '))
                return false;
        return true;
    };
    const QString mm = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    const QString yyyy = QString::number(today.year());
    if (typed(day) && empty(month))
        return day + QLatin1Char('/') + mm + QLatin1Char('/') + yyyy;
    if (typed(day) && typed(month) && empty(year))
        return day + QLatin1Char('/') + month + QLatin1Char('/') + yyyy;
    return text;
}

// Checks run in a fixed order: blobs are refused, text fields are settled on their own terms, and
// then blank input ends as null before any number, date or boolean is parsed. Both refusal and
// success return a copy of `in`; on refusal its value is still null.
FieldInput parseFieldText(const data::Field &field, const QString &text, const QString &label)
{
    using data::FieldType;
    FieldInput in;
    auto refuse = [&](const QString &message) {
        in.error = message;
        return in;
    };
    // Dates and times: the reader's own reason, naming the field.
    auto readWith = [&](const auto &parsed) {
        if (!parsed.ok())
            return refuse(QStringLiteral("Campo %1: %2").arg(quoted(field, label), parsed.error));
        in.value = *parsed.value;
        return in;
    };
    if (field.dataType() == FieldType::Blob)
        return refuse(QStringLiteral("O campo %1 não pode ser digitado.").arg(quoted(field, label)));
    if (field.isText()) {
        // Only a truly empty text is null here. Spaces and punctuation are kept as typed, which is
        // why text fields leave before the isBlank() test below.
        if (text.isEmpty())
            return in;
        // A size of 0 or less means no limit, and memos are not limited by it. The length is
        // counted in UTF-16 units, so an emoji counts as two.
        if (field.size() > 0 && field.dataType() != FieldType::Memo && text.size() > field.size())
            return refuse(QStringLiteral("O texto digitado tem %1 caracteres; o campo %2 aceita no máximo %3.")
                              .arg(text.size())
                              .arg(quoted(field, label))
                              .arg(field.size()));
        if (const qsizetype at = field.firstUnstorable(text); at >= 0)
            return refuse(QStringLiteral("O campo %1 não aceita o caractere \"%2\": emojis, símbolos e letras de "
                                         "outros alfabetos não podem ser gravados.")
                              .arg(quoted(field, label), characterAt(text, at)));
        in.value = text;
        return in;
    }
    if (isBlank(text))
        return in;
    switch (field.dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        bool overflow = false;
        const auto n = parseWhole(text, &overflow);
        // Giving both texts to one arg() call replaces them in a single pass, so a "%2" typed by
        // the user is shown as it is and not filled in with the field name.
        if (!n)
            return refuse(QStringLiteral("\"%1\" não é um número inteiro válido para o campo %2.")
                              .arg(text.trimmed(), quoted(field, label)));
        // The limits follow the column type and are kept in 64 bits so one comparison serves the
        // three types. "40000" is fine for Integer but above 32767, so SmallInt refuses it with
        // its limits in the message.
        const qint64 lo = field.dataType() == FieldType::SmallInt ? -32768
            : field.dataType() == FieldType::Integer              ? std::numeric_limits<qint32>::min()
                                                                  : std::numeric_limits<qint64>::min();
        const qint64 hi = field.dataType() == FieldType::SmallInt ? 32767
            : field.dataType() == FieldType::Integer              ? std::numeric_limits<qint32>::max()
                                                                  : std::numeric_limits<qint64>::max();
        if (overflow || *n < lo || *n > hi)
            return refuse(QStringLiteral("O número %1 está fora do limite do campo %2 (de %3 a %4).")
                              .arg(text.trimmed(), quoted(field, label))
                              .arg(lo)
                              .arg(hi));
        // The range test above makes the narrowing to int lossless for the two smaller types;
        // BigInt keeps its 64 bits.
        in.value = field.dataType() == FieldType::BigInt ? QVariant(*n) : QVariant(int(*n));
        return in;
    }
    case FieldType::Float:
    case FieldType::Numeric: {
        const auto number = text::normalizeDecimal(text);
        if (!number)
            return refuse(QStringLiteral("\"%1\" não é um número válido para o campo %2.")
                              .arg(text.trimmed(), quoted(field, label)));
        // Counts the digits before the point against precision minus scale. With precision 5 and
        // scale 2 there is room for 3: "1234.5" has 4 and is refused, while "0123.4" loses its
        // leading zero and passes. Digits after the point are not counted, and a precision of 0
        // skips the test.
        if (field.dataType() == FieldType::Numeric && field.precision() > 0) {
            QString whole = number->section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('+')).remove(QLatin1Char('-'));
            while (whole.startsWith(QLatin1Char('0')))
                whole.remove(0, 1);
            if (whole.size() > field.precision() - field.scale())
                return refuse(
                    QStringLiteral(
                        "O número %1 é grande demais para o campo %2 (no máximo %3 dígitos antes da vírgula).")
                        .arg(text.trimmed(), quoted(field, label))
                        .arg(field.precision() - field.scale()));
        }
        if (field.dataType() == FieldType::Float) {
            const double d = number->toDouble();
            if (!std::isfinite(d))
                return refuse(QStringLiteral("O número %1 é grande demais para o campo %2.")
                                  .arg(text.trimmed(), quoted(field, label)));
            in.value = d;
        } else {
            in.value = *number; // the field keeps it exact
        }
        return in;
    }
    case FieldType::Date: return readWith(text::parseDate(text));
    case FieldType::Time: return readWith(text::parseTime(text));
    case FieldType::DateTime: return readWith(text::parseDateTime(text));
    case FieldType::Boolean: {
        // Upper-casing lets "sim" and "Não" match; the list holds "NÃO" with and without the
        // tilde.
        const QString t = text.trimmed().toUpper();
        static const QStringList yes{QStringLiteral("S"), QStringLiteral("SIM"), QStringLiteral("T"),
                                     QStringLiteral("TRUE"), QStringLiteral("1")};
        static const QStringList no{QStringLiteral("N"), QStringLiteral("NÃO"),   QStringLiteral("NAO"),
                                    QStringLiteral("F"), QStringLiteral("FALSE"), QStringLiteral("0")};
        if (yes.contains(t))
            in.value = true;
        else if (no.contains(t))
            in.value = false;
        else
            return refuse(QStringLiteral("\"%1\" não é um valor válido para o campo %2 (use S ou N).")
                              .arg(text.trimmed(), quoted(field, label)));
        return in;
    }
    default: in.value = text; return in;
    }
}

QString writeFieldValue(data::Field &field, const QVariant &value, const QString &label)
{
    try {
        // Handlers are tried in order, so Abort stays ahead of Error and a cancelled write keeps
        // its own message. Exceptions of other types pass through to the caller.
        field.setValue(value);
    } catch (const data::Abort &) {
        return QStringLiteral("Operação cancelada.");
    } catch (const data::Error &e) {
        // The field's own rules speak for themselves (ConstraintErrorMessage and friends);
        // the layer's conversion texts are English, so they get a Portuguese one instead.
        return e.isConversionError() ? QStringLiteral("Valor inválido para o campo %1.").arg(quoted(field, label))
                                     : e.message();
    }
    return {};
}

QString writeFieldText(data::Field &field, const QString &text, const QString &label)
{
    // With a handler set, the raw text goes to the field without parseFieldText(), so none of the
    // checks or label texts here apply, and an error comes back in the field's own words.
    if (field.events().onSetText) {
        try {
            field.setText(text);
        } catch (const data::Error &e) {
            return e.message();
        }
        return {};
    }
    const FieldInput in = parseFieldText(field, text, label);
    if (!in.ok())
        return in.error;
    return writeFieldValue(field, in.value, label);
}

QString fieldEditText(const data::Field &field)
{
    if (field.events().onGetText)
        return field.text();
    // Null is settled before the switch so that a null boolean shows as blank and not as "N".
    if (field.isNull())
        return {};
    switch (field.dataType()) {
    case data::FieldType::Float:
    case data::FieldType::Numeric: return decimalComma(field.asString());
    // "S" and "N" are among the words parseFieldText() accepts, so an unchanged edit reads back as
    // the same value.
    case data::FieldType::Boolean: return field.asBoolean() ? QStringLiteral("S") : QStringLiteral("N");
    case data::FieldType::Blob: return {};
    default: return field.asString();
    }
}

QString fieldDisplayText(const data::Field &field)
{
    // A handler or a display format decides the text by itself. Without either, the edit text is
    // shown, except that a blob, which has no edit text, shows a marker when it holds something.
    if (field.events().onGetText || !field.displayFormat().isEmpty())
        return field.displayText();
    if (field.dataType() == data::FieldType::Blob)
        return field.isNull() ? QString() : QStringLiteral("(BLOB)");
    return fieldEditText(field);
}

} // namespace web
