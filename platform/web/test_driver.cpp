/*
 * Drives a real session from a test and mirrors the state its page would hold. Batches the session
 * sends land in a locked queue; pump() drains it on the caller's thread and apply() replays each
 * operation on the mirror, so the queue is the one part of the driver's own state that takes a
 * lock. An action finds its control in the mirror, sends an event with the next sequence number
 * and waits until the session reports idle for that number. The readers of the mirror pump without
 * waiting first, so they answer from what has arrived by then.
 */
#include "platform/web/test_driver.h"

#include "platform/web/protocol.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "platform/web/upload.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace web {

namespace {

// Collects the session's batches; the driver reads them on its own thread.
class Inbox : public Channel {
public:
    void send(const QByteArray &batch) override
    {
        std::lock_guard lock(m_mutex);
        m_batches.push_back(batch);
        m_ready.notify_all();
    }
    // Gives up after `wait` with an empty result; a zero wait just polls.
    std::deque<QByteArray> take(std::chrono::milliseconds wait)
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before sleeping, so a batch that came earlier returns at once,
        // and a spurious wake-up does not end the wait.
        m_ready.wait_for(lock, wait, [this] { return !m_batches.empty(); });
        // Swapping the queue out under the lock hands each batch over once and lets the caller
        // parse without holding up send().
        return std::exchange(m_batches, {});
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<QByteArray> m_batches;
};

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Screens print PDFs, which need a GUI application; tests have no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so these must be
    // static rather than locals.
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the test process
}

// Bounds one wait for the session to become idle, not a whole test.
constexpr std::chrono::seconds actionTimeout{20};

} // namespace

struct TestDriver::State {
    ServerSettings settings;
    std::unique_ptr<SessionManager> manager;
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    QString id;

    // One open form: its own id and the ids of everything in it. The properties themselves live in
    // `props`, under the same ids.
    struct FormMirror {
        int id;
        std::vector<int> controls; // document order, the form first
    };
    std::vector<FormMirror> forms; // opening order: the last is on top
    // Flat over all open forms, keyed by control id. index() adds an entry for each id it lists in
    // a form and forget() removes them, which is why lookups by a listed id use at().
    std::map<int, QJsonObject> props;
    QStringList messages;
    QStringList notes;
    QList<QJsonObject> alerts;
    QString focused;
    bool ended = false;
    QString endMessage;
    QString endPage;
    bool endRestarts = false;
    // The last number given out. It is raised before use, so the first event is 1.
    qint64 seq = 0;
    // Below 0 until the session first reports idle, so the constructor's waitIdle(0) really waits
    // for the start-up to finish.
    qint64 idleSeq = -1;
    // Outcome by event number. A missing entry means that no result has come for that event.
    std::map<qint64, bool> done;
    bool keepBatches = true;
    QList<QByteArray> batches;

    // Records the node before its children, which puts the form's own id first and the controls in
    // document order.
    void index(const QJsonObject &node, FormMirror &form)
    {
        const int id = node.value("id").toInt();
        QJsonObject p = node;
        // Without this each ancestor would keep a stale copy of its whole subtree, which "set"
        // operations never touch.
        p.remove("children");
        props[id] = p;
        form.controls.push_back(id);
        for (const auto &child : node.value("children").toArray())
            index(child.toObject(), form);
    }

    void forget(const FormMirror &form)
    {
        for (int id : form.controls)
            props.erase(id);
    }

    // Replays one operation on the mirror; a kind not listed here is ignored. Order matters, since
    // a "set" only reaches controls that an earlier "form" brought.
    void apply(const QJsonObject &op)
    {
        const QString kind = op.value("op").toString();
        if (kind == QLatin1String("form")) {
            const QJsonObject tree = op.value("form").toObject();
            FormMirror mirror{tree.value("id").toInt(), {}};
            // A known id means the form was sent again: its content is replaced in place and it
            // keeps its position in the stack.
            auto it = std::find_if(forms.begin(), forms.end(), [&](const FormMirror &f) { return f.id == mirror.id; });
            const bool isNew = it == forms.end();
            // The old entries go before the new tree is indexed. Afterwards, this would erase the
            // fresh properties of controls whose ids stayed the same.
            if (!isNew)
                forget(*it);
            index(tree, mirror);
            if (isNew) {
                forms.push_back(mirror);
                // Recorded only when the box first appears, so sending the same box again does not
                // add its text twice.
                if (tree.value("classes").toArray().contains(QJsonValue("box")))
                    messages.append(textOf(mirror, QStringLiteral("text")));
            } else {
                *it = mirror;
            }
        } else if (kind == QLatin1String("set")) {
            // Changes merge into the known properties and leave the others as they were. An id not
            // in the mirror is skipped.
            const int id = op.value("id").toInt();
            if (auto it = props.find(id); it != props.end()) {
                const QJsonObject changes = op.value("props").toObject();
                for (auto c = changes.begin(); c != changes.end(); ++c)
                    it->second[c.key()] = c.value();
            }
        } else if (kind == QLatin1String("close")) {
            const int id = op.value("form").toInt();
            auto it = std::find_if(forms.begin(), forms.end(), [&](const FormMirror &f) { return f.id == id; });
            if (it != forms.end()) {
                forget(*it);
                forms.erase(it);
            }
        } else if (kind == QLatin1String("reset")) {
            // Only the screen is emptied. Messages, notes, alerts and event results are a record
            // of the run and stay.
            forms.clear();
            props.clear();
        } else if (kind == QLatin1String("focus")) {
            // The name is stored rather than the id, so it can still be read after the form has
            // closed.
            focused = props[op.value("id").toInt()].value("name").toString();
        } else if (kind == QLatin1String("toast") || kind == QLatin1String("alert")) {
            notes.append(op.value("text").toString());
            if (kind == QLatin1String("alert"))
                alerts.append(op);
        } else if (kind == QLatin1String("done")) {
            done[qint64(op.value("seq").toDouble())] = op.value("ok").toBool();
        } else if (kind == QLatin1String("idle")) {
            // Taking the maximum keeps the mark from moving back, so a wait already satisfied
            // stays satisfied.
            idleSeq = std::max(idleSeq, qint64(op.value("seq").toDouble()));
        } else if (kind == QLatin1String("end")) {
            ended = true;
            endMessage = op.value("message").toString();
            endPage = op.value("html").toString();
            endRestarts = op.value("restart").toBool();
            // With no forms left, find() fails for every name, while the messages and notes stay
            // readable.
            forms.clear();
            props.clear();
        }
    }

    // The first control with this exact name, in document order; an empty text when there is none.
    QString textOf(const FormMirror &form, const QString &name) const
    {
        for (int id : form.controls)
            if (props.at(id).value("name").toString() == name)
                return props.at(id).value("text").toString();
        return {};
    }

    void pump(std::chrono::milliseconds wait)
    {
        // Work queued on this thread gets a turn, for about 5 ms at most, before the inbox is
        // read. waitIdle() relies on this to keep the event loop moving while it blocks the test.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (const QByteArray &batch : inbox->take(wait)) {
            if (keepBatches)
                batches.append(batch);
            for (const auto &op : QJsonDocument::fromJson(batch).object().value("ops").toArray())
                apply(op.toObject());
        }
    }

    // False only on time-out. An ended session also counts as settled, since no further idle
    // report need come, so callers that care must look at `ended` too.
    bool waitIdle(qint64 forSeq)
    {
        const auto deadline = std::chrono::steady_clock::now() + actionTimeout;
        while (!ended && idleSeq < forSeq) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pump(std::chrono::milliseconds(2));
        }
        return true;
    }

    // (form id, control id) of a control the user can see the name of.
    std::pair<int, int> find(const QString &path) const
    {
        QString formName;
        QString name = path;
        // Splits at the first dot: "frmA.btnOk" gives form "frmA" and control "btnOk". A dot in
        // first position does not split, and the whole path is then taken as the control's name.
        if (const int dot = path.indexOf(QLatin1Char('.')); dot > 0) {
            formName = path.left(dot);
            name = path.mid(dot + 1);
        }
        // From the top form down, so a name used in two forms means the one the user has in front.
        for (auto f = forms.rbegin(); f != forms.rend(); ++f) {
            if (!formName.isEmpty() &&
                props.at(f->id).value("name").toString().compare(formName, Qt::CaseInsensitive) != 0)
                continue;
            // The list starts with the form itself, so a form's own name is found too and yields
            // its id twice.
            for (int id : f->controls)
                if (props.at(id).value("name").toString().compare(name, Qt::CaseInsensitive) == 0)
                    return {f->id, id};
        }
        // Zero stands for "not found"; callers test the form id.
        return {0, 0};
    }
};

// The application must exist before the manager starts the session. The inbox is attached before
// the wait, because the idle report arrives through it.
TestDriver::TestDriver(const ApplicationRegistry &registry, const QUrlQuery &parameters, ServerSettings settings)
    : d(std::make_unique<State>())
{
    ensureApplication();
    d->settings = std::move(settings);
    // Built from the State's copy: the parameter has been moved from by now.
    d->manager = std::make_unique<SessionManager>(registry, d->settings);
    d->id = d->manager->prepare(parameters, QHostAddress(QHostAddress::LocalHost));
    d->manager->attach(d->id, d->inbox);
    d->waitIdle(0);
}

TestDriver::~TestDriver()
{
    // Members would otherwise go in reverse order of declaration, the manager after the inbox and
    // the mirror. Resetting it here ends it while both still exist.
    d->manager.reset();
}

// Looks the control up in a fresh mirror, sends one numbered event and reads its outcome from
// `done`. An unknown control or an ended session returns false before a number is used or anything
// is sent.
bool TestDriver::act(const QString &control, const QString &type, const QJsonValue &value, int key, bool shift,
                     bool ctrl)
{
    d->pump(std::chrono::milliseconds(0));
    const auto [formId, controlId] = d->find(control);
    if (!formId || d->ended)
        return false;
    UiEvent event;
    event.seq = ++d->seq;
    event.form = formId;
    // An event on the form itself, such as "close", carries control 0.
    event.control = controlId == formId ? 0 : controlId;
    event.type = type;
    event.value = value;
    // The default key of -1 means an event without a keystroke.
    if (key >= 0)
        event.key = KeyEvent{Key(key), shift, ctrl, false, false};
    d->manager->receive(d->id, encodeEvent(event));
    d->waitIdle(event.seq);
    // An event still running waits on a modal it opened: it was accepted.
    auto it = d->done.find(event.seq);
    return it == d->done.end() ? !d->ended : it->second;
}

bool TestDriver::click(const QString &control)
{
    return act(control, QStringLiteral("click"));
}
bool TestDriver::doubleClick(const QString &control)
{
    return act(control, QStringLiteral("dblclick"));
}
bool TestDriver::type(const QString &control, const QString &text)
{
    return act(control, QStringLiteral("change"), text);
}
bool TestDriver::check(const QString &control, bool checked)
{
    return act(control, QStringLiteral("change"), checked);
}
bool TestDriver::select(const QString &control, int index)
{
    return act(control, QStringLiteral("select"), index);
}
bool TestDriver::collapse(const QString &panel, bool collapsed)
{
    return act(panel, QStringLiteral("collapse"), collapsed);
}
bool TestDriver::pressKey(const QString &control, Key key, bool shift, bool ctrl)
{
    return act(control, QStringLiteral("keydown"), {}, int(key), shift, ctrl);
}

bool TestDriver::upload(const QString &control, const QString &fileName, const QByteArray &data)
{
    qint64 offset = 0;
    // The body runs at least once, so an empty file still sends one chunk, of size 0 at offset 0.
    // Otherwise the offset grows by each chunk's real length: a file of two and a half chunks
    // takes three rounds, the last one short.
    do {
        const QByteArray chunk = data.mid(offset, FileUpload::ChunkBytes);
        const QJsonObject value{{"name", fileName},
                                {"size", double(data.size())},
                                {"offset", double(offset)},
                                {"data", QString::fromLatin1(chunk.toBase64())}};
        // act() waits for each chunk's outcome before the next is cut, so chunks go in order and
        // the first refusal stops the upload.
        if (!act(control, QStringLiteral("upload"), value))
            return false;
        offset += chunk.size();
    } while (offset < data.size());
    return true;
}

bool TestDriver::closeForm(const QString &form)
{
    d->pump(std::chrono::milliseconds(0));
    if (d->forms.empty())
        return false;
    const QString name = form.isEmpty() ? topForm() : form;
    return act(name, QStringLiteral("close"));
}

// Looks only in the top form, for a button whose text equals `caption` exactly, then clicks it by
// its "Form.control" path.
bool TestDriver::answer(const QString &caption)
{
    d->pump(std::chrono::milliseconds(0));
    if (d->forms.empty())
        return false;
    const auto &top = d->forms.back();
    for (int id : top.controls) {
        // This refers into the mirror, which act() may change as it pumps. The path is built
        // before that call and the loop returns right after it, so nothing stale is read.
        const QJsonObject &p = d->props.at(id);
        if (p.value("kind").toString() == QLatin1String("button") && p.value("text").toString() == caption)
            return act(d->props.at(top.id).value("name").toString() + QLatin1Char('.') + p.value("name").toString(),
                       QStringLiteral("click"));
    }
    return false;
}

bool TestDriver::pressAccessKey(QChar letter)
{
    d->pump(std::chrono::milliseconds(0));
    if (d->forms.empty())
        return false;
    const auto &top = d->forms.back();
    // Lowered before comparing, so 'S' and 's' both look for "s".
    const QString key(letter.toLower());
    for (int id : top.controls) {
        const QJsonObject &p = d->props.at(id);
        if (p.value("accessKey").toString() == key)
            return act(d->props.at(top.id).value("name").toString() + QLatin1Char('.') + p.value("name").toString(),
                       QStringLiteral("click"));
    }
    return false;
}

// False when the manager does not take the work or the wait times out. The work's own outcome in
// `done` is not consulted.
bool TestDriver::run(std::function<void()> work)
{
    const qint64 seq = ++d->seq;
    return d->manager->run(d->id, seq, std::move(work)) && d->waitIdle(seq);
}

// Uses the number up, so later actions get higher ones.
qint64 TestDriver::nextSeq()
{
    return ++d->seq;
}

bool TestDriver::sendRaw(const QByteArray &message)
{
    const double seq = QJsonDocument::fromJson(message).object().value("seq").toDouble();
    // Follows the message's number upwards: with 5 used and a message carrying 40, the next event
    // is 41. Text that is not JSON, or has no number, reads as 0 and changes nothing. The bound
    // stays below 2^53, up to which a double holds every whole number exactly.
    if (seq > d->seq && seq < 9e15)
        d->seq = qint64(seq);
    d->manager->receive(d->id, message);
    // Let the session take it (or not) before the test looks.
    return run([] {});
}

// Const readers can still pump, because the mirror sits behind a pointer.
bool TestDriver::exists(const QString &control) const
{
    d->pump(std::chrono::milliseconds(0));
    return d->find(control).first != 0;
}

// An empty object for an unknown control, so text() is then empty and isVisible() and isEnabled()
// are false; use exists() to tell the cases apart.
QJsonObject TestDriver::properties(const QString &control) const
{
    d->pump(std::chrono::milliseconds(0));
    const auto [formId, id] = d->find(control);
    return formId ? d->props.at(id) : QJsonObject();
}

QString TestDriver::text(const QString &control) const
{
    return properties(control).value("text").toString();
}
bool TestDriver::isVisible(const QString &control) const
{
    return properties(control).value("visible").toBool();
}
bool TestDriver::isEnabled(const QString &control) const
{
    return properties(control).value("enabled").toBool();
}

QStringList TestDriver::openForms() const
{
    d->pump(std::chrono::milliseconds(0));
    QStringList out;
    for (const auto &f : d->forms)
        out.append(d->props.at(f.id).value("name").toString());
    return out;
}

QString TestDriver::topForm() const
{
    const QStringList all = openForms();
    return all.isEmpty() ? QString() : all.last();
}

int TestDriver::modalDepth() const
{
    d->pump(std::chrono::milliseconds(0));
    int depth = 0;
    for (const auto &f : d->forms)
        depth += d->props.at(f.id).value("modal").toBool() ? 1 : 0;
    return depth;
}

QList<QByteArray> TestDriver::sentToPage() const
{
    if (!d->keepBatches)
        throw std::logic_error("TestDriver::sentToPage() after stopKeepingSentToPage()");
    d->pump(std::chrono::milliseconds(0));
    return d->batches;
}

// Drops the batches kept so far as well, and cannot be undone. The mirror goes on being updated.
void TestDriver::stopKeepingSentToPage()
{
    d->keepBatches = false;
    d->batches.clear();
}

QStringList TestDriver::messages() const
{
    d->pump(std::chrono::milliseconds(0));
    return d->messages;
}
QString TestDriver::lastMessage() const
{
    const QStringList all = messages();
    return all.isEmpty() ? QString() : all.last();
}
QStringList TestDriver::notes() const
{
    d->pump(std::chrono::milliseconds(0));
    return d->notes;
}
QList<QJsonObject> TestDriver::alerts() const
{
    d->pump(std::chrono::milliseconds(0));
    return d->alerts;
}
QString TestDriver::focused() const
{
    d->pump(std::chrono::milliseconds(0));
    return d->focused;
}
bool TestDriver::ended() const
{
    d->pump(std::chrono::milliseconds(0));
    return d->ended;
}
QString TestDriver::endMessage() const
{
    d->pump(std::chrono::milliseconds(0));
    return d->endMessage;
}
QString TestDriver::endPage() const
{
    d->pump(std::chrono::milliseconds(0));
    return d->endPage;
}
bool TestDriver::endRestarts() const
{
    d->pump(std::chrono::milliseconds(0));
    return d->endRestarts;
}
Session *TestDriver::session() const
{
    return d->manager->session(d->id);
}
SessionManager &TestDriver::manager()
{
    return *d->manager;
}

} // namespace web
