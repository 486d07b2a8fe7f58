// What a browser may send over the UI channel: each input is a few messages, one per
// line, read by the event parser and, when it accepts them, delivered to a fresh session
// of the small application in fuzz_form.h. Small form and control numbers (1, 2, ...)
// stand for the session's open forms and their controls in tree order, so inputs reach
// real controls although the ids change from run to run; other numbers pass unchanged.
//
// Findings: any crash or sanitizer report; a handler the session should not have run
// (fuzz_form.cpp traps); an accepted event that does not read back the same after
// encoding; a batch to the browser that is not a JSON object with its "ops".

#include "fuzz/fuzz_form.h"

#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void finding(const char *what, const QByteArray &detail)
{
    std::fprintf(stderr, "FINDING: %s: %s\n", what, detail.constData());
    std::abort();
}

class CheckingChannel : public web::Channel {
public:
    void send(const QByteArray &batch) override
    {
        const QJsonDocument doc = QJsonDocument::fromJson(batch);
        if (!doc.isObject() || !doc.object().value(QLatin1String("ops")).isArray())
            finding("a batch that is not a JSON object with ops", batch.left(200));
    }
};

void collect(const web::Control *control, std::vector<const web::Control *> &out)
{
    out.push_back(control);
    if (const auto *container = dynamic_cast<const web::Container *>(control))
        for (const web::Control *child : container->children())
            collect(child, out);
}

// Small numbers name the session's forms and controls; see the top of the file.
void mapIds(web::UiEvent &event, const web::Session &session)
{
    const std::vector<web::Form *> forms = session.openForms();
    if (event.form < 1 || event.form > int(forms.size()))
        return;
    const web::Form *form = forms[size_t(event.form - 1)];
    event.form = form->id();
    std::vector<const web::Control *> controls;
    collect(form, controls);
    if (event.control >= 1 && event.control <= int(controls.size()))
        event.control = controls[size_t(event.control - 1)]->id();
}

bool sameValue(const QJsonValue &a, const QJsonValue &b)
{
    // A null value is not written, so it reads back as absent.
    const auto absent = [](const QJsonValue &v) { return v.isNull() || v.isUndefined(); };
    return (absent(a) && absent(b)) || a == b;
}

void checkRoundTrip(const web::UiEvent &event, const QByteArray &line)
{
    const QByteArray encoded = web::encodeEvent(event);
    const std::optional<web::UiEvent> again = web::parseEvent(encoded);
    if (!again || again->seq != event.seq || again->form != event.form || again->control != event.control ||
        again->type != event.type || !sameValue(again->value, event.value) || again->key.key != event.key.key ||
        again->key.shift != event.key.shift || again->key.ctrl != event.key.ctrl || again->key.alt != event.key.alt)
        finding("an accepted event reads back differently", line + " -> " + encoded);
}

web::ServerSettings &settings()
{
    static web::ServerSettings s = [] {
        web::ServerSettings made;
        made.cacheRoot = QDir::tempPath() + QStringLiteral("/bs-fuzz-ui-%1").arg(QCoreApplication::applicationPid());
        return made;
    }();
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    // The session logs every event it drops; millions of lines would only slow the search.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> lines =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n');
    if (lines.size() > 32)
        return -1; // a longer story says nothing more per run
    web::Session session(QStringLiteral("0123456789abcdef0123456789abcdef"), {}, fuzzapp::registry(), settings());
    session.setChannel(std::make_shared<CheckingChannel>());
    session.start();
    for (const QByteArray &line : lines) {
        std::optional<web::UiEvent> event = web::parseEvent(line);
        if (!event)
            continue;
        checkRoundTrip(*event, line);
        mapIds(*event, session);
        session.deliver(*event);
    }
    session.terminate();
    return 0;
}
