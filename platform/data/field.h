#pragma once
// data::Field: typed access to one column of a dataset's current row, plus the column's
// display and validation rules.
//
// A field belongs to one dataset, which owns it (DataSet::addField / createField). Values
// live in the dataset's rows, never in the field: a field reads and writes the current row
// (the edit buffer while editing). Names of the system's dataset framework map as follows:
//   DisplayLabel -> displayLabel()/setDisplayLabel()   EditMask -> editMask()/setEditMask()
//   CustomConstraint, ConstraintErrorMessage, Required, DefaultExpression, DisplayFormat,
//   Origin, ReadOnly, Visible, ProviderFlags, FieldKind, Size -> the same in lowerCamelCase
//   AsString/AsInteger/AsLargeInt/AsFloat/AsDateTime/AsBoolean -> asX()/setAsX()
//   Value -> value()/setValue()   IsNull -> isNull()   Clear -> clear()
//   Text -> text()/setText() (through onSetText)       DisplayText -> displayText()
//   OldValue, NewValue -> oldValue(), newValue()/setNewValue(), hasNewValue()
//   OnChange, OnValidate -> events().onChange ... (signals: every handler connected runs)
//   OnSetText, OnGetText -> events().onSetText ... (one handler each: each gives the answer)
//
// Assignment rules: the dataset must be in edit or insert state ("Dataset not in edit or
// insert mode"), except calculated fields inside onCalcFields and delta fields inside a
// provider's handlers (where the assignment sets the new value). An empty text assigned to
// a text field stores null. Text longer than the field's size is refused, never cut.
// Conversions are exact and range-checked; a refused value throws data::Error with a
// conversion code and the dataset framework's text ("'abc' is not a valid integer value",
// "... floating point ..."); a date or time text that cannot be read is refused with the text
// module's Portuguese reason ("\"01/01/45\" não é uma data válida: o ano deve ter quatro
// dígitos ..."). Texts read: decimals with '.' or ',' ("1.234,56" too), dates, times and
// timestamps as platform/text/date_text.h reads them (four-digit years); texts written by
// asString(): numbers with '.', dates "dd/MM/yyyy", timestamps "dd/MM/yyyy hh:mm:ss" (the date
// alone at midnight), True/False.
// onValidate sees the new value and refuses it by throwing (the old value comes back, and
// the validators after it do not run); onChange runs after every assignment, programmatic
// ones included, even when the value is the same, and may assign fields again (re-entering
// itself).
#include "platform/base/signal.h"
#include "platform/data/types.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace data {

class DataSet;

class Field {
public:
    struct Events {
        base::Signal<Field &> onChange;
        base::Signal<Field &> onValidate;
        // Replaces setText(): the handler stores what it wants (usually with setAsString).
        std::function<void(Field &, const QString &text)> onSetText;
        // Replaces text()/displayText(): the handler writes the text to show.
        std::function<void(Field &, QString &text, bool forDisplay)> onGetText;
    };

    Field(const QString &fieldName, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    virtual ~Field();
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    DataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_fieldName; }
    // Component name; for fields made by the system's calculated-field helper it is the
    // dataset's name followed by the field name.
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    FieldType dataType() const { return m_type; }
    FieldKind fieldKind() const { return m_kind; }
    void setFieldKind(FieldKind kind); // only while the dataset is closed
    bool isCalculated() const { return m_kind != FieldKind::Data; }
    int index() const { return m_index; } // position among the dataset's fields
    bool isText() const;                  // String, FixedChar, Memo

    // Size: characters of a text field. Changing it needs a closed dataset ("Cannot perform
    // this operation on an open dataset") and a text or blob field ("Invalid field size";
    // 0 is accepted on any field).
    int size() const { return m_size; }
    void setSize(int size);
    int precision() const { return m_precision; }
    void setPrecision(int precision) { m_precision = precision; }
    int scale() const { return m_scale; } // decimals of a Numeric field
    void setScale(int scale);             // closed dataset only
    // The character set a text field's column stores in (FieldDef::charset; empty: unknown),
    // and the position of the first character of `text` it cannot hold (-1: none, or the
    // set is unknown). Values are not checked against it: the controls that take typed text
    // ask before they write.
    const QString &charset() const { return m_charset; }
    void setCharset(const QString &charset) { m_charset = charset; }
    qsizetype firstUnstorable(const QString &text) const;

    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    const QString &editMask() const { return m_editMask; }
    void setEditMask(const QString &mask) { m_editMask = mask; }
    // Checked on post: "VALUE IS NOT NULL", or a condition on VALUE in the filter syntax
    // (VALUE > 0, VALUE IN ('S','N') ...). A failure raises data::Error with
    // constraintErrorMessage() (or "Record or field constraint failed." when it is empty).
    const QString &customConstraint() const { return m_customConstraint; }
    void setCustomConstraint(const QString &c) { m_customConstraint = c; }
    const QString &constraintErrorMessage() const { return m_constraintErrorMessage; }
    void setConstraintErrorMessage(const QString &m) { m_constraintErrorMessage = m; }
    // Refused on post when null: "Field 'NAME' must have a value".
    bool required() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    // A literal (number, 'text', or text as is) put in the field of every new row.
    const QString &defaultExpression() const { return m_defaultExpression; }
    void setDefaultExpression(const QString &e) { m_defaultExpression = e; }
    // Pattern of displayText() for numbers ("R$ #,##0.00": '.' marks the decimals, ',' asks for
    // groups, other text is kept) and dates and times ("dd/mm/yyyy hh:nn"), written by the text
    // module's display formats with the Brazilian settings.
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &f) { m_displayFormat = f; }
    bool currency() const { return m_currency; }
    void setCurrency(bool c) { m_currency = c; }
    const QString &origin() const { return m_origin; }
    void setOrigin(const QString &o) { m_origin = o; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool r) { m_readOnly = r; }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    int displayWidth() const { return m_displayWidth > 0 ? m_displayWidth : m_size; }
    void setDisplayWidth(int w) { m_displayWidth = w; }
    ProviderFlags providerFlags() const { return m_providerFlags; }
    void setProviderFlags(ProviderFlags flags) { m_providerFlags = flags; }

    // Values of the current row.
    QVariant value() const;
    void setValue(const QVariant &value);
    bool isNull() const;
    void clear();             // assigns null
    QString asString() const; // "" when null
    void setAsString(const QString &text);
    int asInteger() const; // 0 when null
    void setAsInteger(int v);
    qint64 asLargeInt() const;
    void setAsLargeInt(qint64 v);
    double asFloat() const; // 0 when null
    void setAsFloat(double v);
    QDateTime asDateTime() const; // invalid when null
    void setAsDateTime(const QDateTime &v);
    QDate asDate() const;
    void setAsDate(const QDate &v);
    bool asBoolean() const;
    void setAsBoolean(bool v);
    QByteArray asBytes() const;
    // Edit text: through onGetText/onSetText when set, else asString()/setAsString().
    QString text() const;
    void setText(const QString &text);
    QString displayText() const; // onGetText, else displayFormat, else asString

    // Values of a change: in a delta dataset the row's original and new value; in a client
    // dataset the value the row had when loaded (or last merged) and the current value.
    // newValue() is null both when unassigned and when assigned null: tell them apart with
    // hasNewValue(). setNewValue() is for a provider's handlers, on the delta.
    QVariant oldValue() const;
    QVariant newValue() const;
    bool hasNewValue() const;
    void setNewValue(const QVariant &value);

    Events &events() { return m_events; }
    const Events &events() const { return m_events; }

    // Converts a value to this field's storage type, throwing the framework's conversion
    // messages; used by setValue and by datasets loading rows.
    QVariant convert(const QVariant &value) const;

private:
    friend class DataSet;
    friend class ClientDataSet;
    friend class DeltaDataSet;
    friend class Provider;
    void assign(const QVariant &converted);

    DataSet *m_dataSet = nullptr;
    int m_index = -1;
    int m_column = -1; // column in the row (data, internal calc) or in the calc buffer
    QString m_fieldName;
    QString m_name;
    FieldType m_type;
    FieldKind m_kind;
    int m_size = 0;
    int m_precision = 0;
    int m_scale = 0;
    QString m_charset;
    QString m_displayLabel;
    QString m_editMask;
    QString m_customConstraint;
    QString m_constraintErrorMessage;
    QString m_defaultExpression;
    QString m_displayFormat;
    QString m_origin;
    bool m_required = false;
    bool m_currency = false;
    bool m_readOnly = false;
    bool m_visible = true;
    bool m_autoCreated = false;
    int m_displayWidth = 0;
    ProviderFlags m_providerFlags = ProviderFlag::InUpdate | ProviderFlag::InWhere;
    Events m_events;
};

} // namespace data
