#pragma once
// TUniVelantriDBComboBox: a data combo whose items show words and whose `Values` hold the
// codes stored in the field, index by index. A field holding a code that is not in
// `Values`, or whose caption is missing from the items, shows nothing; a caption without
// a code (or no choice) stores the empty text. It is a pick list, not a free-text box,
// unless its Tag is 88, in which case it takes the style it is given: csDropDown lets the
// user type, and a typed text stores the code of the caption it names (or the empty text).

#include "platform/web/dbcontrols/choice_controls.h"

enum class TComboBoxStyle { csDropDown, csDropDownList };

class TUniVelantriDBComboBox : public web::DBComboBox {
public:
    explicit TUniVelantriDBComboBox(web::DataSource *source = nullptr, const QString &field = {});

    const QStringList &Values() const { return values(); }
    void setValues(const QStringList &valores) { web::DBComboBox::setValues(valores); }
    // Appends a caption and its code.
    void AddItems(const QString &AText, const QString &AValue) { addItem(AText, AValue); }

    TComboBoxStyle Style() const { return m_style; }
    void setStyle(TComboBoxStyle pedido);

protected:
    int indexOfStored(const data::Field &field) const override;
    QVariant storedAt(int index) const override;

private:
    TComboBoxStyle m_style = TComboBoxStyle::csDropDownList;
};
