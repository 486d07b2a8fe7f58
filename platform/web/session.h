#pragma once
// web::Session: one browser session, living on a QThread of its own.
//
// The session owns everything of its user: the main module with the data
// modules (created in registration order when the session starts), the forms,
// and a cache folder that is deleted when the session ends. Browser events
// reach it as queued calls and run one at a time, in arrival order; each is
// checked first: its control must exist on an open form of this session, be
// visible and enabled with all its parents (tab sheets included), and belong to
// the top modal form when one is up. Anything else is dropped with a log line.
// Rights are expressed by hiding buttons, so this check is what enforces them.
//
// Events carry growing sequence numbers. One at or below the last is a resend
// and is dropped; one further above the last than the sequence window is
// dropped too, so that a forged number cannot make every later event look old.
// An event refused by the check still moves the sequence on and is answered
// "done" (not run): the page resends what was not answered after a reconnect,
// and a refused event must never run late. Under a flood of refused events the
// answers are rate-limited: the ones over the rate are answered together by one
// "idle" a moment later.
//
// Code of the session reaches it through `Session::current()` (the calling
// thread's session). Ending a session (time-out or `terminate`) sets an abort
// flag and releases every nested modal wait at once; each wait then throws
// `SessionEnded` so the handlers unwind, and the session frees its forms and
// modules on its own thread.

#include "platform/web/channel.h"
#include "platform/web/form.h"
#include "platform/web/module.h"
#include "platform/web/protocol.h"
#include "platform/web/registry.h"
#include "platform/web/settings.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QUrlQuery>

#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

class QEventLoop;
class QTimer;

namespace web {

// Thrown to leave a handler quietly: the dispatcher catches it and shows nothing.
struct Abort : std::exception {
    const char *what() const noexcept override { return "aborted"; }
};
// Thrown by a modal wait when the session ends while it waits.
struct SessionEnded : Abort {
    const char *what() const noexcept override { return "session ended"; }
};

class Session : public QObject {
    Q_OBJECT
public:
    Session(QString id, QUrlQuery parameters, const ApplicationRegistry &registry, const ServerSettings &settings,
            QHostAddress peer = {});
    ~Session() override;

    // The calling thread's session; nullptr outside a session thread.
    static Session *current();

    const QString &id() const { return m_id; }
    // URL parameters of the request that opened the session.
    const QUrlQuery &parameters() const { return m_parameters; }
    QString parameter(const QString &name) const;
    // Address of the browser that asked for the page (for log lines; behind a proxy, the proxy's).
    const QHostAddress &peerAddress() const { return m_peer; }
    // The session's own folder for generated files; made on first use.
    QString cacheFolder();
    static QString cacheFolderFor(const ServerSettings &settings, const QString &id);
    const ServerSettings &settings() const { return m_settings; }

    Module *mainModule() const { return m_mainModule.get(); }

    // The session's instance of module T, created (owned by the main module) on first use.
    template <class T> T *module()
    {
        if (auto it = m_modules.find(typeid(T)); it != m_modules.end())
            return static_cast<T *>(it->second);
        T *created = m_mainModule->create<T>(QString());
        m_modules.emplace(typeid(T), created);
        return created;
    }

    // The session's instance of form T: created when the session has none; a
    // closed form is replaced by a new instance on the next call.
    template <class T> T *form()
    {
        if (auto it = m_formsByType.find(typeid(T)); it != m_formsByType.end())
            return static_cast<T *>(it->second);
        T *created = createForm<T>();
        m_formsByType.emplace(typeid(T), created);
        return created;
    }

    // A new form of kind T owned by the session, not shared through `form<T>()`.
    template <class T, class... Args> T *createForm(Args &&...args)
    {
        auto f = std::make_unique<T>(std::forward<Args>(args)...);
        T *raw = f.get();
        adoptForm(std::move(f));
        return raw;
    }

    std::vector<Form *> openForms() const;
    const std::vector<Form *> &modalStack() const { return m_modalStack; }
    Form *topModal() const { return m_modalStack.empty() ? nullptr : m_modalStack.back(); }

    void setExceptionHook(ExceptionHook hook) { m_exceptionHook = std::move(hook); }

    // Non-blocking browser requests; queued with the current event's changes.
    void post(QJsonObject op);
    void openUrl(const QString &url, const QString &target = QStringLiteral("_blank"));
    // Has the browser save the file at `url` (an address of this application)
    // under `fileName`.
    void download(const QString &url, const QString &fileName);
    // Sends every change made so far now (done before every wait anyway).
    void flush();

    // Which of the application's end pages shows the message (ServerSettings).
    enum class EndPage { Terminated, InvalidSession, Exception };
    // Ends the session: the page shows `message` on the end page. With
    // `restartOnNextAction` (a time-out) the page instead stays as it was and
    // starts the application afresh at the user's next click or key.
    void terminate(const QString &message = {}, bool restartOnNextAction = false, EndPage page = EndPage::Terminated);
    bool isEnding() const { return m_ending.load(); }

    // ---- used by the session manager and the test driver (session thread) ----
    void setChannel(std::shared_ptr<Channel> channel);
    void start();
    void deliver(const UiEvent &event);
    // Runs `work` as if it were a browser event, without the control checks.
    void run(qint64 seq, const std::function<void()> &work);
    // Moves the sequence on to `seq` (in the window) without running anything:
    // events up to it that never reached the session are given up.
    void giveUp(qint64 seq);
    // Sends the whole state again (after a reconnect).
    void resync();
    // Read from any thread.
    qint64 lastSeq() const { return m_lastSeq.load(); }
    bool isFinished() const { return m_finished.load(); }
    // Since when (ms since the epoch) a handler has been running; 0 while the
    // session waits for the user, modal waits included. Read from any thread.
    qint64 busySince() const { return m_busySince.load(); }

signals:
    // Emitted once, on the session thread, after the session has freed everything.
    void finished();

private:
    friend class Form;
    void adoptForm(std::unique_ptr<Form> form);
    void formOpened(Form *form, bool modal);
    void formClosed(Form *form);
    ModalResult waitFor(Form *form);
    bool check(const UiEvent &event, Form *&form, Control *&control, QString &why) const;
    bool accept(qint64 seq);
    bool mayAnswerRefusal();
    void dispatch(qint64 seq, const std::function<bool()> &work);
    void sendBatch(const QJsonArray &ops);
    void collect(QJsonArray &ops);
    void freeClosedForms();
    void finish();

    QString m_id;
    QUrlQuery m_parameters;
    QHostAddress m_peer;
    const ApplicationRegistry &m_registry;
    const ServerSettings &m_settings;
    QString m_cacheFolder;
    std::unique_ptr<Module> m_mainModule;
    std::map<std::type_index, base::Component *> m_modules;
    std::vector<std::unique_ptr<Form>> m_forms;
    std::map<std::type_index, Form *> m_formsByType;
    std::vector<Form *> m_modalStack;
    std::vector<QEventLoop *> m_loops;
    struct Closed {
        Form *form;
        int depth;
    };
    std::vector<Closed> m_closed;
    QJsonArray m_pending;
    std::mutex m_channelMutex;
    std::shared_ptr<Channel> m_channel;
    ExceptionHook m_exceptionHook;
    std::atomic<qint64> m_lastSeq{0}; // read by the manager's thread too
    qint64 m_beyondWindow = 0;        // events dropped for a number too far ahead
    int m_depth = 0;
    // Refusals that may still be answered one by one (refilled at the set rate), and
    // the "idle" owed to those that were not.
    double m_refusalAnswers = 0;
    qint64 m_refusalsCountedAt = 0;
    QTimer *m_owedIdle;
    std::atomic<bool> m_ending{false}; // read by the manager's thread too
    std::atomic<bool> m_finished{false};
    std::atomic<qint64> m_busySince{0};
    QString m_endMessage;
    bool m_restartOnNextAction = false;
    EndPage m_endPage = EndPage::Terminated;
};

} // namespace web
