/*
 * Maps between the code stored in the field and an item's position, in both directions, with -1
 * and the empty text for no match.
 */
#include "core/shell/UniVelantriDBComboBox.h"

#include "platform/data/field.h"

TUniVelantriDBComboBox::TUniVelantriDBComboBox(web::DataSource *source, const QString &field)
    : web::DBComboBox(source, field)
{
}

void TUniVelantriDBComboBox::setStyle(TComboBoxStyle pedido)
{
    m_style = tag() == 88 ? pedido : TComboBoxStyle::csDropDownList;
    setFreeText(m_style == TComboBoxStyle::csDropDown);
}

int TUniVelantriDBComboBox::indexOfStored(const data::Field &field) const
{
    // With codes A, B, C but two captions, C gives 2, which becomes -1.
    const int indice = int(values().indexOf(field.asString()));
    return indice < items().size() ? indice : -1;
}

QVariant TUniVelantriDBComboBox::storedAt(int index) const
{
    return index < 0 ? QString() : values().value(index);
}
