// A password edit's value stays on the server: whatever code or the user puts in it, no
// message to the page, no mirror of the test driver and no log line carries it, while what
// the user types still reaches the handlers.

#include "demo_app.h"

#include "platform/web/session.h"
#include "platform/web/test_driver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <mutex>

using namespace web;

namespace {

// Whether any batch sent to the page holds `secret`.
bool reachedThePage(const TestDriver &user, const QString &secret)
{
    // The values these tests set are plain letters, digits and hyphens, which JSON writes
    // unescaped, so a text search finds them in a batch.
    for (const QByteArray &batch : user.sentToPage())
        if (QString::fromUtf8(batch).contains(secret))
            return true;
    return false;
}

// The value the handlers read, as the demo's button reports it (and then empties the edit).
QString lengthOnTheServer(TestDriver &user)
{
    EXPECT_TRUE(user.click("btnSecret"));
    return user.text("lblAnswer");
}

// Each case looks at the value from both ends: the page's side must show an empty text and the
// password mark, while the button's handler still reports the full length.
TEST(WebPasswordEdit, AValueSetByCodeNeverReachesThePage)
{
    // 17 characters, the number expected wherever code sets it. The first case expects 13, the
    // length the edit starts with.
    const QString bySetText = QStringLiteral("posto-pelo-codigo");
    const struct {
        const char *how;
        std::function<void(demo::MainForm &)> change;
        QString expected;
    } cases[] = {
        {"set when the form was made", {}, QStringLiteral("Senha de 13 caracteres")},
        {"set while the form shows", [&](demo::MainForm &f) { f.edtSecret->setText(bySetText); },
         QStringLiteral("Senha de 17 caracteres")},
        {"shown again after being hidden",
         [&](demo::MainForm &f) {
             // The value is set before hiding, so the control has something to give away when it
             // is shown again.
             f.edtSecret->setText(bySetText);
             f.edtSecret->setVisible(false);
             f.edtSecret->setVisible(true);
         },
         QStringLiteral("Senha de 17 caracteres")},
        {"its form's whole tree sent again",
         [&](demo::MainForm &f) {
             f.edtSecret->setText(bySetText);
             f.markStructureChanged();
         },
         QStringLiteral("Senha de 17 caracteres")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // A new driver for each case, because reading the length empties the edit and would spoil
        // the next one.
        TestDriver user(demo::registry());
        // The first case holds an empty std::function, which tests false; calling it would throw.
        if (c.change)
            user.run([&] { c.change(*Session::current()->form<demo::MainForm>()); });
        EXPECT_EQ(user.text("edtSecret"), QString());
        EXPECT_TRUE(user.properties("edtSecret").value("password").toBool());
        EXPECT_EQ(lengthOnTheServer(user), c.expected);
        // Searched after the click, so the batches that carried the handler's answer are covered
        // too.
        EXPECT_FALSE(reachedThePage(user, QString::fromLatin1(demo::initialSecret)));
        EXPECT_FALSE(reachedThePage(user, bySetText));
    }
}

TEST(WebPasswordEdit, TypedTextReachesTheServerAndIsNotEchoed)
{
    TestDriver user(demo::registry());
    const QString typed = QStringLiteral("digitado-123");
    // Only the change of this counter matters, so its starting value is kept for comparison.
    const int resetBefore = user.properties("edtSecret").value("reset").toInt();
    ASSERT_TRUE(user.type("edtSecret", typed));
    // The page keeps what it typed: it is not told to empty its input.
    EXPECT_EQ(user.properties("edtSecret").value("reset").toInt(), resetBefore);
    EXPECT_EQ(user.text("edtSecret"), QString());
    // The click reads the 12 characters of "digitado-123" and then empties the edit. That is why
    // the counter has grown afterwards and the second reading gives 0.
    EXPECT_EQ(lengthOnTheServer(user), QStringLiteral("Senha de 12 caracteres"));
    // Emptied by code: the page empties its input.
    EXPECT_GT(user.properties("edtSecret").value("reset").toInt(), resetBefore);
    EXPECT_EQ(lengthOnTheServer(user), QStringLiteral("Senha de 0 caracteres"));
    EXPECT_FALSE(reachedThePage(user, typed));
}

TEST(WebPasswordEdit, ThePlainEditStillShowsItsValue)
{
    TestDriver user(demo::registry());
    ASSERT_TRUE(user.type("edtName", QStringLiteral("maria")));
    // The capitals can only come from the server, so this shows that an ordinary edit does get its
    // value sent back.
    EXPECT_EQ(user.text("edtName"), QStringLiteral("MARIA"));
    user.run([] {
        auto *edit = Session::current()->form<demo::MainForm>()->edtSecret;
        edit->setText(QStringLiteral("agora-visivel"));
        // A null character ends the password mode. The text was set while the mode was still on,
        // so it has to be sent now, when the mode goes.
        edit->setPasswordChar(QChar());
    });
    EXPECT_EQ(user.text("edtSecret"), QStringLiteral("agora-visivel"));
}

// Every line logged while it runs, debug lines included.
class LogCapture {
public:
    LogCapture()
    {
        // The handler may run on any thread that logs, so every access to the lines takes this
        // lock.
        std::lock_guard lock(mutex);
        lines.clear();
        // Later rules win over earlier ones: all debug output is switched on, then Qt's own is
        // switched off again.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.*.debug=false"));
        // Qt takes a plain function pointer, so the lambda can capture nothing; the lines and
        // their mutex are static for that reason. Two captures at once would share and clear the
        // same list.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &text) {
            std::lock_guard lock(mutex);
            lines << QString::fromUtf8(context.category) + QStringLiteral(": ") + text;
        });
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
    QStringList taken() const
    {
        // Returns a copy, which the caller can walk through while other threads go on logging.
        std::lock_guard lock(mutex);
        return lines;
    }

private:
    static inline std::mutex mutex;
    static inline QStringList lines;
    QtMessageHandler previous;
};

TEST(WebPasswordEdit, NoLogLineCarriesAValueSentForIt)
{
    const QString secret = QStringLiteral("nunca-no-registro");
    // Declared before the driver and so destroyed after it: the handler is in place from the
    // driver's first line to its last.
    LogCapture log;
    TestDriver user(demo::registry());
    const int form = user.properties("MainForm").value("id").toInt();
    const int edit = user.properties("edtSecret").value("id").toInt();
    // Builds the message by hand, as a page that ignores the state of the edit could send it.
    auto change = [&](qint64 seq) {
        return QJsonDocument(
                   QJsonObject{
                       {"seq", double(seq)}, {"form", form}, {"control", edit}, {"type", "change"}, {"value", secret}})
            .toJson(QJsonDocument::Compact);
    };
    const struct {
        const char *how;
        std::function<void(Edit &)> setUp;
    } refused[] = {
        {"disabled", [](Edit &e) { e.setEnabled(false); }},
        {"read-only", [](Edit &e) { e.setReadOnly(true); }},
        {"hidden", [](Edit &e) { e.setVisible(false); }},
    };
    // The states add up, as nothing is undone between rounds: the third event meets an edit that
    // is disabled, read-only and hidden.
    for (const auto &r : refused) {
        user.run([&] { r.setUp(*Session::current()->form<demo::MainForm>()->edtSecret); });
        user.sendRaw(change(user.nextSeq()));
    }
    user.sendRaw(change(0)); // malformed
    // The event's type becomes one that does not exist, while the secret stays in the message. The
    // word "change" occurs nowhere else in it.
    user.sendRaw(change(user.nextSeq()).replace("change", "chenge"));
    user.run([] {
        auto *e = Session::current()->form<demo::MainForm>()->edtSecret;
        e->setEnabled(true);
        e->setReadOnly(false);
        e->setVisible(true);
    });
    // The accepted path is tried as well, since a value that is taken must stay out of the log
    // just like a refused one.
    ASSERT_TRUE(user.type("edtSecret", secret));
    EXPECT_EQ(lengthOnTheServer(user), QStringLiteral("Senha de 17 caracteres"));

    // Five events were sent to be refused: three for the edit's state, one for its number and one
    // for its type. The check asks for at least four "dropped" lines, because an empty capture
    // would pass the search for the secret.
    const QStringList lines = log.taken();
    // The refusals were logged, so the capture saw the session's lines.
    EXPECT_GE(lines.filter(QStringLiteral("dropped")).size(), 4) << lines.join('\n').toStdString();
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

} // namespace
