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

#include "platform/web/dbcontrols/field_binding.h"
#include "platform/web/displays.h"
#include "platform/web/inputs.h"

namespace web {

class DBCheckBox : public CheckBox {
public:
    DBCheckBox();
    DataSource *dataSource() const { return m_binding.dataSource(); }
    void setDataSource(DataSource *source) { m_binding.setDataSource(source); }
    const QString &dataField() const { return m_binding.fieldName(); }
    void setDataField(const QString &name) { m_binding.setFieldName(name); }
    // Texts stored for each state ("S"/"N"); a boolean field stores true/false.
    const QString &valueChecked() const { return m_checkedValue; }
    void setValueChecked(const QString &value);
    const QString &valueUnchecked() const { return m_uncheckedValue; }
    void setValueUnchecked(const QString &value);

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    void redraw();
    FieldBinding m_binding;
    QString m_checkedValue = QStringLiteral("True");
    QString m_uncheckedValue = QStringLiteral("False");
};

// Items shown, `values` stored at the same index (the items themselves when
// `values` is empty).
class DBRadioGroup : public RadioGroup {
public:
    DBRadioGroup();
    DataSource *dataSource() const { return m_binding.dataSource(); }
    void setDataSource(DataSource *source) { m_binding.setDataSource(source); }
    const QString &dataField() const { return m_binding.fieldName(); }
    void setDataField(const QString &name) { m_binding.setFieldName(name); }
    const QStringList &values() const { return m_values; }
    void setValues(const QStringList &values);

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    void redraw();
    FieldBinding m_binding;
    QStringList m_values;
};

class DBComboBox : public ComboBox {
public:
    DBComboBox();
    DataSource *dataSource() const { return m_binding.dataSource(); }
    void setDataSource(DataSource *source) { m_binding.setDataSource(source); }
    const QString &dataField() const { return m_binding.fieldName(); }
    void setDataField(const QString &name) { m_binding.setFieldName(name); }
    // Stored codes at the items' indexes; empty: the item text itself is stored.
    const QStringList &values() const { return m_values; }
    void setValues(const QStringList &values);
    void addItem(const QString &text, const QString &value);

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

protected:
    // The index shown for the field's text; -1 when none. Derived combos map codes.
    virtual int indexOfStored(const QString &stored) const;
    // The text stored for an index; derived combos map to codes.
    virtual QString storedAt(int index) const;
    void redraw();
    FieldBinding m_binding;

private:
    QStringList m_values;
};

// Rows of `listSource` offered by `listField`; the chosen row's `keyField` is stored.
class DBLookupComboBox : public ComboBox, private DataSource::Client {
public:
    DBLookupComboBox();
    ~DBLookupComboBox() override;
    DataSource *dataSource() const { return m_binding.dataSource(); }
    void setDataSource(DataSource *source) { m_binding.setDataSource(source); }
    const QString &dataField() const { return m_binding.fieldName(); }
    void setDataField(const QString &name) { m_binding.setFieldName(name); }
    DataSource *listSource() const { return m_listSource; }
    void setListSource(DataSource *source);
    const QString &keyField() const { return m_keyField; }
    void setKeyField(const QString &name);
    const QString &listField() const { return m_listField; }
    void setListField(const QString &name);
    // The key of the chosen row (null when none).
    QVariant keyValue() const;

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    void dataSourceNotice(DataSource &, DataSource::Notice notice, data::Field *) override;
    void dataSourceDestroyed(DataSource &) override;
    void reloadList();
    void redraw();
    FieldBinding m_binding;
    DataSource *m_listSource = nullptr;
    QString m_keyField;
    QString m_listField;
    QVariantList m_keys;
};

// The picture held by a blob field; JPEG and BMP are recognised by their
// signature, anything else shows nothing.
class DBImage : public Image {
public:
    DBImage();
    DataSource *dataSource() const { return m_binding.dataSource(); }
    void setDataSource(DataSource *source) { m_binding.setDataSource(source); }
    const QString &dataField() const { return m_binding.fieldName(); }
    void setDataField(const QString &name) { m_binding.setFieldName(name); }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    // "image/jpeg", "image/bmp", or empty for bytes of no known picture.
    static QString pictureType(const QByteArray &bytes);

    void writeProperties(QJsonObject &out) const override;

private:
    void redraw();
    FieldBinding m_binding;
    bool m_stretch = false;
};

} // namespace web
