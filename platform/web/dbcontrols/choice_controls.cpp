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
    const int index = event.value.toInt(-2);
    return index >= -1 && index < count ? index : -2;
}
} // namespace

// ---- DBCheckBox ----

DBCheckBox::DBCheckBox() : m_binding([this] { redraw(); }) {}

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
    if (m_binding.isWriting())
        return;
    const data::Field *f = m_binding.field();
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
    if (dataSource())
        out["readOnly"] = isReadOnly() || !m_binding.canWrite();
}

bool DBCheckBox::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("change") || !dataSource())
        return CheckBox::handleEvent(event);
    if (!event.value.isBool() || !m_binding.canWrite())
        return false;
    const bool on = event.value.toBool();
    const data::Field *f = m_binding.field();
    const QString error = f && f->dataType() == data::FieldType::Boolean
                              ? m_binding.writeValue(on)
                              : m_binding.writeText(on ? m_checkedValue : m_uncheckedValue);
    if (!error.isEmpty())
        FieldBinding::refuse(*this, error);
    redraw();
    if (error.isEmpty())
        changedByUser().fire();
    return true;
}

// ---- DBRadioGroup ----

DBRadioGroup::DBRadioGroup() : m_binding([this] { redraw(); }) {}

void DBRadioGroup::setValues(const QStringList &values)
{
    m_values = values;
    redraw();
}

void DBRadioGroup::redraw()
{
    if (m_binding.isWriting())
        return;
    const data::Field *f = m_binding.field();
    const QStringList &stored = m_values.isEmpty() ? items() : m_values;
    setItemIndex(f ? int(stored.indexOf(f->asString())) : -1);
    changed();
}

void DBRadioGroup::writeProperties(QJsonObject &out) const
{
    RadioGroup::writeProperties(out);
    if (dataSource())
        out["readOnly"] = isReadOnly() || !m_binding.canWrite();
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
    if (!error.isEmpty())
        FieldBinding::refuse(*this, error);
    redraw();
    if (error.isEmpty())
        changedByUser().fire();
    return true;
}

// ---- DBComboBox ----

DBComboBox::DBComboBox() : m_binding([this] { redraw(); }) {}

void DBComboBox::setValues(const QStringList &values)
{
    m_values = values;
    redraw();
}

void DBComboBox::addItem(const QString &text, const QString &value)
{
    QStringList all = items();
    all.append(text);
    m_values.append(value);
    setItems(all);
    redraw();
}

int DBComboBox::indexOfStored(const QString &stored) const
{
    return int((m_values.isEmpty() ? items() : m_values).indexOf(stored));
}

QString DBComboBox::storedAt(int index) const
{
    return index < 0 ? QString() : (m_values.isEmpty() ? items() : m_values).value(index);
}

void DBComboBox::redraw()
{
    if (m_binding.isWriting())
        return;
    const data::Field *f = m_binding.field();
    setItemIndex(f && !f->isNull() ? indexOfStored(f->asString()) : -1);
    changed();
}

void DBComboBox::writeProperties(QJsonObject &out) const
{
    ComboBox::writeProperties(out);
    if (dataSource())
        out["readOnly"] = isReadOnly() || !m_binding.canWrite();
}

bool DBComboBox::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("select") || !dataSource())
        return ComboBox::handleEvent(event);
    const int index = pickedIndex(event, int(items().size()));
    if (index < -1 || !m_binding.canWrite())
        return false;
    const QString error = m_binding.writeText(storedAt(index));
    if (!error.isEmpty())
        FieldBinding::refuse(*this, error);
    redraw();
    if (error.isEmpty())
        changedByUser().fire();
    return true;
}

// ---- DBLookupComboBox ----

DBLookupComboBox::DBLookupComboBox() : m_binding([this] { redraw(); }) {}

DBLookupComboBox::~DBLookupComboBox()
{
    if (m_listSource)
        m_listSource->removeClient(this);
}

void DBLookupComboBox::setListSource(DataSource *source)
{
    if (m_listSource == source)
        return;
    if (m_listSource)
        m_listSource->removeClient(this);
    m_listSource = source;
    if (m_listSource)
        m_listSource->addClient(this);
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
    m_listSource = nullptr;
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    QStringList captions;
    m_keys.clear();
    data::DataSet *list = m_listSource ? m_listSource->dataSet() : nullptr;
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

void DBLookupComboBox::redraw()
{
    if (m_binding.isWriting())
        return;
    const data::Field *f = m_binding.field();
    int index = -1;
    if (f && !f->isNull())
        for (int i = 0; i < m_keys.size() && index < 0; ++i)
            if (m_keys[i].toString() == f->value().toString())
                index = i;
    setItemIndex(index);
    changed();
}

void DBLookupComboBox::writeProperties(QJsonObject &out) const
{
    ComboBox::writeProperties(out);
    if (dataSource())
        out["readOnly"] = isReadOnly() || !m_binding.canWrite();
}

bool DBLookupComboBox::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("select") || !dataSource())
        return ComboBox::handleEvent(event);
    const int index = pickedIndex(event, int(items().size()));
    if (index < -1 || !m_binding.canWrite())
        return false;
    const QString error = m_binding.writeValue(index < 0 ? QVariant() : m_keys.value(index));
    if (!error.isEmpty())
        FieldBinding::refuse(*this, error);
    redraw();
    if (error.isEmpty())
        changedByUser().fire();
    return true;
}

// ---- DBImage ----

DBImage::DBImage() : m_binding([this] { redraw(); }) {}

QString DBImage::pictureType(const QByteArray &bytes)
{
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
    const data::Field *f = m_binding.field();
    const QByteArray bytes = f && !f->isNull() ? f->asBytes() : QByteArray();
    const QString type = pictureType(bytes);
    // A data address: the picture travels with the control, for this page only.
    setUrl(type.isEmpty() ? QString() : QStringLiteral("data:%1;base64,%2").arg(type, QString::fromLatin1(bytes.toBase64())));
}

void DBImage::writeProperties(QJsonObject &out) const
{
    Image::writeProperties(out);
    out["stretch"] = m_stretch;
}

} // namespace web
