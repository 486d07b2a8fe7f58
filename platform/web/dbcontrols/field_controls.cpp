/*
 * Shows a field as editable text and turns the page's change events back into values. The text of
 * a change is prepared, passed through the mask, then either checked and kept by the control
 * itself or written through the binding, which redraws from the field. Pickers and the number edit
 * replace the preparing or checking steps and add properties for the page. DateTimePicker works
 * its date and time out of the control's text, so that text is the one state its getters and
 * setters share.
 */
#include "platform/web/dbcontrols/field_controls.h"

#include "platform/data/field.h"
#include "platform/text/date_text.h"
#include "platform/web/dbcontrols/field_text.h"
#include "platform/web/protocol.h"

namespace web {

// ---- FieldControl ----

FieldControl::FieldControl(DataSource *source, const QString &field) : DataBound([this] { redraw(); })
{
    // This may draw at once, while the derived part does not exist yet, so the virtual calls made
    // by redraw reach FieldControl's own versions here.
    bind(source, field);
}

FieldControl::~FieldControl() = default;

QString FieldControl::label() const
{
    if (!m_label.isEmpty())
        return m_label;
    const data::Field *f = field();
    return f ? f->displayLabel() : QString();
}

void FieldControl::setLabel(const QString &label)
{
    m_label = label;
    changed();
}

void FieldControl::setLabelHidden(bool hidden)
{
    m_labelHidden = hidden;
    changed();
}

void FieldControl::setCharCase(CharCase c)
{
    m_charCase = c;
    changed();
}

int FieldControl::maxLength() const
{
    if (m_maxLength > 0)
        return m_maxLength;
    const data::Field *f = field();
    // Zero means no limit: it is the answer for memos, for fields that are not text and when there
    // is no field.
    return f && f->isText() && f->dataType() != data::FieldType::Memo ? f->size() : 0;
}

void FieldControl::setMaxLength(int length)
{
    m_maxLength = length;
    changed();
}

EditMask FieldControl::inputMask() const
{
    if (m_maskSet) {
        EditMask m;
        // Only the mask is set, so a screen's mask keeps its literals in the stored value and uses
        // '_' as blank, even where the field's own mask ends in ";0".
        m.mask = m_mask;
        return m;
    }
    const data::Field *f = field();
    return f ? EditMask::fromFieldMask(f->editMask()) : EditMask();
}

void FieldControl::setInputMask(const QString &mask)
{
    m_mask = mask;
    // An empty mask hands the choice back to the field's EditMask, so on a bound control it does
    // not always mean unmasked input.
    m_maskSet = !mask.isEmpty();
    if (!m_maskSet && !dataSource())
        m_mask.clear();
    changed();
}

void FieldControl::setPlaceholder(const QString &text)
{
    m_placeholder = text;
    changed();
}

QString FieldControl::prepare(const QString &typed) const
{
    if (m_charCase == CharCase::Upper)
        return typed.toUpper();
    if (m_charCase == CharCase::Lower)
        return typed.toLower();
    return typed;
}

QString FieldControl::shownText(const data::Field &f) const
{
    return inputMask().format(fieldEditText(f));
}

QString FieldControl::checkUnbound(const QString &value) const
{
    if (m_maxLength > 0 && value.size() > m_maxLength)
        return QStringLiteral("O texto digitado tem %1 caracteres; o campo aceita no máximo %2.")
            .arg(value.size())
            .arg(m_maxLength);
    return {};
}

void FieldControl::redraw()
{
    // Putting the dataset into edit or setting the field can send notices in the middle of a
    // write. Ignoring them keeps the typed text in place until endWrite redraws.
    if (m_binding.isWriting())
        return;
    if (dataSource()) {
        const data::Field *f = field();
        // Bound without a usable field, the control goes blank; unbound, the text is its own value
        // and is left alone.
        setText(f ? shownText(*f) : QString());
    }
    changed();
}

void FieldControl::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["mode"] = mode();
    out["label"] = label();
    out["labelHidden"] = m_labelHidden;
    out["charCase"] = m_charCase == CharCase::Upper ? "upper" : m_charCase == CharCase::Lower ? "lower" : "";
    out["maxLength"] = maxLength();
    const EditMask mask = inputMask();
    out["mask"] = mask.mask;
    out["blank"] = QString(mask.blank);
    out["placeholder"] = m_placeholder;
    writeReadOnly(out, isReadOnly());
}

bool FieldControl::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("change"))
        return Control::handleEvent(event);
    if (!event.value.isString())
        return false;
    const EditMask mask = inputMask();
    const QString typed = prepare(event.value.toString());
    if (!dataSource()) {
        // store drops the blanks of unfilled digit and letter slots and format puts the literals
        // back, so "05/__/____" under "99/99/9999" is kept as "05".
        const QString value = mask.isEmpty() ? typed : mask.format(mask.store(typed));
        const QString error = checkUnbound(value);
        // Kinds that keep invalid text fall through: the error is only marked and the bad text
        // still becomes the value, which is what lets DateTimePicker::isValid() report it.
        if (!error.isEmpty() && !keepsInvalidText()) {
            FieldBinding::refuse(*this, error);
            changed(); // the page shows the value kept
            return true;
        }
        setErrorText(error);
        if (value != text()) {
            setText(value);
            m_changedByUser.fire();
        }
        // Sent even when the value is the same, because the page may hold another spelling of it,
        // such as one without literals.
        changed();
        return true;
    }
    if (!m_binding.canWrite())
        return false;
    const data::Field *f = field();
    const QString stored = mask.isEmpty() ? typed : mask.store(typed);
    // Compared in the shown form, since the stored form may lack literals: "12052020" equals a
    // shown "12/05/2020". An unchanged text thus does not put the dataset into edit or fire the
    // signal.
    if (f && shownText(*f) == (mask.isEmpty() ? stored : mask.format(stored))) {
        changed();
        return true;
    }
    return endWrite(*this, m_changedByUser, m_binding.writeText(stored, label()));
}

// ---- DBNumberEdit ----

void DBNumberEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
    changed();
}

void DBNumberEdit::writeProperties(QJsonObject &out) const
{
    FieldControl::writeProperties(out);
    out["decimals"] = m_decimals;
}

QString DBNumberEdit::checkUnbound(const QString &value) const
{
    if (value.trimmed().isEmpty())
        return {};
    QString t = value.trimmed();
    // A comma marks the decimals, so dots are then thousands separators: "1.234,56" is tested as
    // "1234.56". Without a comma the dot is the decimal point, so "1.234" is a little over one.
    // Only the test uses this form; the text is kept as typed.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    t.toDouble(&ok);
    return ok ? QString() : QStringLiteral("\"%1\" não é um número válido.").arg(value.trimmed());
}

// ---- pickers ----

PickerBase::PickerBase(DataSource *source, const QString &field) : FieldControl(source, field)
{
    if (!dataSource())
        setText(zeroDateText());
}

QString PickerBase::mode() const
{
    switch (m_pickerKind) {
    case PickerKind::Date: return QStringLiteral("date");
    case PickerKind::Time: return QStringLiteral("time");
    case PickerKind::DateTime: return QStringLiteral("datetime");
    }
    return QStringLiteral("date");
}

void PickerBase::setPickerKind(PickerKind kind)
{
    if (m_pickerKind == kind)
        return;
    m_pickerKind = kind;
    // Unbound, a change of kind discards the current value, whose text would not suit the new
    // format, so the kind must be set before the value.
    if (!dataSource())
        setText(kind == PickerKind::Date ? zeroDateText() : QString());
    changed();
}

void PickerBase::writeProperties(QJsonObject &out) const
{
    FieldControl::writeProperties(out);
    // The mask of the picker's kind unless the screen set its own.
    if (out["mask"].toString().isEmpty())
        out["mask"] = m_pickerKind == PickerKind::Date ? QStringLiteral("99/99/9999")
            : m_pickerKind == PickerKind::Time         ? QStringLiteral("99:99:99")
                                                       : QStringLiteral("99/99/9999 99:99:99");
    out["firstDay"] = 0; // weeks start on Sunday
    out["zero"] = zeroDateText();
}

QString PickerBase::prepare(const QString &typed) const
{
    const QString t = FieldControl::prepare(typed);
    if (m_pickerKind != PickerKind::Date)
        return t;
    // Completed as the page does on leaving the field, so a value typed without
    // the page (or before its script ran) ends the same.
    QString padded = t;
    // Short text takes the rest of the blank pattern: "05" becomes "05/__/____", which
    // completeDateText can then fill.
    if (padded.size() < 10 && !padded.trimmed().isEmpty()) {
        static const QString blank = QStringLiteral("__/__/____");
        padded += blank.mid(padded.size());
    }
    const QString done = completeDateText(padded);
    // A '_' left over means the date could not be completed, so the typed text is returned without
    // the padding.
    return done.contains(QLatin1Char('_')) ? t : done;
}

QString PickerBase::checkUnbound(const QString &value) const
{
    // An empty text and the zero date both stand for no value and are accepted for each kind.
    if (value.trimmed().isEmpty() || value == zeroDateText())
        return {};
    switch (m_pickerKind) {
    case PickerKind::Date: return text::parseDate(value).error;
    case PickerKind::Time: return text::parseTime(value).error;
    case PickerKind::DateTime: return text::parseDateTime(value).error;
    }
    return {};
}

QDate DateTimePicker::date() const
{
    // The part before the first space is the date, so "12/05/2020 08:30:00" is read as
    // "12/05/2020".
    return text::parseDate(text().section(QLatin1Char(' '), 0, 0)).value.value_or(zeroDate());
}

void DateTimePicker::setDate(const QDate &date)
{
    if (pickerKind() == PickerKind::Time)
        return;
    const QString d = date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : zeroDateText();
    // time() is read from the old text before setText replaces it, so a new date keeps the time
    // already there. setTime keeps the date in the same way.
    setText(pickerKind() == PickerKind::DateTime ? d + QLatin1Char(' ') + time().toString(QStringLiteral("hh:mm:ss"))
                                                 : d);
}

QTime DateTimePicker::time() const
{
    const QString t = pickerKind() == PickerKind::Time ? text() : text().section(QLatin1Char(' '), 1);
    return text::parseTime(t).value.value_or(QTime(0, 0));
}

void DateTimePicker::setTime(const QTime &time)
{
    const QString t = time.toString(QStringLiteral("hh:mm:ss"));
    if (pickerKind() == PickerKind::Time)
        setText(t);
    else if (pickerKind() == PickerKind::DateTime)
        setText(date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + t);
}

QDateTime DateTimePicker::dateTime() const
{
    // UTC has no daylight-saving gaps, so the pair comes out with the same clock time that the
    // text shows.
    return QDateTime(pickerKind() == PickerKind::Time ? zeroDate() : date(), time(), Qt::UTC);
}

bool DateTimePicker::isEmpty() const
{
    return text().trimmed().isEmpty() || text() == zeroDateText();
}

bool DateTimePicker::isValid() const
{
    // Emptiness is tested apart because checkUnbound accepts an empty text and the zero date.
    return !isEmpty() && checkUnbound(text()).isEmpty();
}

void DateTimePicker::clear()
{
    setText(pickerKind() == PickerKind::Date ? zeroDateText() : QString());
}

// ---- DBText ----

DBText::DBText(DataSource *source, const QString &field) : DataBound([this] { redraw(); })
{
    bind(source, field);
}

DBText::~DBText() = default;

void DBText::redraw()
{
    const data::Field *f = m_binding.field();
    // Uses the field's display text, not the edit text the inputs show. With no field the label is
    // blanked.
    setText(f ? fieldDisplayText(*f) : QString());
}

} // namespace web
