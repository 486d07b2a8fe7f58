/*
 * Turns browser messages into UiEvent values and back. parseEvent() checks size, JSON form, number
 * ranges, event type and key name in that order, and the first failure ends it with a reason.
 * Whether the form and control exist is left to the session. The page's farewell is no event and
 * has its own test, isPageGone().
 */
#include "platform/web/protocol.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace web {

namespace {
const QStringList eventTypes{"click",   "dblclick", "change", "enter",  "exit",
                             "keydown", "select",   "close",  "upload", "collapse"};
} // namespace

bool isPageGone(const QByteArray &message)
{
    // The farewell is short, so longer messages are ruled out without parsing them.
    if (message.size() > 64)
        return false;
    const QJsonObject o = QJsonDocument::fromJson(message).object();
    return o.size() == 1 && o.value("page").toString() == QLatin1String("gone");
}

std::optional<UiEvent> parseEvent(const QByteArray &message, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<UiEvent> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (message.size() > MaxEventBytes)
        return fail(QStringLiteral("message of %1 bytes is over the limit").arg(message.size()));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(message, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    UiEvent e;
    // Numbers must be whole and positive; JSON gives doubles. The range comes first: a
    // double beyond the integer's range must not be converted at all.
    const double seq = o.value("seq").toDouble(-1);
    // A missing or non-numeric form becomes -1 and is refused, whereas a missing control becomes
    // 0, which the session takes as the form itself.
    const double form = o.value("form").toDouble(-1);
    const double control = o.value("control").toDouble(0);
    // The limit lies below 2^53, up to which a double holds each whole number exactly; the 2e9
    // limit for ids likewise fits a 32-bit int.
    if (seq < 1 || seq > 9e15 || seq != std::floor(seq))
        return fail(QStringLiteral("bad sequence number"));
    if (form < 1 || form > 2e9 || form != std::floor(form) || control < 0 || control > 2e9 ||
        control != std::floor(control))
        return fail(QStringLiteral("bad form or control id"));
    e.seq = qint64(seq);
    e.form = int(form);
    e.control = int(control);
    e.type = o.value("type").toString();
    if (!eventTypes.contains(e.type))
        return fail(QStringLiteral("unknown event type"));
    e.value = o.value("value");
    if (e.type == QLatin1String("keydown")) {
        e.key.key = keyFromName(o.value("key").toString());
        // Only keydown events need a known key; for other types the key fields keep their
        // defaults.
        if (e.key.key == Key::Unknown)
            return fail(QStringLiteral("unknown key"));
        e.key.shift = o.value("shift").toBool();
        e.key.ctrl = o.value("ctrl").toBool();
        e.key.alt = o.value("alt").toBool();
    }
    return e;
}

QByteArray encodeEvent(const UiEvent &event)
{
    QJsonObject o{{"seq", double(event.seq)}, {"form", event.form}, {"control", event.control}, {"type", event.type}};
    // A null value is left out, so parsing the result gives an undefined value instead.
    if (!event.value.isUndefined() && !event.value.isNull())
        o["value"] = event.value;
    if (event.type == QLatin1String("keydown")) {
        o["key"] = keyName(event.key.key);
        o["shift"] = event.key.shift;
        o["ctrl"] = event.key.ctrl;
        o["alt"] = event.key.alt;
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace web
