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
        auto slot = std::make_shared<Slot>(Slot{++m_lastId, std::move(handler), true});
        m_slots.push_back(slot);
        return slot->id;
    }

    // Runs before every handler connected so far: a guard that lets them run, or stops
    // them by throwing (a check that refuses a value before the screen's own handlers).
    Connection connectFirst(Handler handler)
    {
        auto slot = std::make_shared<Slot>(Slot{++m_lastId, std::move(handler), true});
        m_slots.insert(m_slots.begin(), slot);
        return slot->id;
    }

    void disconnect(Connection connection)
    {
        auto it =
            std::find_if(m_slots.begin(), m_slots.end(), [connection](const auto &s) { return s->id == connection; });
        if (it == m_slots.end())
            return;
        (*it)->connected = false;
        m_slots.erase(it);
    }

    void disconnectAll()
    {
        for (const auto &s : m_slots)
            s->connected = false;
        m_slots.clear();
    }

    bool isConnected() const { return !m_slots.empty(); }

    void fire(Args... args) const
    {
        if (m_slots.empty())
            return;
        const auto round = m_slots;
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
    std::vector<std::shared_ptr<Slot>> m_slots;
    Connection m_lastId = 0;
};

} // namespace base
