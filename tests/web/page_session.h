#pragma once
// One page of a TestServer: its session and socket, the sequence numbers it
// sends, and the screen's code run on the session thread as the test's own
// steps (a right taken away, a panel hidden).

#include "test_server.h"
#include "web_client.h"

#include "platform/web/session.h"
#include "platform/web/session_manager.h"

#include <QJsonObject>

#include <functional>
#include <memory>

namespace webtest {

class PageSession {
public:
    // `form`: the name of the main form its events go to.
    PageSession(TestServer &server, const QString &form);

    PageClient &page() { return *m_page; }
    const QString &id() const { return m_id; }
    // The last sequence number used, and a new one for an event the test sends itself.
    qint64 lastSeq() const { return m_seq; }
    qint64 nextSeq() { return ++m_seq; }
    // A new socket for the same session, as a page does after a lost connection.
    void reconnect();

    // Runs `change` on the main form of the session thread and waits until the page heard of it.
    template <class F> void onScreen(const std::function<void(F &)> &change)
    {
        code([change] { change(*web::Session::current()->form<F>()); });
    }
    void code(const std::function<void()> &work);

    // Sends an event the way a page would, numbered next, and waits for the
    // session's verdict: -1 no answer came, 0 refused, 1 run.
    int send(QJsonObject event);
    // Sends an event numbered `seq` without waiting (the session may drop it
    // unanswered); the numbers of later events do not follow it.
    void post(QJsonObject event, qint64 seq);
    int click(const QString &control) { return send(event(control, "click")); }
    QJsonObject event(const QString &control, const QString &type, const QJsonValue &value = {}) const;

private:
    TestServer &m_server;
    QString m_form;
    QString m_id;
    std::unique_ptr<PageClient> m_page;
    qint64 m_seq = 0;
};

} // namespace webtest
