/*
 * Plays one browser page against a TestServer. The constructor opens a session and its socket;
 * code() and send() then each take the next m_seq. code() waits until idleSeq() reaches its
 * number, send() until doneOf() has a verdict, and post() waits for nothing.
 */
#include "page_session.h"

namespace webtest {

PageSession::PageSession(TestServer &server, const QString &form)
    : m_server(server), m_form(form), m_id(server.newSession())
{
    m_page = std::make_unique<PageClient>(server.port(), m_id);
    waitUntil([&] { return m_page->has("idle"); });
}

void PageSession::reconnect()
{
    // The new client is built before the old one is destroyed.
    m_page = std::make_unique<PageClient>(m_server.port(), m_id);
    waitUntil([&] { return m_page->has("idle"); });
}

void PageSession::code(const std::function<void()> &work)
{
    const qint64 seq = ++m_seq;
    m_server.sessions().run(m_id, seq, work);
    waitUntil([&] { return m_page->idleSeq() >= seq; });
}

QJsonObject PageSession::event(const QString &control, const QString &type, const QJsonValue &value) const
{
    QJsonObject e{{"form", m_page->idOf(m_form)}, {"control", m_page->idOf(control)}, {"type", type}};
    if (!value.isUndefined())
        e["value"] = value;
    return e;
}

int PageSession::send(QJsonObject event)
{
    const qint64 seq = ++m_seq;
    post(std::move(event), seq);
    waitUntil([&] { return m_page->doneOf(seq) >= 0; });
    return m_page->doneOf(seq);
}

void PageSession::post(QJsonObject event, qint64 seq)
{
    event["seq"] = double(seq);
    m_page->send(event);
}

} // namespace webtest
