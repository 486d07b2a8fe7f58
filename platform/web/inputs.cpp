/*
 * Keeps input values in step between server and page. A setter that finds a new value stores it
 * and calls changed(); writeProperties() writes the state for the page, each class adding to what
 * its base wrote. User input enters through handleEvent(), which checks the value's type or range,
 * stores it and fires the changed-by-user signal only when something differs. Event types a class
 * does not know go to its base, and a result of false means the event is refused.
 */
#include "platform/web/inputs.h"

#include "platform/web/protocol.h"

#include <QJsonArray>
#include <QVariantList>

namespace web {

void Edit::setText(const QString &text)
{
    // Counted even when the new value equals the old one: the text sent is empty either way, so
    // the count is the page's only sign that code has set a value.
    if (isPassword()) {
        ++m_passwordResets;
        changed();
    }
    Control::setText(text);
}

void Edit::setCharCase(CharCase c)
{
    if (m_charCase == c)
        return;
    m_charCase = c;
    changed();
}

void Edit::setPasswordChar(QChar c)
{
    if (m_passwordChar == c)
        return;
    m_passwordChar = c;
    changed();
}

void Edit::setMaxLength(int length)
{
    if (m_maxLength == length)
        return;
    m_maxLength = length;
    changed();
}

void Edit::setInputMask(const QString &mask)
{
    if (m_inputMask == mask)
        return;
    m_inputMask = mask;
    changed();
}

void Edit::setPlaceholder(const QString &text)
{
    if (m_placeholder == text)
        return;
    m_placeholder = text;
    changed();
}

QString Edit::normalize(const QString &value) const
{
    QString v = value;
    // Case comes before length because upper-casing can lengthen a text: with Upper and a limit of
    // 3, "maß" becomes "MASS" and is then cut to "MAS".
    if (m_charCase == CharCase::Upper)
        v = v.toUpper();
    else if (m_charCase == CharCase::Lower)
        v = v.toLower();
    if (m_maxLength > 0 && v.size() > m_maxLength)
        v.truncate(m_maxLength);
    return v;
}

void Edit::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["charCase"] = m_charCase == CharCase::Upper ? "upper" : m_charCase == CharCase::Lower ? "lower" : "";
    out["password"] = isPassword();
    // Must follow the base call, so that the empty text replaces any value written there.
    if (isPassword()) {
        out["text"] = QString();
        out["reset"] = m_passwordResets;
    }
    out["maxLength"] = m_maxLength;
    out["mask"] = m_inputMask;
    out["placeholder"] = m_placeholder;
}

bool Edit::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("change"))
        return Control::handleEvent(event);
    if (!event.value.isString())
        return false;
    const QString value = normalize(event.value.toString());
    if (value == text())
        return true;
    // Calls the base on purpose: Edit::setText() would raise the reset count of a password edit
    // and so empty the input the user has just filled.
    Control::setText(value); // the page holds it already
    m_changed.fire();
    return true;
}

QStringList Memo::lines() const
{
    // An empty text gives a list of one empty line, not an empty list.
    return text().split(QLatin1Char('\n'));
}

void CheckBox::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    changed();
}

void CheckBox::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["checked"] = m_checked;
}

bool CheckBox::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("change"))
        return Control::handleEvent(event);
    if (!event.value.isBool())
        return false;
    if (event.value.toBool() != m_checked) {
        setChecked(event.value.toBool());
        m_changed.fire();
    }
    return true;
}

void ItemList::setItems(const QStringList &items)
{
    // Done before the comparison, so that setting the same texts again still drops the values
    // addItem() stored with them.
    m_data = QVariantList(items.size()); // the values stay on the server: nothing to send
    if (m_items == items)
        return;
    m_items = items;
    // An index that still fits is kept whatever item now stands there: index 2 survives a new list
    // of three, while a list of two resets it to -1.
    if (m_index >= m_items.size())
        m_index = -1;
    changed();
}

void ItemList::addItem(const QString &text, const QVariant &data)
{
    // Both lists grow together, so one index serves the text and its value.
    m_items.append(text);
    m_data.append(data);
    changed();
}

QVariant ItemList::itemData(int index) const
{
    return index >= 0 && index < m_data.size() ? m_data[index] : QVariant();
}

void ItemList::setItemIndex(int index)
{
    // Code that passes a bad index gets "none picked"; handleEvent() refuses the same index from
    // the page instead.
    if (index < -1 || index >= m_items.size())
        index = -1;
    if (m_index == index)
        return;
    m_index = index;
    if (textIsPickedItem())
        setText(currentItem());
    changed();
}

QString ItemList::currentItem() const
{
    return m_index >= 0 && m_index < m_items.size() ? m_items[m_index] : QString();
}

void ItemList::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["items"] = QJsonArray::fromStringList(m_items);
    out["index"] = m_index;
}

bool ItemList::handleEvent(const UiEvent &event)
{
    if (event.type != QLatin1String("select"))
        return Control::handleEvent(event);
    // A value that is no whole number becomes -2 and is refused with the out-of-range ones, while
    // -1 is a valid choice of nothing.
    const int index = event.value.toInt(-2);
    if (index < -1 || index >= m_items.size())
        return false;
    if (index != m_index) {
        setItemIndex(index);
        m_changed.fire();
    }
    return true;
}

void RadioGroup::setColumns(int columns)
{
    if (m_columns == columns || columns < 1)
        return;
    m_columns = columns;
    changed();
}

void RadioGroup::writeProperties(QJsonObject &out) const
{
    ItemList::writeProperties(out);
    out["columns"] = m_columns;
}

void ComboBox::setFreeText(bool on)
{
    if (m_freeText == on)
        return;
    m_freeText = on;
    changed();
}

void ComboBox::writeProperties(QJsonObject &out) const
{
    ItemList::writeProperties(out);
    out["freeText"] = m_freeText;
}

int ComboBox::typedIndex(const UiEvent &event) const
{
    // -2 is kept apart from the -1 of indexOf(), which means a typed text that matches no item.
    if (!m_freeText || event.type != QLatin1String("change") || !event.value.isString())
        return -2;
    return int(items().indexOf(event.value.toString()));
}

bool ComboBox::handleEvent(const UiEvent &event)
{
    const int index = typedIndex(event);
    if (index == -2)
        return ItemList::handleEvent(event);
    const QString typed = event.value.toString();
    if (index == itemIndex() && typed == text())
        return true;
    // The index goes first because setItemIndex() also sets the text: going from item 1 to a free
    // text "abc" gives index -1 and an empty text, which the next line replaces with "abc".
    setItemIndex(index);
    setText(typed);
    changedByUser().fire();
    return true;
}

} // namespace web
