#pragma once
// web::Signal: a list of handlers that a component calls when something happens.
//
// Components expose their events as members reached through accessors
// (`button->clicked()`); screens connect any callable. A signal belongs to its
// component and lives on the session thread with it; it is never called from
// another thread, so it needs no lock.

#include <functional>
#include <vector>

namespace web {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    void connect(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void disconnectAll() { m_handlers.clear(); }
    bool isConnected() const { return !m_handlers.empty(); }

    // Copies the list first: a handler may connect further handlers while it runs.
    void fire(Args... args) const
    {
        const auto handlers = m_handlers;
        for (const auto &h : handlers)
            h(args...);
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace web
