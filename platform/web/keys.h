#pragma once
// Keys that the browser reports to the server, and the event that carries one.
// Only keys a screen may act on travel (Enter, Escape, F-keys, arrows, Insert,
// Delete, paging keys); ordinary typing stays in the browser.

#include <QString>

namespace web {

enum class Key {
    Unknown,
    Enter,
    Escape,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    // A handler sets this to stop the key travelling further (form preview -> control).
    bool handled = false;
};

// Browser key names ("Enter", "ArrowUp", "F5"...) to keys and back.
Key keyFromName(const QString &name);
QString keyName(Key key);

} // namespace web
