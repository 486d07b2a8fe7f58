#pragma once
// web::Control and web::Container: the visual components of a form.
//
// A control has a parent container that places it (layout is automatic: a
// container stacks its children in a column or a row, in insertion order) and
// the properties every screen sets: visible, enabled, read-only, colour, text,
// hint, tab order, error text, style classes and size hints. Its owner (the
// form, see `Container::add`) destroys it; the parent only arranges it.
//
// Setting a property marks the control changed; the session sends the changes
// of a whole event to the browser in one batch, before any wait and when the
// event ends. Every text is shown in the browser as text, never as markup.
// A control hidden (itself or by a parent) reaches the browser without its
// texts, only placed: captions of controls hidden by rights never leave the
// server. Its properties follow, whole, when it shows.

#include "platform/base/component.h"
#include "platform/base/signal.h"
#include "platform/web/keys.h"

#include <QColor>
#include <QJsonObject>
#include <QStringList>

namespace web {

class Container;
class Form;
struct UiEvent;

class Control : public base::Component {
public:
    Control();
    ~Control() override;

    // Identity of the control in the browser protocol; unique in the process.
    int id() const { return m_id; }
    // Kind name the browser renderer draws ("button", "edit", ...).
    virtual QString kind() const = 0;

    Container *parent() const { return m_parent; }
    // The nearest form among this control and its owners; nullptr when none.
    Form *form() const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // Background colour; an invalid colour leaves the style sheet's.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // Caption of captioned controls, the value of text inputs. Virtual for the kinds that
    // treat a value set by code apart from one the user typed (a password edit).
    const QString &text() const { return m_text; }
    virtual void setText(const QString &text);

    const QString &hint() const { return m_hint; }
    void setHint(const QString &hint);

    // Position in keyboard order among its siblings, as the screen designed it; the
    // page draws children in their container's order (see Container::reparent).
    int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order);
    bool isTabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop);

    // A non-empty error text draws a red frame and an icon whose tooltip is the text.
    const QString &errorText() const { return m_errorText; }
    void setErrorText(const QString &text);

    // Whether the page selects the whole input when the user enters it.
    bool selectsOnFocus() const { return m_selectOnFocus; }
    void setSelectOnFocus(bool on);

    const QStringList &styleClasses() const { return m_styleClasses; }
    void addStyleClass(const QString &name);
    void removeStyleClass(const QString &name);

    // Size hints in pixels; 0 lets the layout decide.
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setSize(int width, int height);

    // Text shown over the form while this control's event handler runs.
    const QString &waitMask() const { return m_waitMask; }
    void setWaitMask(const QString &text);

    // Moves the browser's focus here once the current event's changes are sent.
    void setFocus();

    // Visible with every parent up to the form, on the active page of any page
    // control on the way and inside no folded panel: what the user can actually see.
    bool isShowing() const;
    // Showing and enabled with every parent: what the user can act on.
    bool acceptsInput() const;
    // Visible with every parent up to the form, whatever page is active.
    bool isVisibleInTree() const;

    base::Signal<KeyEvent &> &keyDown() { return m_keyDown; }
    base::Signal<> &entered() { return m_entered; }
    base::Signal<> &exited() { return m_exited; }

    // Protocol side, used by the session.
    virtual void writeProperties(QJsonObject &out) const;
    // What the page gets: every property, or only kind, name and visibility
    // while the control is hidden (see above), with what it no longer offers.
    void writeForPage(QJsonObject &out) const;
    // Runs one browser event already checked by the session; false when this
    // kind does not know the event.
    virtual bool handleEvent(const UiEvent &event);

protected:
    // Marks the control for the next batch of changes.
    void changed();
    // What a hidden control tells the page beside its kind, name and visibility: what it
    // offers no more while hidden (a button's access key).
    virtual void writeWhileHidden(QJsonObject &) const {}
    // Runs a key event through the form's preview and this control's handlers; returns
    // the key as they left it (`handled` when one of them took it). An Escape none of them
    // took leaves the window by its cancel button, as it does from any other control (the
    // page sends Escape here from controls with key handlers, and from every list).
    KeyEvent runKeyDown(const UiEvent &event);

private:
    // Marks every control inside this one (a container that shows again).
    void changedWithin();
    friend class Container;
    int m_id;
    Container *m_parent = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_readOnly = false;
    bool m_tabStop = true;
    bool m_selectOnFocus = false;
    QColor m_color;
    QString m_text;
    QString m_hint;
    int m_tabOrder = -1;
    QString m_errorText;
    QStringList m_styleClasses;
    int m_width = 0;
    int m_height = 0;
    QString m_waitMask;
    base::Signal<KeyEvent &> m_keyDown;
    base::Signal<> m_entered;
    base::Signal<> m_exited;
};

enum class Layout { Column, Row };

class Container : public Control {
public:
    Container();
    ~Container() override;

    // Creates a control of kind T placed in this container. The frame or form that
    // holds this container owns it (a container outside any owns it itself).
    template <class T, class... Args> T *add(const QString &name, Args &&...args)
    {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T *raw = control.get();
        base::Component *owner = ownerForChildren();
        owner->own(std::move(control), name);
        insertChild(raw);
        return raw;
    }

    const std::vector<Control *> &children() const { return m_children; }
    // Moves an existing control of the same form into this container, after its
    // other children (a child of this container moves to the end).
    void reparent(Control *child);

    Layout layout() const { return m_layout; }
    void setLayout(Layout layout);

    void writeProperties(QJsonObject &out) const override;

private:
    friend class Control;
    base::Component *ownerForChildren();
    Form *placedForm();
    void insertChild(Control *child);
    void removeChild(Control *child);

    std::vector<Control *> m_children;
    Layout m_layout = Layout::Column;
};

} // namespace web
