#pragma once
// Input controls: edit, memo, check box, radio group, combo box. Their value
// comes back from the browser with a "change" event (on leaving the field, on
// Enter, or on a pick); a read-only or disabled control refuses it. The value
// held here is what handlers read; setting it from code sends it to the page.

#include "platform/web/control.h"

#include <QVariant>

namespace web {

enum class CharCase { Normal, Upper, Lower };

// Single-line text input; `text()` is its value.
//
// A password edit (a password character set) keeps its value on the server: the page gets
// an empty text, at creation, after a change by code and after the user's own typing, so the
// value is in no message, no page and no test driver's mirror. What the user types still
// comes back as a change. When code sets the value, the page only empties its input.
class Edit : public Control {
public:
    QString kind() const override { return QStringLiteral("edit"); }

    // By code: for a password edit the page's input is emptied (see above).
    void setText(const QString &text) override;

    CharCase charCase() const { return m_charCase; }
    void setCharCase(CharCase c);
    // A non-null character hides the typed text (passwords; see above).
    QChar passwordChar() const { return m_passwordChar; }
    bool isPassword() const { return !m_passwordChar.isNull(); }
    void setPasswordChar(QChar c);
    int maxLength() const { return m_maxLength; } // 0: no limit
    void setMaxLength(int length);
    // Browser-side input mask ("99/99/9999"; 9 digit, a letter, * any); empty for none.
    const QString &inputMask() const { return m_inputMask; }
    void setInputMask(const QString &mask);
    const QString &placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &text);

    // Value changed by the user (not by code).
    base::Signal<> &changedByUser() { return m_changed; }

    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

protected:
    // Applies the char case and length limit to a value coming from the page.
    virtual QString normalize(const QString &value) const;

private:
    CharCase m_charCase = CharCase::Normal;
    QChar m_passwordChar;
    int m_passwordResets = 0; // values set by code into a password edit: the page empties its input
    int m_maxLength = 0;
    QString m_inputMask;
    QString m_placeholder;
    base::Signal<> m_changed;
};

// Multi-line text; Enter makes a new line instead of moving to the next field.
class Memo : public Edit {
public:
    QString kind() const override { return QStringLiteral("memo"); }
    QStringList lines() const;
};

class CheckBox : public Control {
public:
    QString kind() const override { return QStringLiteral("check"); }
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    base::Signal<> &changedByUser() { return m_changed; }
    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

private:
    bool m_checked = false;
    base::Signal<> m_changed;
};

// A list of texts with one picked item; index -1 is none.
class ItemList : public Control {
public:
    const QStringList &items() const { return m_items; }
    // Replaces the items; none of them carries a value.
    void setItems(const QStringList &items);
    // Appends an item that carries a value of the caller's (a code kept beside the text
    // shown); itemData() gives it back, null for items without one.
    void addItem(const QString &text, const QVariant &data = {});
    QVariant itemData(int index) const;
    void clearItems() { setItems({}); }
    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    QString currentItem() const;
    base::Signal<> &changedByUser() { return m_changed; }
    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

protected:
    // Whether text() is the picked item's text (a combo's) rather than a caption of the
    // list's own (a radio group's, which stays whatever is picked).
    virtual bool textIsPickedItem() const { return true; }

private:
    QStringList m_items;
    QVariantList m_data;
    int m_index = -1;
    base::Signal<> m_changed;
};

// A group of radio buttons, `columns` side by side, under its caption (its text).
class RadioGroup : public ItemList {
public:
    QString kind() const override { return QStringLiteral("radio"); }
    int columns() const { return m_columns; }
    void setColumns(int columns);
    void writeProperties(QJsonObject &out) const override;

protected:
    bool textIsPickedItem() const override { return false; }

private:
    int m_columns = 1;
};

// A drop-down list; the text of the picked item is also its `text()`. With free text the
// user may also type a text of his own: a typed text that is one of the items picks that
// item, any other picks none and is kept as `text()`.
class ComboBox : public ItemList {
public:
    QString kind() const override { return QStringLiteral("combo"); }
    bool allowsFreeText() const { return m_freeText; }
    void setFreeText(bool on);
    void writeProperties(QJsonObject &out) const override;
    bool handleEvent(const UiEvent &event) override;

protected:
    // The item a typed text picks (-1: none); -2 when the event is no typed text.
    int typedIndex(const UiEvent &event) const;

private:
    bool m_freeText = false;
};

} // namespace web
