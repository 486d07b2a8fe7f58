/*
 * Implements ownership through two parallel vectors, one holding the components and one their
 * plain pointers. Both keep the same order, so a position found in one is valid in the other, and
 * adopt() and destroy() must always change them together.
 */
#include "platform/base/component.h"

#include <algorithm>

namespace base {

Component::Component() = default;

Component::~Component()
{
    destroyOwned();
}

void Component::destroyOwned()
{
    // Last created first: a control goes before the container it was added to.
    while (!m_owned.empty())
        destroy(m_ownedView.back());
}

void Component::adopt(std::unique_ptr<Component> component)
{
    component->m_owner = this;
    m_ownedView.push_back(component.get());
    m_owned.push_back(std::move(component));
    componentAdded(m_ownedView.back());
}

void Component::destroy(Component *component)
{
    auto it = std::find(m_ownedView.begin(), m_ownedView.end(), component);
    if (it == m_ownedView.end())
        return;
    const auto index = it - m_ownedView.begin();
    componentRemoved(component);
    // The component leaves both lists before doomed.reset() runs its destructor, so code running
    // there no longer finds it in its owner.
    std::unique_ptr<Component> doomed = std::move(m_owned[index]);
    m_owned.erase(m_owned.begin() + index);
    m_ownedView.erase(it);
    doomed.reset();
}

Component *Component::findComponent(const QString &name) const
{
    for (Component *c : m_ownedView)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

} // namespace base
