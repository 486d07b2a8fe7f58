#pragma once
// web::TestDriver: a user without a browser, for tests of screens.
//
// It opens a real session (own thread, same SessionManager, same JSON events
// and batches as the page) and keeps a mirror of what the page would show: the
// open forms with their controls' properties, the message boxes, the notes.
// Each action sends one event and waits until the session is idle again (the
// handler ended, or it waits on a modal), so a test reads naturally:
//
//     web::TestDriver user(registry, {{"user", "..."}});
//     user.click("btnIncluir");
//     user.type("edtNome", "MARIA");
//     user.click("btnSalvar");
//     EXPECT_EQ(user.lastMessage(), "Registro salvo.");
//
// Controls are found by name in the top form first, then in the forms below
// ("Form.control" names one form). An action on something the user cannot reach
// returns false: the session refused it, as it would refuse the page.

#include "platform/web/keys.h"
#include "platform/web/registry.h"
#include "platform/web/settings.h"

#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>

namespace web {

class Session;
class SessionManager;

class TestDriver {
public:
    explicit TestDriver(const ApplicationRegistry &registry, const QUrlQuery &parameters = {},
                        ServerSettings settings = {});
    ~TestDriver();

    TestDriver(const TestDriver &) = delete;
    TestDriver &operator=(const TestDriver &) = delete;

    // ---- acting (each returns whether the session ran the event) ----
    bool click(const QString &control);
    bool doubleClick(const QString &control);
    // Types a whole new value into an edit or memo and leaves the field.
    bool type(const QString &control, const QString &text);
    bool check(const QString &control, bool checked);
    bool select(const QString &control, int index);   // combo, radio group, page control
    bool pressKey(const QString &control, Key key, bool shift = false, bool ctrl = false);
    bool closeForm(const QString &form = {});       // the window's close button
    // Sends a file through an upload control, chunk by chunk, as the page does.
    bool upload(const QString &control, const QString &fileName, const QByteArray &data);
    // Clicks the button with this caption in the top box (message or question).
    bool answer(const QString &caption);
    // Runs `work` on the session thread as an event (a menu action, a test step).
    void run(std::function<void()> work);
    // Sends a raw message as the page would (for tests of bad input); later
    // actions number their events above any sequence number it carried.
    void sendRaw(const QByteArray &message);
    // A sequence number above every one used so far, for events a test posts itself.
    qint64 nextSeq();

    // ---- what the user sees ----
    bool exists(const QString &control) const;
    QJsonObject properties(const QString &control) const;
    QString text(const QString &control) const;
    bool isVisible(const QString &control) const;
    bool isEnabled(const QString &control) const;
    QStringList openForms() const;            // names, bottom to top
    QString topForm() const;
    int modalDepth() const;
    // Texts of every message box shown so far, in order.
    QStringList messages() const;
    QString lastMessage() const;
    QStringList notes() const;                // notifications and alerts
    QString focused() const;                  // name of the control given focus last
    bool ended() const;
    QString endMessage() const;
    // Whether the page was told to start afresh at the next action (a time-out).
    bool endRestarts() const;

    // The session object, for tests that inspect it while it is idle.
    Session *session() const;
    SessionManager &manager();

private:
    struct State;
    bool act(const QString &control, const QString &type, const QJsonValue &value = {}, int key = -1,
             bool shift = false, bool ctrl = false);
    std::unique_ptr<State> d;
};

} // namespace web
