/*
 * Translates between the browser's key names and Key values by searching one table in both
 * directions, so a new key needs just one entry here besides its enum value. Key::Unknown has no
 * entry.
 */
#include "platform/web/keys.h"

#include <array>
#include <utility>

namespace web {

namespace {
// Names as the browser's KeyboardEvent.key gives them.
const std::array<std::pair<Key, const char *>, 25> names{{
    {Key::Enter, "Enter"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Up, "ArrowUp"},
    {Key::Down, "ArrowDown"},
    {Key::Left, "ArrowLeft"},
    {Key::Right, "ArrowRight"},
    {Key::Insert, "Insert"},
    {Key::Delete, "Delete"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
}};
} // namespace

// The match is exact and case-sensitive: "enter" gives Key::Unknown, which parseEvent() refuses.
Key keyFromName(const QString &name)
{
    for (const auto &[key, text] : names)
        if (name == QLatin1String(text))
            return key;
    return Key::Unknown;
}

// Gives an empty string for a key without an entry, such as Key::Unknown.
QString keyName(Key key)
{
    for (const auto &[k, text] : names)
        if (k == key)
            return QString::fromLatin1(text);
    return {};
}

} // namespace web
