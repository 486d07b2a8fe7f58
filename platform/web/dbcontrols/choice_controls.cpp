/*
 * Ties check boxes, radio groups, combos and images to a dataset field. Towards the page, redraw()
 * reads the field and finds the state, index or picture that shows it. For the choice controls a
 * browser event goes the other way: handleEvent checks it, turns it into a stored value, writes
 * that through m_binding and hands the error text to endWrite; without a data source the plain
 * control handles it. The lookup combo also rebuilds its items from a second source.
 */
#include "platform/web/dbcontrols/choice_controls.h"

#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/web/dbcontrols/field_text.h"
#include "platform/web/protocol.h"

namespace web {

namespace {
// The index the page asked for, or -2 when the message is not one.
int pickedIndex(const UiEvent &event, int count)
{
    // With 3 items, 2 stays 2 and -1 (nothing picked) stays -1, while 3, -5 or a text gives -2,
    // which callers refuse.
    const int index = event.value.toInt(-2);
    return index >= -1 && index < count ? index : -2;
}
} // namespace

// ---- DBCheckBox ----

DBCheckBox::DBCheckBox(DataSource *source, const QString &field, const QString &valueChecked,
                       const QString &valueUnchecked)
    : DataBound([this] { redraw(); }), m_checkedValue(valueChecked), m_uncheckedValue(valueUnchecked)
{
    bind(source, field);
}

void DBCheckBox::setValueChecked(const QString &value)
{
    m_checkedValue = value;
    redraw();
}

void DBCheckBox::setValueUnchecked(const QString &value)
{
    m_uncheckedValue = value;
    redraw();
}

void DBCheckBox::redraw()
{
    // Redraws asked for during this control's own write are ignored, so the state the user chose
    // is not replaced halfway.
    if (m_binding.isWriting())
        return;
    const data::Field *f = field();
    // No field or a null boolean shows unchecked. Other types compare as text without case: with a
    // checked value of "S", "s" checks the box and any text but "S" or "s" clears it.
    if (!f)
        setChecked(false);
    else if (f->dataType() == data::FieldType::Boolean)
        setChecked(!f->isNull() && f->asBoolean());
    else
        setChecked(f->asString().compare(m_checkedValue, Qt::CaseInsensitive) == 0);
    changed();
}

void DBCheckBox::writeProperties(QJsonObject &out) const
{
    CheckBox::writeProperties(out);
    writeReadOnly(out, isReadOnly());
}

bool DBCheckBox::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("change") || !dataSource())
        return CheckBox::handleEvent(event);
    if (!event.value.isBool() || !m_binding.canWrite())
        return false;
    const bool on = event.value.toBool();
    const data::Field *f = field();
    const QString error = f && f->dataType() == data::FieldType::Boolean
        ? m_binding.writeValue(on)
        : m_binding.writeText(on ? m_checkedValue : m_uncheckedValue);
    return endWrite(*this, changedByUser(), error);
}

// ---- DBRadioGroup ----

DBRadioGroup::DBRadioGroup(DataSource *source, const QString &field) : DataBound([this] { redraw(); })
{
    bind(source, field);
}

void DBRadioGroup::setValues(const QStringList &values)
{
    m_values = values;
    redraw();
}

void DBRadioGroup::redraw()
{
    if (m_binding.isWriting())
        return;
    const data::Field *f = field();
    // Values {"S", "N"} and a field holding "N" select item 1; a text not in the list gives -1 and
    // selects nothing.
    const QStringList &stored = m_values.isEmpty() ? items() : m_values;
    setItemIndex(f ? int(stored.indexOf(f->asString())) : -1);
    changed();
}

void DBRadioGroup::writeProperties(QJsonObject &out) const
{
    RadioGroup::writeProperties(out);
    writeReadOnly(out, isReadOnly());
}

bool DBRadioGroup::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("select") || !dataSource())
        return RadioGroup::handleEvent(event);
    const int index = pickedIndex(event, int(items().size()));
    if (index < 0 || !m_binding.canWrite())
        return false;
    const QStringList &stored = m_values.isEmpty() ? items() : m_values;
    const QString error = m_binding.writeText(stored.value(index));
    return endWrite(*this, changedByUser(), error);
}

// ---- DBComboBase ----

DBComboBase::DBComboBase() : DataBound([this] { redraw(); })
{
}

void DBComboBase::redraw()
{
    if (m_binding.isWriting())
        return;
    const data::Field *f = field();
    // A null field is not passed to indexOfStored, so it shows no entry even when some entry
    // stores an empty text.
    setItemIndex(f && !f->isNull() ? indexOfStored(*f) : -1);
    changed();
}

void DBComboBase::writeProperties(QJsonObject &out) const
{
    ComboBox::writeProperties(out);
    writeReadOnly(out, isReadOnly());
}

bool DBComboBase::handleEvent(const UiEvent &event)
{
    // A pick, or a typed text (which writes what the item it names stores, or nothing).
    const int typed = typedIndex(event);
    if ((event.type != QLatin1String("select") && typed == -2) || !dataSource())
        return ComboBox::handleEvent(event);
    const int index = typed == -2 ? pickedIndex(event, int(items().size())) : typed;
    // Unlike in the radio group, -1 goes through and writes what storedAt(-1) gives; -2, an
    // invalid message, is refused.
    if (index < -1 || !m_binding.canWrite())
        return false;
    // The type picks the path: DBComboBox gives a text even for -1, while a lookup gives the row's
    // key, or for -1 an invalid QVariant, which goes to writeValue. A lookup key that is itself a
    // text takes writeText.
    const QVariant stored = storedAt(index);
    const QString error =
        stored.typeId() == QMetaType::QString ? m_binding.writeText(stored.toString()) : m_binding.writeValue(stored);
    return endWrite(*this, changedByUser(), error);
}

// ---- DBComboBox ----

DBComboBox::DBComboBox(DataSource *source, const QString &field)
{
    // Bound here and not in DBComboBase, because redraw() calls indexOfStored, which is pure there
    // and reaches this class only once its own constructor runs.
    bind(source, field);
}

void DBComboBox::setValues(const QStringList &values)
{
    m_values = values;
    redraw();
}

void DBComboBox::addItem(const QString &text, const QString &value)
{
    // Both lists grow by one entry, so they must be equally long before the call for the new value
    // to sit at the index of its text.
    QStringList all = items();
    all.append(text);
    m_values.append(value);
    setItems(all);
    redraw();
}

int DBComboBox::indexOfStored(const data::Field &field) const
{
    return int((m_values.isEmpty() ? items() : m_values).indexOf(field.asString()));
}

QVariant DBComboBox::storedAt(int index) const
{
    // Nothing picked stores the empty text: a text field then holds null.
    return index < 0 ? QString() : (m_values.isEmpty() ? items() : m_values).value(index);
}

// ---- DBLookupComboBox ----

DBLookupComboBox::DBLookupComboBox(DataSource *source, const QString &field, DataSource *listSource,
                                   const QString &keyField, const QString &listField)
    : m_keyField(keyField), m_listField(listField)
{
    setListSource(listSource);
    bind(source, field);
}

void DBLookupComboBox::setListSource(DataSource *source)
{
    if (m_listLink.setSource(source))
        reloadList();
}

void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    reloadList();
}

void DBLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    reloadList();
}

void DBLookupComboBox::dataSourceNotice(DataSource &, DataSource::Notice notice, data::Field *)
{
    // Moving the list's cursor changes nothing shown; new rows or values do.
    if (notice == DataSource::Notice::Data || notice == DataSource::Notice::State)
        reloadList();
}

void DBLookupComboBox::dataSourceDestroyed(DataSource &)
{
    // The link is dropped first, since reloadList asks listSource() again and must not reach a
    // source being destroyed.
    m_listLink.forget();
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    // Keys and captions are appended in pairs, so m_keys[i] belongs to item i. A list that is
    // inactive, being edited or without one of its two fields leaves the combo with no items. The
    // final redraw() looks the index up again, as rows may have moved.
    QStringList captions;
    m_keys.clear();
    data::DataSet *list = listSource() ? listSource()->dataSet() : nullptr;
    if (list && list->isActive() && !list->isEditing() && !m_keyField.isEmpty() && !m_listField.isEmpty()) {
        data::Field *key = list->findField(m_keyField);
        data::Field *shown = list->findField(m_listField);
        // The list's rows are read where they stand: its cursor and scroll handlers stay still.
        if (key && shown && list->state() == data::DataSetState::Browse)
            for (int r = 0; r < list->viewRowCount(); ++r) {
                data::DataSet::RowReader reader(*list, r);
                m_keys.append(key->value());
                captions.append(fieldDisplayText(*shown));
            }
    }
    setItems(captions);
    redraw();
}

QVariant DBLookupComboBox::keyValue() const
{
    return itemIndex() >= 0 ? m_keys.value(itemIndex()) : QVariant();
}

int DBLookupComboBox::indexOfStored(const data::Field &field) const
{
    // Keys compare as text, so a number 5 matches the text "5"; of equal keys the first row wins.
    const QString stored = field.value().toString();
    for (int i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].toString() == stored)
            return i;
    return -1;
}

QVariant DBLookupComboBox::storedAt(int index) const
{
    return index < 0 ? QVariant() : m_keys.value(index);
}

// ---- DBImage ----

DBImage::DBImage(DataSource *source, const QString &field) : DataBound([this] { redraw(); })
{
    bind(source, field);
}

QString DBImage::pictureType(const QByteArray &bytes)
{
    // Empty bytes match neither test, and "BM" counts only with more than 14 bytes, so a short
    // text such as "BM12" is no picture.
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("image/jpeg");
    if (bytes.startsWith("BM") && bytes.size() > 14)
        return QStringLiteral("image/bmp");
    return {};
}

void DBImage::setStretch(bool on)
{
    m_stretch = on;
    changed();
}

void DBImage::redraw()
{
    const data::Field *f = field();
    const QByteArray bytes = f && !f->isNull() ? f->asBytes() : QByteArray();
    // Bytes of no known type clear the address, so the picture of the previous record does not
    // stay.
    const QString type = pictureType(bytes);
    // A data address: the picture travels with the control, for this page only.
    setUrl(type.isEmpty() ? QString()
                          : QStringLiteral("data:%1;base64,%2").arg(type, QString::fromLatin1(bytes.toBase64())));
}

void DBImage::writeProperties(QJsonObject &out) const
{
    Image::writeProperties(out);
    out["stretch"] = m_stretch;
}

} // namespace web
