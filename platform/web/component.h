#pragma once
// web::Component: the root of everything a screen or a session module holds.
//
// A component has a name, a `Tag` number and an owner. The owner keeps an ordered
// list of the components it owns (controls and non-visual components alike, in
// creation order) and destroys them, last created first, when it is destroyed.
// Nothing is freed by hand: create a component through its owner (`own`) or its
// parent container (`Container::add`) and keep the plain pointer that comes back.
// Kinds are told apart by C++ inheritance (`dynamic_cast`), so code that walks
// `components()` can treat each kind its own way.
//
// All components of a session live on that session's thread and are touched only
// there.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace web {

class Form;
class Session;

class Component {
public:
    Component();
    virtual ~Component();

    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The designer's free number; the screen states read it. Wide enough to carry
    // an object handle where a caller stores one.
    std::int64_t tag() const { return m_tag; }
    void setTag(std::int64_t tag) { m_tag = tag; }

    Component *owner() const { return m_owner; }
    const std::vector<Component *> &components() const { return m_ownedView; }

    // Hands `component` to this owner and returns it for use.
    template <class T>
    T *own(std::unique_ptr<T> component, const QString &name = {})
    {
        T *raw = component.get();
        if (!name.isEmpty())
            raw->setName(name);
        adopt(std::unique_ptr<Component>(component.release()));
        return raw;
    }

    // Creates a component of kind T owned by this one.
    template <class T, class... Args>
    T *create(const QString &name, Args &&...args)
    {
        return own(std::make_unique<T>(std::forward<Args>(args)...), name);
    }

    // Destroys an owned component now (its owned components with it).
    void destroy(Component *component);

    // Owned component by name, compared without regard to case; nullptr when none.
    Component *findComponent(const QString &name) const;

    template <class T>
    T *find(const QString &name) const { return dynamic_cast<T *>(findComponent(name)); }

    // The nearest form among this component and its owners; nullptr when none.
    Form *form() const;

protected:
    // Destroys every owned component, last created first. Containers call it in
    // their own destructor, while their children can still reach them.
    void destroyOwned();

    // Called after an owned component was added or before it is removed.
    virtual void componentAdded(Component *) {}
    virtual void componentRemoved(Component *) {}

private:
    void adopt(std::unique_ptr<Component> component);

    QString m_name;
    std::int64_t m_tag = 0;
    Component *m_owner = nullptr;
    std::vector<std::unique_ptr<Component>> m_owned;
    std::vector<Component *> m_ownedView;
};

} // namespace web
