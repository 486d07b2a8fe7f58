#pragma once
// Data controls that choose among values: check box (checked and unchecked
// values such as "S"/"N"), radio group and combo box (fixed items, stored as
// text or as the matching entry of `values`), lookup combo box (rows of a list
// source, storing the key field and showing the list field), and the data image
// (a JPEG or BMP blob, told apart by its first bytes).
//
// They derive from the plain controls of the same kind (the page draws them the
// same way) and follow the bound field like every data control: the shown value
// follows each record move, and a choice is written into the field at once,
// putting the dataset into edit. A choice that cannot be written is refused
// with a message and the control shows the field again.
//
// The data combo and the lookup combo share one handler (DBComboBase): each says
// only which entry shows the field's value and what an entry stores.

#include "platform/web/dbcontrols/field_binding.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

namespace web {

class DBCheckBox : public CheckBox, public DataBound {
public:
    explicit DBCheckBox(DataSource *source = nullptr, const QString &field = {},
                        const QString &valueChecked = QStringLiteral("True"),
                        const QString &valueUnchecked = QStringLiteral("False"));
    // Texts stored for each state ("S"/"N"); a boolean field stores true/false.
    const QString &valueChecked() const { return m_checkedValue; }
    void setValueChecked(const QString &value);
    const QString &valueUnchecked() const { return m_uncheckedValue; }
    void setValueUnchecked(const QString &value);

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    void redraw();
    QString m_checkedValue;
    QString m_uncheckedValue;
};

// Items shown, `values` stored at the same index (the items themselves when
// `values` is empty).
class DBRadioGroup : public RadioGroup, public DataBound {
public:
    explicit DBRadioGroup(DataSource *source = nullptr, const QString &field = {});
    const QStringList &values() const { return m_values; }
    void setValues(const QStringList &values);

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    void redraw();
    QStringList m_values;
};

// What the data combo and the lookup combo share: the entry shown follows the
// field, and a pick writes the entry's stored value into the field.
class DBComboBase : public ComboBox, public DataBound {
public:
    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

protected:
    DBComboBase();
    // The entry that shows the field's (non-null) value; -1 when none.
    virtual int indexOfStored(const data::Field &field) const = 0;
    // What entry `index` stores (-1: nothing was picked). A text is written as if
    // typed (through the field's text rules); any other value as the value itself.
    virtual QVariant storedAt(int index) const = 0;
    void redraw();
};

class DBComboBox : public DBComboBase {
public:
    explicit DBComboBox(DataSource *source = nullptr, const QString &field = {});
    // Stored codes at the items' indexes; empty: the item text itself is stored.
    const QStringList &values() const { return m_values; }
    void setValues(const QStringList &values);
    void addItem(const QString &text, const QString &value);

protected:
    int indexOfStored(const data::Field &field) const override;
    QVariant storedAt(int index) const override;

private:
    QStringList m_values;
};

// Rows of `listSource` offered by `listField`; the chosen row's `keyField` is stored.
class DBLookupComboBox : public DBComboBase, private DataSource::Client {
public:
    explicit DBLookupComboBox(DataSource *source = nullptr, const QString &field = {}, DataSource *listSource = nullptr,
                              const QString &keyField = {}, const QString &listField = {});
    DataSource *listSource() const { return m_listLink.source(); }
    void setListSource(DataSource *source);
    const QString &keyField() const { return m_keyField; }
    void setKeyField(const QString &name);
    const QString &listField() const { return m_listField; }
    void setListField(const QString &name);
    // The key of the chosen row (null when none).
    QVariant keyValue() const;

protected:
    int indexOfStored(const data::Field &field) const override;
    QVariant storedAt(int index) const override;

private:
    void dataSourceNotice(DataSource &, DataSource::Notice notice, data::Field *) override;
    void dataSourceDestroyed(DataSource &) override;
    void reloadList();
    DataSource::Link m_listLink{this};
    QString m_keyField;
    QString m_listField;
    QVariantList m_keys;
};

// The picture held by a blob field; JPEG and BMP are recognised by their
// signature, anything else shows nothing.
class DBImage : public Image, public DataBound {
public:
    explicit DBImage(DataSource *source = nullptr, const QString &field = {});
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    // "image/jpeg", "image/bmp", or empty for bytes of no known picture.
    static QString pictureType(const QByteArray &bytes);

    void writeProperties(QJsonObject &out) const override;

private:
    void redraw();
    bool m_stretch = false;
};

} // namespace web
