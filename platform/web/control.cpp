/*
 * Holds the state shared by all controls, tells the form when it changes, and decides what the
 * page gets and which input counts. Setters store a value and call changed(), which passes the
 * control to its form; writeForPage later writes either the full properties or a short form for
 * hidden controls. Two separate chains are in use: owners lead to the form that is notified,
 * parents decide where a control is placed, whether it shows and where it is registered.
 */
#include "platform/web/control.h"

#include "platform/web/containers.h"
#include "platform/web/form.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QJsonArray>

#include <algorithm>
#include <atomic>

namespace web {

namespace {
// Sessions run on threads of their own and share this counter. Only the uniqueness of the ids
// matters, so relaxed ordering is enough.
std::atomic<int> nextId{1};
} // namespace

Control::Control() : m_id(nextId.fetch_add(1, std::memory_order_relaxed))
{
}

// Leaves the parent's child list, so the parent keeps no dangling pointer. By now only the Control
// part of the object is left: virtual calls and casts made from removeChild no longer see the
// derived class.
Control::~Control()
{
    if (m_parent)
        m_parent->removeChild(this);
}

Form *Control::form() const
{
    for (const base::Component *c = this; c; c = c->owner())
        if (auto *f = dynamic_cast<const Form *>(c))
            return const_cast<Form *>(f);
    return nullptr;
}

// Without a form the new value is just stored. This happens in Button's constructor, which sets
// the caption before the button has an owner.
void Control::changed()
{
    if (Form *f = form())
        f->markChanged(this);
}

// The return leaves the calling setter when the value is the same, so code placed after the macro
// would run only on a real change. It expands to several statements and needs a braced body.
#define WEB_SETTER(member, value)                                                                                      \
    if (member == value)                                                                                               \
        return;                                                                                                        \
    member = value;                                                                                                    \
    changed();

void Control::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed();
    // What was inside went to the page without its texts; they follow now.
    if (visible)
        changedWithin();
}

// Marks every descendant, including those still hidden by a flag of their own; writeForPage
// chooses the form each one is written in.
void Control::changedWithin()
{
    if (auto *container = dynamic_cast<Container *>(this))
        for (Control *child : container->children()) {
            child->changed();
            child->changedWithin();
        }
}
void Control::setEnabled(bool enabled)
{
    WEB_SETTER(m_enabled, enabled)
}
void Control::setReadOnly(bool readOnly)
{
    WEB_SETTER(m_readOnly, readOnly)
}
void Control::setColor(const QColor &color)
{
    WEB_SETTER(m_color, color)
}
void Control::setText(const QString &text)
{
    WEB_SETTER(m_text, text)
}
void Control::setHint(const QString &hint)
{
    WEB_SETTER(m_hint, hint)
}
void Control::setTabOrder(int order)
{
    WEB_SETTER(m_tabOrder, order)
}
void Control::setTabStop(bool tabStop)
{
    WEB_SETTER(m_tabStop, tabStop)
}
void Control::setErrorText(const QString &text)
{
    WEB_SETTER(m_errorText, text)
}
void Control::setWaitMask(const QString &text)
{
    WEB_SETTER(m_waitMask, text)
}
void Control::setSelectOnFocus(bool on)
{
    WEB_SETTER(m_selectOnFocus, on)
}

void Control::addStyleClass(const QString &name)
{
    if (m_styleClasses.contains(name))
        return;
    m_styleClasses.append(name);
    changed();
}

void Control::removeStyleClass(const QString &name)
{
    if (m_styleClasses.removeAll(name) > 0)
        changed();
}

void Control::setSize(int width, int height)
{
    if (m_width == width && m_height == height)
        return;
    m_width = width;
    m_height = height;
    changed();
}

void Control::setFocus()
{
    // Focus is a one-time message to the page, not stored state: without a form in a session the
    // request is dropped.
    Form *f = form();
    if (f && f->session())
        f->session()->post(QJsonObject{{"op", "focus"}, {"id", m_id}});
}

bool Control::isShowing() const
{
    for (const Control *c = this; c; c = c->m_parent) {
        if (!c->m_visible)
            return false;
        // A folded panel hides its contents but not itself, since its strip must still take the
        // event that unfolds it.
        if (auto *panel = dynamic_cast<const Panel *>(c); panel && panel != this && panel->isCollapsed())
            return false;
        if (auto *sheet = dynamic_cast<const TabSheet *>(c))
            if (PageControl *pages = sheet->pageControl(); pages && pages->activePage() != sheet)
                return false;
    }
    return true;
}

// Looks at the visible flags alone, unlike isShowing. Controls in a folded panel or on an inactive
// sheet count as visible here and are written in full, so folding or changing the page needs no
// changedWithin().
bool Control::isVisibleInTree() const
{
    for (const Control *c = this; c; c = c->m_parent)
        if (!c->m_visible)
            return false;
    return true;
}

bool Control::acceptsInput() const
{
    // One disabled ancestor is enough to refuse input for everything inside it.
    for (const Control *c = this; c; c = c->m_parent)
        if (!c->m_enabled)
            return false;
    return isShowing();
}

void Control::writeProperties(QJsonObject &out) const
{
    out["kind"] = kind();
    out["name"] = name();
    out["text"] = m_text;
    out["visible"] = m_visible;
    out["enabled"] = m_enabled;
    out["readOnly"] = m_readOnly;
    // An invalid QColor would give the name "#000000", so the empty string keeps "no colour" apart
    // from black.
    out["color"] = m_color.isValid() ? m_color.name() : QString();
    out["hint"] = m_hint;
    out["tabOrder"] = m_tabOrder;
    out["tabStop"] = m_tabStop;
    out["error"] = m_errorText;
    out["selectOnFocus"] = m_selectOnFocus;
    out["classes"] = QJsonArray::fromStringList(m_styleClasses);
    out["width"] = m_width;
    out["height"] = m_height;
    out["wait"] = m_waitMask;
    // Which optional events the page should send for this control.
    const Form *f = form();
    QJsonArray events;
    // With key preview on, the form must see keys pressed in any of its controls, so even a
    // control without a handler asks for them.
    if (m_keyDown.isConnected() || (f && f->keyPreview() && f != this))
        events.append("keydown");
    if (m_entered.isConnected())
        events.append("enter");
    if (m_exited.isConnected())
        events.append("exit");
    out["events"] = events;
}

void Control::writeForPage(QJsonObject &out) const
{
    // The form itself is the page's window; only what is placed on it hides.
    if (m_parent && !isVisibleInTree()) {
        out["kind"] = kind();
        out["name"] = name();
        // This is the control's own flag: a visible control inside a hidden container writes true
        // here and still gets the short form.
        out["visible"] = m_visible;
        writeWhileHidden(out);
        return;
    }
    writeProperties(out);
}

KeyEvent Control::runKeyDown(const UiEvent &event)
{
    // One key passes three stages: the form's preview, the control's handlers, then the form's
    // cancel button for Escape. Once it is marked handled, the later stages are skipped. The form
    // itself skips the first and last, so its own handlers run once. The key is returned so that a
    // caller can see whether it was handled.
    KeyEvent key = event.key;
    Form *f = form();
    if (f && f != this && f->keyPreview())
        f->keyDown().fire(key);
    if (!key.handled)
        m_keyDown.fire(key);
    if (!key.handled && key.key == Key::Escape && f && f != this)
        f->pressCancelButton();
    return key;
}

// Derived classes take their own event types first and pass the rest here; false means that nobody
// knew the type. A key press counts as dealt with even if no handler took it.
bool Control::handleEvent(const UiEvent &event)
{
    if (event.type == QLatin1String("keydown")) {
        runKeyDown(event);
        return true;
    }
    if (event.type == QLatin1String("enter")) {
        m_entered.fire();
        return true;
    }
    if (event.type == QLatin1String("exit")) {
        m_exited.fire();
        return true;
    }
    return false;
}

// ---- Container ----

Container::Container() = default;

Container::~Container()
{
    destroyOwned();
    // Children still listed here belong to another owner, such as a frame whose inner panel is
    // destroyed first. Clearing their parent keeps their destructors from calling into this dead
    // container.
    for (Control *child : m_children)
        child->m_parent = nullptr;
}

base::Component *Container::ownerForChildren()
{
    // The nearest frame or form among this container and its owners.
    for (base::Component *c = this; c; c = c->owner())
        if (dynamic_cast<Form *>(c) || dynamic_cast<Frame *>(c))
            return c;
    return this;
}

void Container::insertChild(Control *child)
{
    // Leaving the old parent first keeps the child in one list only and unregisters it from the
    // old form before the new one registers it. Inserting it again into the same container moves
    // it to the end.
    if (child->m_parent)
        child->m_parent->removeChild(child);
    child->m_parent = this;
    m_children.push_back(child);
    if (Form *f = placedForm())
        f->registerTree(child);
}

void Container::removeChild(Control *child)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    child->m_parent = nullptr;
    // The form is looked up from this container, because the child's own link upwards has just
    // been cut.
    if (Form *f = placedForm())
        f->unregisterTree(child);
}

Form *Container::placedForm()
{
    // The form at the top of the parent chain: where this container is shown.
    Control *top = this;
    while (top->parent())
        top = top->parent();
    // Gives nullptr while the container is not yet placed under a form, and also once a form's
    // destruction has reached ~Container, when the object is no longer a Form.
    return dynamic_cast<Form *>(top);
}

// Moves only the place on the screen: the owner, and with it the lifetime, stays the same.
void Container::reparent(Control *child)
{
    if (child != this)
        insertChild(child);
}

void Container::setLayout(Layout layout)
{
    if (m_layout == layout)
        return;
    m_layout = layout;
    changed();
}

void Container::writeProperties(QJsonObject &out) const
{
    Control::writeProperties(out);
    out["layout"] = m_layout == Layout::Row ? "row" : "column";
}

} // namespace web
