#pragma once
// The browser protocol: JSON text messages over one WebSocket.
//
// Browser -> server, one event per message:
//   {"seq": 12, "form": 3, "control": 17, "type": "click"}
//   types: click, dblclick, change (value), enter, exit, keydown (key, shift,
//   ctrl, alt), select (value = index of an item or page), close, upload
//   (value = {name, size, offset, data: base64 chunk}), collapse (value = whether
//   a collapsible panel folds).
//   `seq` grows by one per event of the page; an event whose seq the session has
//   already received is dropped, so a resend after a reconnect never runs twice.
// Server -> browser, one batch per event (or before a wait):
//   {"ops": [ {"op": "form", "form": {...tree...}}, {"op": "set", "id": 17,
//   "props": {...}}, {"op": "close", "form": 3}, {"op": "focus", "id": 17},
//   {"op": "toast", ...}, {"op": "alert", ...}, {"op": "open", "url": ...},
//   {"op": "done", "seq": 12, "ok": true}, {"op": "idle", "seq": 12},
//   {"op": "end", "html": ...} ]}
// "idle" says the session waits for input: the event ended or a modal waits.
// Outside the batches of events the server sends {"ops":[{"op":"beat"}]} every
// heartbeat, or {"ops":[{"op":"busy"}]} while an event has been running longer
// than a moment; the page sends {"page":"gone"} when it is being left.

#include "platform/web/keys.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace web {

struct UiEvent {
    qint64 seq = 0;
    int form = 0;
    int control = 0;
    QString type;
    QJsonValue value;
    KeyEvent key;
};

// Largest message the server reads from a browser; anything longer is dropped.
inline constexpr qsizetype MaxEventBytes = 64 * 1024;

// The page's word that it is being left (reload, another address, closed tab).
bool isPageGone(const QByteArray &message);

// Parses one browser message; nullopt (and `error` set) when it is malformed.
std::optional<UiEvent> parseEvent(const QByteArray &message, QString *error = nullptr);
QByteArray encodeEvent(const UiEvent &event);

} // namespace web
