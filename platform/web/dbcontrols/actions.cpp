/*
 * Setters store a property of an action and call notify(), which runs the observers still alive so
 * that a menu can redraw its entry; execute() fires the handlers of an enabled action only.
 */
#include "platform/web/dbcontrols/actions.h"

#include <algorithm>

namespace web {

void Action::setCaption(const QString &caption)
{
    m_caption = caption;
    notify();
}

void Action::setHint(const QString &hint)
{
    m_hint = hint;
    notify();
}

void Action::setVisible(bool visible)
{
    // An unchanged value notifies nobody, which also ends the loop when an observer sets the same
    // value again.
    if (m_visible == visible)
        return;
    m_visible = visible;
    notify();
}

void Action::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    notify();
}

void Action::setImageIndex(int index)
{
    m_imageIndex = index;
    notify();
}

bool Action::execute()
{
    if (!m_enabled)
        return false;
    m_executed.fire();
    return true;
}

void Action::observe(std::weak_ptr<std::function<void()>> observer)
{
    m_observers.push_back(std::move(observer));
}

void Action::notify()
{
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), [](const auto &w) { return w.expired(); }),
                      m_observers.end());
    // The copy keeps the loop valid when an observer calls observe() or changes this action, which
    // alters m_observers; lock() keeps a function alive while it runs.
    const auto observers = m_observers;
    for (const auto &w : observers)
        if (auto f = w.lock())
            (*f)();
}

Action *ActionList::addAction(const QString &name, const QString &caption, std::int64_t tag)
{
    Action *a = create<Action>(name);
    a->setCaption(caption);
    a->setTag(tag);
    return a;
}

std::vector<Action *> ActionList::actions() const
{
    std::vector<Action *> out;
    for (base::Component *c : components())
        if (auto *a = dynamic_cast<Action *>(c))
            out.push_back(a);
    return out;
}

} // namespace web
