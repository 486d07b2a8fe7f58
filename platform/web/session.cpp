/*
 * Runs one browser session: its forms, modules, modal waits and end. Events come in through
 * deliver() or run(), must pass accept(), and execute inside dispatch(), which tracks nesting in
 * m_depth, handles exceptions, frees closed forms and sends the resulting changes as one batch.
 * waitFor() runs an inner event loop, so new events can be dispatched while an earlier handler is
 * still waiting. terminate() marks the end and stops those loops, and finish() tears the session
 * down once m_depth is 0.
 */
#include "platform/web/session.h"

#include "platform/web/dialogs.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSession, "web.session")

namespace web {

namespace {
// One pointer per thread: start() sets it on the thread it runs on, and current() finds the
// session only there.
thread_local Session *currentSession = nullptr;
} // namespace

Session::Session(QString id, QUrlQuery parameters, const ApplicationRegistry &registry, const ServerSettings &settings,
                 QHostAddress peer)
    : m_id(std::move(id)), m_parameters(std::move(parameters)), m_peer(std::move(peer)), m_registry(registry),
      m_settings(settings), m_exceptionHook(registry.exceptionHook()),
      m_refusalAnswers(settings.refusedAnswersPerSecond), m_owedIdle(new QTimer(this))
{
    m_owedIdle->setSingleShot(true);
    m_owedIdle->setInterval(1000);
    // Sends the "idle" that dispatch() held back. The sequence number is read when the timer
    // fires, so this one message also covers events accepted since the timer started.
    connect(m_owedIdle, &QTimer::timeout, this, [this] {
        if (!m_ending)
            sendBatch(QJsonArray{QJsonObject{{"op", "idle"}, {"seq", double(m_lastSeq)}}});
    });
}

Session::~Session()
{
    if (currentSession == this)
        currentSession = nullptr;
}

Session *Session::current()
{
    return currentSession;
}

QString Session::parameter(const QString &name) const
{
    return m_parameters.queryItemValue(name, QUrl::FullyDecoded);
}

QString Session::cacheFolder()
{
    // Made on first use, so that finish() has a folder to remove only if the session asked for
    // one.
    if (m_cacheFolder.isEmpty()) {
        m_cacheFolder = cacheFolderFor(m_settings, m_id);
        QDir().mkpath(m_cacheFolder);
    }
    return m_cacheFolder;
}

QString Session::cacheFolderFor(const ServerSettings &settings, const QString &id)
{
    const QString root =
        settings.cacheRoot.isEmpty() ? QDir::tempPath() + QStringLiteral("/web-cache") : settings.cacheRoot;
    return root + QLatin1Char('/') + id;
}

std::vector<Form *> Session::openForms() const
{
    std::vector<Form *> out;
    for (const auto &f : m_forms)
        if (f->isOpen())
            out.push_back(f.get());
    return out;
}

void Session::post(QJsonObject op)
{
    // Held until the next collect(), which puts it after the form changes of the same batch.
    m_pending.append(op);
}

void Session::openUrl(const QString &url, const QString &target)
{
    post(QJsonObject{{"op", "open"}, {"url", url}, {"target", target}});
}

void Session::download(const QString &url, const QString &fileName)
{
    post(QJsonObject{{"op", "download"}, {"url", url}, {"name", fileName}});
}

void Session::setChannel(std::shared_ptr<Channel> channel)
{
    std::lock_guard lock(m_channelMutex);
    m_channel = std::move(channel);
}

void Session::sendBatch(const QJsonArray &ops)
{
    if (ops.isEmpty())
        return;
    const QByteArray batch = QJsonDocument(QJsonObject{{"ops", ops}}).toJson(QJsonDocument::Compact);
    // Held during the send, so that setChannel() or finish() cannot replace the channel halfway.
    // Without a channel the batch is dropped; resync() later sends the open forms whole.
    std::lock_guard lock(m_channelMutex);
    if (m_channel)
        m_channel->send(batch);
}

void Session::collect(QJsonArray &ops)
{
    // Forms first (in opening order), so that focus and boxes find their controls.
    for (const auto &f : m_forms)
        f->takeChanges(ops);
    for (const auto &op : std::as_const(m_pending))
        ops.append(op);
    // Emptied here, so each operation goes into one batch only.
    m_pending = QJsonArray();
}

void Session::flush()
{
    QJsonArray ops;
    collect(ops);
    sendBatch(ops);
}

void Session::start()
{
    currentSession = this;
    // Sequence 0 belongs to no browser event, so dispatch() sends no "done" for it. Start-up code
    // still gets the exception handling and the final batch of a normal event.
    dispatch(0, [this] {
        m_mainModule = m_registry.createMainModule();
        for (const auto &cls : m_registry.modules()) {
            auto module = cls.create();
            m_modules.emplace(cls.type, m_mainModule->own(std::move(module)));
        }
        if (auto main = m_registry.createMainForm()) {
            Form *form = main.get();
            adoptForm(std::move(main));
            m_formsByType.emplace(m_registry.mainFormType(), form);
            // Code run while the modules or the form were created may have called terminate(); the
            // form then stays unshown.
            if (!m_ending)
                form->show();
        }
        return true;
    });
}

void Session::adoptForm(std::unique_ptr<Form> form)
{
    form->m_session = this;
    m_forms.push_back(std::move(form));
}

void Session::formOpened(Form *form, bool modal)
{
    form->becomeOpen(modal);
    // Records the nesting level that must end before the form may be freed. A form opened outside
    // any event gets 1, because no depth is below 0 and it could otherwise never become due.
    form->m_openDepth = std::max(m_depth, 1);
    if (modal)
        m_modalStack.push_back(form);
    form->shown().fire();
}

void Session::formClosed(Form *form)
{
    form->m_open = false;
    // Taken off before the handlers below run, so check() already lets events through to the form
    // underneath.
    m_modalStack.erase(std::remove(m_modalStack.begin(), m_modalStack.end(), form), m_modalStack.end());
    for (auto it = m_formsByType.begin(); it != m_formsByType.end(); ++it)
        if (it->second == form) {
            m_formsByType.erase(it);
            break;
        }
    // Freed once the event that showed it has finished, so the code that called
    // showModal can still read it when the call returns.
    m_closed.push_back({form, form->m_openDepth});
    post(QJsonObject{{"op", "close"}, {"form", form->id()}});
    form->closed().fire();
    // Taken out of the form first, so that it runs once even if it opens the form again. A
    // moved-from std::function has an unspecified state, hence the explicit null.
    if (auto onClosed = std::move(form->m_onClosed)) {
        form->m_onClosed = nullptr;
        onClosed(form->modalResult());
    }
    // Ends the waitFor() of this form. If another modal's loop runs inside that one, the outer
    // wait returns only after the inner loop has ended.
    for (QEventLoop *loop : m_loops)
        if (loop->property("form").value<void *>() == form)
            loop->exit();
}

ModalResult Session::waitFor(Form *form)
{
    if (m_ending)
        throw SessionEnded();
    if (form->isOpen()) {
        QEventLoop loop;
        loop.setProperty("form", QVariant::fromValue<void *>(form));
        m_loops.push_back(&loop);
        QJsonArray ops;
        collect(ops);
        // The handler that opened the modal is not finished, so no "done" goes out yet, but the
        // page must learn that input is welcome again.
        ops.append(QJsonObject{{"op", "idle"}, {"seq", double(m_lastSeq)}});
        m_busySince = 0; // the user's turn: a modal waits
        sendBatch(ops);
        // The page may have sent its next event before this one opened the modal; it waits
        // in the thread's queue. The GLib dispatcher delivers queued events again only after
        // a new post wakes it, so without a wake-up the modal's loop would hold that event
        // until the user's next one (the page meanwhile waiting for its answer).
        QAbstractEventDispatcher::instance()->wakeUp();
        // The condition is checked again after each exit, so the wait ends only when the form has
        // closed or the session is ending.
        while (form->isOpen() && !m_ending)
            loop.exec();
        m_loops.erase(std::remove(m_loops.begin(), m_loops.end(), &loop), m_loops.end());
        m_busySince = QDateTime::currentMSecsSinceEpoch(); // the code that waited goes on
    }
    // Throwing unwinds the code that waited, so it does not go on as if the user had answered the
    // modal.
    if (m_ending)
        throw SessionEnded();
    return form->modalResult();
}

// Decides whether an event may run, and moves m_lastSeq up when it may. Gaps are allowed: with 10
// as the last number and a window of 100, 11 to 110 pass, while 10 and 111 are dropped. After 15
// is accepted, 11 to 14 count as repeated.
bool Session::accept(qint64 seq)
{
    const qint64 last = m_lastSeq;
    if (seq <= last) {
        qCInfo(lcSession) << "session" << m_id.left(8) << "dropped repeated event" << seq;
        return false;
    }
    if (seq > last + m_settings.sequenceWindow) {
        // One line per burst: a flood of them must not flood the log.
        if (m_beyondWindow++ % 100 == 0)
            qCWarning(lcSession).noquote() << "session" << m_id.left(8) << "dropped event" << seq << ": too far above"
                                           << last << QStringLiteral("(%1 so far)").arg(m_beyondWindow);
        return false;
    }
    m_lastSeq = seq;
    return true;
}

void Session::giveUp(qint64 seq)
{
    // Accepting the number without running anything makes later arrivals up to `seq` count as
    // repeated, so events given up cannot run afterwards.
    if (m_ending || !accept(seq))
        return;
    qCInfo(lcSession) << "session" << m_id.left(8) << "gave up the events up to" << seq;
    // Called from an event loop: the session waits for the user, at the top or in a modal.
    sendBatch(QJsonArray{QJsonObject{{"op", "idle"}, {"seq", double(seq)}}});
}

bool Session::mayAnswerRefusal()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const double rate = m_settings.refusedAnswersPerSecond;
    // An allowance that refills with time and is capped at one second's worth. At a rate of 5 with
    // 0.5 left, 100 ms add 0.5, which makes 1: one answer may go out and 0 remains. A rate below 1
    // never allows an answer, as the cap stays under 1.
    m_refusalAnswers = std::min(rate, m_refusalAnswers + (now - m_refusalsCountedAt) * rate / 1000.0);
    m_refusalsCountedAt = now;
    if (m_refusalAnswers < 1)
        return false;
    m_refusalAnswers -= 1;
    return true;
}

// Checks an event against the state at the moment it runs, since the page may have sent it before
// a form closed or a control was disabled. On success `form` and `control` are set; on failure
// `why` holds the reason for the log.
bool Session::check(const UiEvent &event, Form *&form, Control *&control, QString &why) const
{
    form = nullptr;
    for (const auto &f : m_forms)
        if (f->id() == event.form && f->isOpen())
            form = f.get();
    if (!form) {
        why = QStringLiteral("no open form %1").arg(event.form);
        return false;
    }
    // Only the topmost modal form takes events, even when other forms are still open.
    if (!m_modalStack.empty() && form != m_modalStack.back()) {
        why = QStringLiteral("form %1 is under a modal form").arg(form->name());
        return false;
    }
    // Control id 0 addresses the form itself, which is also exempt from the acceptsInput() test
    // below.
    control = event.control == 0 ? form : form->controlById(event.control);
    if (!control) {
        why = QStringLiteral("no control %1 on form %2").arg(event.control).arg(form->name());
        return false;
    }
    if (control != form && !control->acceptsInput()) {
        why = QStringLiteral("control %1 is hidden or disabled").arg(control->name());
        return false;
    }
    const bool changesValue = event.type == QLatin1String("change") || event.type == QLatin1String("select") ||
        event.type == QLatin1String("upload");
    // Only events that carry a new value are refused here, so a read-only control still gets
    // clicks, keys and focus events.
    if (changesValue && control->isReadOnly()) {
        why = QStringLiteral("control %1 is read-only").arg(control->name());
        return false;
    }
    return true;
}

void Session::deliver(const UiEvent &event)
{
    // The number is used up before the event is checked, so a refused event cannot be sent again
    // under the same one.
    if (m_ending || !accept(event.seq))
        return;
    dispatch(event.seq, [this, &event] {
        Form *form = nullptr;
        Control *control = nullptr;
        QString why;
        if (!check(event, form, control, why)) {
            qCWarning(lcSession).noquote() << "session" << m_id.left(8) << "dropped" << event.type << "event:" << why;
            return false;
        }
        if (!control->handleEvent(event)) {
            qCWarning(lcSession).noquote()
                << "session" << m_id.left(8) << "dropped" << event.type << "event: not handled by" << control->kind();
            return false;
        }
        return true;
    });
}

void Session::run(qint64 seq, const std::function<void()> &work)
{
    // Shares the event numbering with deliver(), so `work` is skipped when its number was already
    // used. It has no way to refuse: once it returns, the event counts as handled.
    if (m_ending || !accept(seq))
        return;
    dispatch(seq, [&work] {
        work();
        return true;
    });
}

// Runs `work` one level deeper and answers the page. `work` returns false for a refused event,
// which becomes "ok": false in the answer.
void Session::dispatch(qint64 seq, const std::function<bool()> &work)
{
    ++m_depth;
    m_busySince = QDateTime::currentMSecsSinceEpoch();
    bool ok = false;
    try {
        ok = work();
    } catch (const Abort &) {
        // Abort is a deliberate way out of a handler, so the event counts as handled and no
        // message is shown.
        ok = true;
    } catch (const std::exception &e) {
        ok = true;
        try {
            if (m_exceptionHook)
                m_exceptionHook(e);
            else
                showMessage(QString::fromUtf8(e.what()), MessageKind::Error);
        } catch (const std::exception &again) {
            qCCritical(lcSession) << "session" << m_id.left(8) << "exception hook failed:" << again.what();
        }
    } catch (...) {
        qCCritical(lcSession) << "session" << m_id.left(8) << "unknown exception in a handler";
    }
    --m_depth;
    // Cleared before the answer goes out, so no busy notice can follow it.
    m_busySince = 0;
    if (m_ending) {
        // Inner events leave the teardown to the outermost one, because handlers further down the
        // stack may still use forms and modules.
        if (m_depth == 0)
            finish();
        return;
    }
    // Runs after m_depth has gone down, since a form becomes due only once the depth is below the
    // level it was opened at.
    freeClosedForms();
    QJsonArray ops;
    collect(ops);
    // The allowance is asked last, so it is spent only on refused events that have nothing else to
    // send.
    if (!ok && ops.isEmpty() && !mayAnswerRefusal()) {
        // A flood of refused events: one "idle" answers them all in a moment.
        if (!m_owedIdle->isActive())
            m_owedIdle->start();
        return;
    }
    // "done" answers this one event, while "idle" below speaks for the whole session and carries
    // the last accepted number.
    if (seq > 0)
        ops.append(QJsonObject{{"op", "done"}, {"seq", double(seq)}, {"ok", ok}});
    // Inside a modal wait whose form just closed, the code that waited goes on
    // first; "idle" follows when that code ends or waits again.
    const bool waits =
        m_loops.empty() || static_cast<Form *>(m_loops.back()->property("form").value<void *>())->isOpen();
    if (waits) {
        ops.append(QJsonObject{{"op", "idle"}, {"seq", double(m_lastSeq)}});
        // This "idle" also covers the refused events the timer was to answer.
        m_owedIdle->stop();
    }
    sendBatch(ops);
}

void Session::freeClosedForms()
{
    // A form opened at depth 1 and closed by an event at depth 2 stays when that event ends, as 1
    // is not below 1, and goes when the outer one ends at 0. A form that was opened again is kept.
    auto due = [this](const Closed &c) { return m_depth < c.depth && !c.form->isOpen(); };
    std::vector<Form *> doomed;
    for (const Closed &c : m_closed)
        if (due(c))
            doomed.push_back(c.form);
    // Must come before the forms are destroyed, because the test reads each entry's form.
    m_closed.erase(std::remove_if(m_closed.begin(), m_closed.end(), due), m_closed.end());
    for (Form *f : doomed)
        m_forms.erase(std::remove_if(m_forms.begin(), m_forms.end(),
                                     [f](const std::unique_ptr<Form> &p) { return p.get() == f; }),
                      m_forms.end());
}

void Session::resync()
{
    if (m_ending)
        return;
    // The page drops what it has and is rebuilt from whole form trees, so it does not matter which
    // earlier batches reached it.
    QJsonArray ops{QJsonObject{{"op", "reset"}}};
    for (const auto &f : m_forms)
        if (f->isOpen()) {
            f->updateAccessKeys();
            ops.append(QJsonObject{{"op", "form"}, {"form", f->tree()}});
            // The tree already holds these changes; without the clearing, collect() below would
            // send them a second time.
            f->m_dirty.clear();
            f->m_structureChanged = false;
        }
    collect(ops);
    ops.append(QJsonObject{{"op", "idle"}, {"seq", double(m_lastSeq)}});
    sendBatch(ops);
}

void Session::terminate(const QString &message, bool restartOnNextAction, EndPage page)
{
    // The first call decides the message and the end page; later ones change nothing.
    if (m_ending)
        return;
    m_ending = true;
    m_restartOnNextAction = restartOnNextAction;
    m_endPage = page;
    m_endMessage = message.isEmpty() ? m_settings.texts.terminated : message;
    // m_ending is already set, so each waitFor() that wakes up throws SessionEnded, and the stack
    // unwinds until the outermost dispatch() calls finish().
    for (QEventLoop *loop : m_loops)
        loop->exit();
    if (m_depth == 0)
        finish();
}

void Session::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_owedIdle->stop();
    QString html = m_endPage == EndPage::InvalidSession ? m_settings.invalidSessionPageTemplate
        : m_endPage == EndPage::Exception               ? m_settings.exceptionPageTemplate
                                                        : QString();
    // Covers both a normal end and a special page whose template is empty.
    if (html.isEmpty())
        html = m_settings.endPageTemplate;
    // Escaped because the message is put into HTML and may hold characters such as "<".
    html.replace(QLatin1String("[###message###]"), m_endMessage.toHtmlEscaped());
    html.replace(QLatin1String("[###url###]"), QStringLiteral("?"));
    // Screens first (they may use the modules while they go), then the modules.
    m_modalStack.clear();
    m_closed.clear();
    m_formsByType.clear();
    // Destroys the newest form first, one at a time.
    while (!m_forms.empty())
        m_forms.pop_back();
    // The lookup table goes before the main module, which owns the modules it names.
    m_modules.clear();
    m_mainModule.reset();
    if (!m_cacheFolder.isEmpty())
        QDir(m_cacheFolder).removeRecursively();
    // Told last, so that a page (or test) that sees the end finds everything freed.
    sendBatch(QJsonArray{
        QJsonObject{{"op", "end"}, {"message", m_endMessage}, {"html", html}, {"restart", m_restartOnNextAction}}});
    {
        std::lock_guard lock(m_channelMutex);
        // Dropped once the end message is handed over, so any later sendBatch() does nothing.
        m_channel.reset();
    }
    emit finished();
}

} // namespace web
