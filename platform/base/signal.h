#pragma once
// base::Signal: the handlers a component calls when something happens, in the order
// they were connected.
//
// Components expose their events as signals reached through accessors
// (`button->clicked()`, `cds->events().beforePost`); screens, data modules and the
// table-class set-up connect any callable. Every handler stays: one connected later
// runs after the earlier ones and never replaces them, so a screen adds to what its
// base class or a table class's set-up already does. A handler that throws
// (data::Abort, an error) stops the handlers after it, and the exception reaches the
// code that fired the signal, which stops its operation as it documents.
//
// A handler may connect or disconnect handlers while the signal runs: one connected
// then runs from the next time on; one disconnected then is not called again, not even
// later in the same round.
//
// A signal belongs to its component and lives on the session thread with it; it is
// never called from another thread, so it needs no lock.

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace base {

template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;
    // Names one connection for disconnect(); 0 names none.
    using Connection = quint64;

    Signal() = default;
    Signal(const Signal &) = delete;
    Signal &operator=(const Signal &) = delete;

    Connection connect(Handler handler)
    {
        Slots &held = made();
        auto slot = std::make_shared<Slot>(Slot{++held.lastId, std::move(handler), true});
        held.list.push_back(slot);
        return slot->id;
    }

    // Runs before every handler connected so far: a guard that lets them run, or stops
    // them by throwing (a check that refuses a value before the screen's own handlers).
    Connection connectFirst(Handler handler)
    {
        Slots &held = made();
        auto slot = std::make_shared<Slot>(Slot{++held.lastId, std::move(handler), true});
        held.list.insert(held.list.begin(), slot);
        return slot->id;
    }

    void disconnect(Connection connection)
    {
        if (!m_slots)
            return;
        auto &list = m_slots->list;
        auto it = std::find_if(list.begin(), list.end(), [connection](const auto &s) { return s->id == connection; });
        if (it == list.end())
            return;
        (*it)->connected = false;
        list.erase(it);
    }

    void disconnectAll()
    {
        if (!m_slots)
            return;
        for (const auto &s : m_slots->list)
            s->connected = false;
        m_slots->list.clear();
    }

    bool isConnected() const { return m_slots && !m_slots->list.empty(); }

    void fire(Args... args) const
    {
        if (!isConnected())
            return;
        const auto round = m_slots->list;
        for (const auto &s : round)
            if (s->connected)
                s->handler(args...);
    }

private:
    struct Slot {
        Connection id;
        Handler handler;
        bool connected;
    };
    struct Slots {
        std::vector<std::shared_ptr<Slot>> list;
        Connection lastId = 0;
    };
    Slots &made()
    {
        if (!m_slots)
            m_slots = std::make_unique<Slots>();
        return *m_slots;
    }
    // Made on the first connect: most signals of a component never get a handler, and a
    // session holds thousands of them (a dataset has twenty), so an unused one costs a pointer.
    std::unique_ptr<Slots> m_slots;
};

} // namespace base
