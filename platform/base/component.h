#pragma once
// base::Component: the root of everything a screen, a data module or a session holds.
//
// A component has a name, a `Tag` number and an owner. The owner keeps an ordered
// list of the components it owns (controls, datasets, providers, connections alike, in
// creation order) and destroys them, last created first, when it is destroyed.
// Nothing is freed by hand: create a component through its owner (`create`, `own`) or
// its parent container (`web::Container::add`) and keep the plain pointer that comes
// back. Kinds are told apart by C++ inheritance (`dynamic_cast`), so code that walks
// `components()` can treat each kind its own way.
//
// Components that point at one another (a data source at its dataset, a grid at its
// source) must survive their peer going first, in whatever order an owner destroys
// them: the one destroyed tells the ones that follow it (the dataset's links, the
// source's clients), which forget it.
//
// All components of a session live on that session's thread and are touched only
// there.

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace base {

class Component {
public:
    Component();
    virtual ~Component();

    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The designer's free number; the screen states and the providers' numbering read
    // it. Wide enough to carry an object handle where a caller stores one.
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    Component *owner() const { return m_owner; }
    const std::vector<Component *> &components() const { return m_ownedView; }

    // Hands `component` to this owner and returns it for use.
    template <class T> T *own(std::unique_ptr<T> component, const QString &name = {})
    {
        T *raw = component.get();
        if (!name.isEmpty())
            raw->setName(name);
        adopt(std::unique_ptr<Component>(component.release()));
        return raw;
    }

    // Creates a component of kind T owned by this one: `create<data::ClientDataSet>("cdsX")`.
    template <class T, class... Args> T *create(const QString &name, Args &&...args)
    {
        return own(std::make_unique<T>(std::forward<Args>(args)...), name);
    }

    // Destroys an owned component now (its owned components with it).
    void destroy(Component *component);

    // Owned component by name, compared without regard to case; nullptr when none.
    Component *findComponent(const QString &name) const;

    template <class T> T *find(const QString &name) const { return dynamic_cast<T *>(findComponent(name)); }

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
    qint64 m_tag = 0;
    Component *m_owner = nullptr;
    std::vector<std::unique_ptr<Component>> m_owned;
    std::vector<Component *> m_ownedView;
};

} // namespace base
