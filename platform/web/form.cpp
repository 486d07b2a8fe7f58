/*
 * Runs a window's life and reports its changes to the page. Opening and closing are asked of the
 * session, and becomeOpen marks the form for a full send. Controls are kept in a map by id;
 * changes gather as a set of dirty ids or as a structure flag. takeChanges empties both into
 * operations: the whole tree when the structure changed, otherwise one property set per dirty
 * control. Events from the page come in through handleEvent.
 */
#include "platform/web/form.h"

#include "platform/web/access_keys.h"
#include "platform/web/button.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QJsonArray>

namespace web {

Form::Form() : m_session(Session::current())
{
    setVisible(true);
}

Form::~Form() = default;

void Form::show()
{
    if (m_session && !m_open)
        m_session->formOpened(this, false);
}

ModalResult Form::showModal()
{
    if (!m_session)
        return ModalResult::None;
    // A form that is already open is not opened again; the call only waits for it. The old result
    // is cleared before opening, or a reused form would start with its last answer.
    if (!m_open) {
        m_modalResult = ModalResult::None;
        m_session->formOpened(this, true);
    }
    return m_session->waitFor(this);
}

void Form::open(std::function<void(ModalResult)> onClosed)
{
    // An open form keeps its earlier callback: this call is then ignored, onClosed included.
    if (!m_session || m_open)
        return;
    m_onClosed = std::move(onClosed);
    m_modalResult = ModalResult::None;
    m_session->formOpened(this, true);
}

void Form::close()
{
    if (!m_open || !m_session)
        return;
    // A modal form closed with no result set, as from the window's close button, answers Cancel.
    if (m_modal && m_modalResult == ModalResult::None)
        m_modalResult = ModalResult::Cancel;
    m_session->formClosed(this);
}

void Form::setModalResult(ModalResult result)
{
    // The result is stored even when the form is closed or not modal; only an open modal form
    // closes on it, and None never closes it.
    m_modalResult = result;
    if (result != ModalResult::None && m_modal && m_open)
        close();
}

void Form::setCloseButton(bool on)
{
    if (m_closeButton == on)
        return;
    m_closeButton = on;
    changed();
}

void Form::setKeyPreview(bool on)
{
    if (m_keyPreview == on)
        return;
    m_keyPreview = on;
    m_structureChanged = true; // every control's key flag changes
}

void Form::showMask(const QString &text)
{
    if (m_mask == text)
        return;
    m_mask = text;
    changed();
}

Control *Form::controlById(int id) const
{
    if (id == this->id())
        return const_cast<Form *>(this);
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void Form::writeProperties(QJsonObject &out) const
{
    Container::writeProperties(out);
    out["modal"] = m_modal;
    out["mask"] = m_mask;
    out["keyPreview"] = m_keyPreview;
    out["closeButton"] = m_closeButton;
}

bool Form::handleEvent(const UiEvent &event)
{
    if (event.type == QLatin1String("close")) {
        // Only windows have a close button; the page-filling main form has none.
        if (!m_modal || !m_closeButton)
            return false;
        close();
        return true;
    }
    if (event.type == QLatin1String("keydown")) {
        KeyEvent key = event.key;
        keyDown().fire(key);
        return true;
    }
    return Container::handleEvent(event);
}

namespace {
// Goes depth first in child order, so a button inside a panel comes before the panel's next
// sibling.
void buttonsInPageOrder(Container &container, std::vector<Button *> &out)
{
    for (Control *child : container.children()) {
        if (auto *b = dynamic_cast<Button *>(child))
            out.push_back(b);
        if (auto *inner = dynamic_cast<Container *>(child))
            buttonsInPageOrder(*inner, out);
    }
}

QJsonObject node(const Control *control)
{
    QJsonObject out;
    out["id"] = control->id();
    control->writeForPage(out);
    if (auto *container = dynamic_cast<const Container *>(control)) {
        QJsonArray children;
        for (const Control *child : container->children())
            children.append(node(child));
        out["children"] = children;
    }
    return out;
}
} // namespace

QJsonObject Form::tree() const
{
    return node(this);
}

void Form::updateAccessKeys()
{
    std::vector<Button *> buttons;
    buttonsInPageOrder(*this, buttons);
    std::vector<Button *> shown;
    std::vector<AccessKeyWish> wishes;
    for (Button *b : buttons) {
        if (b->isShowing() && !plainCaption(b->text()).trimmed().isEmpty()) {
            // Both lists grow together, so keys[i] belongs to shown[i]. With a hidden button
            // between two shown ones, the second shown has index 1 and the hidden one has its key
            // cleared.
            shown.push_back(b);
            wishes.push_back({b->text(), !b->isTabStop()});
        } else {
            b->setAccessKey({});
        }
    }
    const std::vector<AccessKey> keys = assignAccessKeys(wishes);
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->setAccessKey(keys[i]);
}

bool Form::pressCancelButton()
{
    std::vector<Button *> buttons;
    buttonsInPageOrder(*this, buttons);
    for (Button *b : buttons) {
        // The first cancel button in page order that accepts input is clicked; later ones are not
        // tried.
        if (b->isCancel() && b->acceptsInput()) {
            b->click();
            return true;
        }
    }
    return false;
}

bool Form::takeChanges(QJsonArray &ops)
{
    if (!m_open)
        return false;
    // Runs before anything is written, so new access keys go out in the same batch.
    if (m_structureChanged || !m_dirty.empty())
        updateAccessKeys();
    if (m_structureChanged) {
        ops.append(QJsonObject{{"op", "form"}, {"form", tree()}});
        m_structureChanged = false;
        // The full tree already holds the properties of every control, so single updates would
        // only repeat them.
        m_dirty.clear();
        return true;
    }
    if (m_dirty.empty())
        return false;
    for (int id : m_dirty) {
        // Dirty ids 5 and 9 give two "set" operations; an id with no control in the map is
        // skipped.
        if (Control *c = controlById(id)) {
            QJsonObject props;
            c->writeForPage(props);
            ops.append(QJsonObject{{"op", "set"}, {"id", id}, {"props", props}});
        }
    }
    m_dirty.clear();
    return true;
}

void Form::markChanged(Control *control)
{
    // A closed form needs no record, because becomeOpen has the whole tree sent.
    if (m_open)
        m_dirty.insert(control->id());
}

void Form::registerTree(Control *control)
{
    m_controls[control->id()] = control;
    if (auto *container = dynamic_cast<Container *>(control))
        for (Control *child : container->children())
            registerTree(child);
    m_structureChanged = true;
}

void Form::unregisterTree(Control *control)
{
    // Both entries must go: with the first left, controlById would still return a control that is
    // no longer in the form.
    m_controls.erase(control->id());
    m_dirty.erase(control->id());
    if (auto *container = dynamic_cast<Container *>(control))
        for (Control *child : container->children())
            unregisterTree(child);
    m_structureChanged = true;
}

void Form::componentAdded(base::Component *component)
{
    if (auto *c = dynamic_cast<Control *>(component))
        m_controls[c->id()] = c;
    m_structureChanged = true;
}

void Form::componentRemoved(base::Component *component)
{
    if (auto *c = dynamic_cast<Control *>(component)) {
        m_controls.erase(c->id());
        m_dirty.erase(c->id());
    }
    m_structureChanged = true;
}

void Form::becomeOpen(bool modal)
{
    m_open = true;
    m_modal = modal;
    m_structureChanged = true;
    m_dirty.clear();
}

} // namespace web
