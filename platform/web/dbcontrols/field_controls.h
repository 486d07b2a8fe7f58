#pragma once
// Text-like data controls: data edit, data memo, number edit and the date and
// time pickers (plain and data-aware). They share `FieldControl`, which shows
// the bound field of the data source's current row and writes what the user
// typed back into it (see FieldBinding); without a data source a control keeps
// its own value, like a plain edit.
//
// Each kind is its own class, not derived from the plain `web::Edit` or from one
// another, so screen-state code that walks a form's components can treat a data
// edit, a memo and a picker each by its own rule, as the screens expect.
//
// The label shown with a bound control is the field's DisplayLabel unless the
// screen set one; the browser mask is the field's EditMask translated (see
// EditMask) unless the screen set one with setInputMask. A bound control is
// read-only in the browser while its dataset cannot be written.
//
// Each data kind takes its data source and field in its constructor:
// `add<web::DBEdit>("dbeNome", dsDoador, "NOME")`.

#include "platform/web/control.h"
#include "platform/web/dbcontrols/edit_mask.h"
#include "platform/web/dbcontrols/field_binding.h"
#include "platform/web/inputs.h"

#include <QDate>

namespace web {

class FieldControl : public Control, public DataBound {
public:
    explicit FieldControl(DataSource *source = nullptr, const QString &field = {});
    ~FieldControl() override;

    QString kind() const override { return QStringLiteral("field"); }
    // "text", "memo", "number", "date", "time", "datetime": how the page draws it.
    virtual QString mode() const = 0;

    // Caption beside the input; the field's DisplayLabel when empty.
    QString label() const;
    void setLabel(const QString &label);
    // A caption that names the input for screen readers without being drawn: a code's
    // description read on the code's row ("Origem [1] [HEMOCENTRO REGIONAL]").
    bool labelHidden() const { return m_labelHidden; }
    void setLabelHidden(bool hidden);

    CharCase charCase() const { return m_charCase; }
    void setCharCase(CharCase c);
    int maxLength() const; // the screen's, else the text field's size
    void setMaxLength(int length);
    // Browser mask ("999.999.999-99"), settable and removable (empty) at run time.
    EditMask inputMask() const;
    void setInputMask(const QString &mask);
    const QString &placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &text);

    // The user changed the value (after it was written to the field, if bound).
    base::Signal<> &changedByUser() { return m_changedByUser; }

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

protected:
    // The text typed, made ready for the field (case, completion); the mask is applied after.
    virtual QString prepare(const QString &typed) const;
    // The text shown when bound (the field's edit text by default).
    virtual QString shownText(const data::Field &field) const;
    // Checks an unbound value; the error text, empty when accepted.
    virtual QString checkUnbound(const QString &value) const;
    // An unbound control that keeps a bad text (marked, not refused) so code can test it.
    virtual bool keepsInvalidText() const { return false; }
    void redraw();

private:
    QString m_label;
    bool m_labelHidden = false;
    CharCase m_charCase = CharCase::Normal;
    int m_maxLength = 0;
    QString m_mask;
    bool m_maskSet = false;
    QString m_placeholder;
    base::Signal<> m_changedByUser;
};

class DBEdit : public FieldControl {
public:
    using FieldControl::FieldControl;
    QString mode() const override { return QStringLiteral("text"); }
};

// Enter makes a new line in a memo; it does not move to the next field.
class DBMemo : public FieldControl {
public:
    using FieldControl::FieldControl;
    QString mode() const override { return QStringLiteral("memo"); }
};

// Numbers only; the arrow keys and the mouse wheel do not change the value.
class DBNumberEdit : public FieldControl {
public:
    using FieldControl::FieldControl;
    QString mode() const override { return QStringLiteral("number"); }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    void writeProperties(QJsonObject &out) const override;

protected:
    QString checkUnbound(const QString &value) const override;

private:
    int m_decimals = 2;
};

enum class PickerKind { Date, Time, DateTime };

// Shared by the plain and the data-aware picker: "dd/mm/yyyy" with a calendar
// whose weeks start on Sunday, or "hh:mm:ss". A date typed partly completes on
// leaving the field ("05/__/____" takes the current month and year). An empty
// date picker reads as the zero date "30/12/1899".
class PickerBase : public FieldControl {
public:
    explicit PickerBase(DataSource *source = nullptr, const QString &field = {});
    QString mode() const override;
    PickerKind pickerKind() const { return m_pickerKind; }
    void setPickerKind(PickerKind kind);
    void writeProperties(QJsonObject &out) const override;

protected:
    QString prepare(const QString &typed) const override;
    QString checkUnbound(const QString &value) const override;
    bool keepsInvalidText() const override { return true; }

private:
    PickerKind m_pickerKind = PickerKind::Date;
};

class DateTimePicker : public PickerBase {
public:
    // The date shown; the zero date when empty or not a date.
    QDate date() const;
    void setDate(const QDate &date);
    QTime time() const;
    void setTime(const QTime &time);
    QDateTime dateTime() const;
    // The text is a whole date (or time) and not empty: bad text is detectable.
    bool isValid() const;
    bool isEmpty() const;
    void clear();
};

class DBDateTimePicker : public PickerBase {
public:
    using PickerBase::PickerBase;
};

// A label that shows the bound field's display text.
class DBText : public Control, public DataBound {
public:
    explicit DBText(DataSource *source = nullptr, const QString &field = {});
    ~DBText() override;
    QString kind() const override { return QStringLiteral("label"); }

private:
    void redraw();
};

} // namespace web
