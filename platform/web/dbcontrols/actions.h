#pragma once
// web::Action and web::ActionList: the functions a screen offers (one per menu
// entry), with a name, caption, `Tag`, visibility and enabled state. Menus show
// an entry exactly as its action says; `execute()` runs the action's handlers.
// The main form's rights hide actions by name, and the menus follow.
//
// An action list owns its actions as components, in order.

#include "platform/base/component.h"
#include "platform/base/signal.h"

#include <memory>

namespace web {

class Action : public base::Component {
public:
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const QString &hint() const { return m_hint; }
    void setHint(const QString &hint);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

    // Runs the handlers when the action is enabled; returns whether it ran.
    bool execute();
    base::Signal<> &executed() { return m_executed; }

    // Menus hear of every change through this; they hold a token, not the action.
    void observe(std::weak_ptr<std::function<void()>> observer);

private:
    void notify();
    QString m_caption;
    QString m_hint;
    bool m_visible = true;
    bool m_enabled = true;
    int m_imageIndex = -1;
    base::Signal<> m_executed;
    std::vector<std::weak_ptr<std::function<void()>>> m_observers;
};

class ActionList : public base::Component {
public:
    Action *addAction(const QString &name, const QString &caption, std::int64_t tag = 0);
    std::vector<Action *> actions() const;
    Action *action(const QString &name) const { return find<Action>(name); }
};

} // namespace web
