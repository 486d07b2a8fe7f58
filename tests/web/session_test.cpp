// The session as a user meets it, through the test driver: forms, nested
// modals, boxes, the server-side event checks and the end of a session.

#include "demo_app.h"

#include "platform/web/dialogs.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "platform/web/test_driver.h"
#include "tests/support/wait_until.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace web;

namespace {

// Session::current() is used only inside run(), which executes the lambda in the session's
// context. The values are copied into locals there so the checks can be made outside it.
TEST(WebSession, StartsWithModulesAndShowsTheMainForm)
{
    TestDriver user(demo::registry(), QUrlQuery(QStringLiteral("user=abc%20d")));
    EXPECT_EQ(user.openForms(), QStringList{"MainForm"});
    EXPECT_EQ(user.modalDepth(), 0);
    QString parameter;
    QStringList log;
    user.run([&] {
        parameter = Session::current()->parameter("user");
        log = Session::current()->module<demo::DemoModule>()->log;
    });
    // The query's %20 reaches the session decoded: "user=abc%20d" gives "abc d".
    EXPECT_EQ(parameter, "abc d");
    // The registered module existed before the main form was built.
    EXPECT_EQ(log, QStringList{"main form"});
}

TEST(WebSession, ClickChangesALabel)
{
    TestDriver user(demo::registry());
    // The label is read straight after the last click with no wait, so a click must return only
    // once its handler's change can be seen by the driver.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(user.click("btnCount"));
    EXPECT_EQ(user.text("lblCount"), "3");
}

// A click that opens a modal returns to the test while its handler is still waiting inside the
// modal call. With InnerForm on top two handlers wait, hence a depth of 2, and closing the forms
// from the top down lets them go on one after the other.
TEST(WebSession, NestedModalsReturnTheirResultsAndOnlyTheTopTakesEvents)
{
    TestDriver user(demo::registry());
    ASSERT_TRUE(user.click("btnModal"));
    ASSERT_EQ(user.topForm(), "OuterForm");
    ASSERT_TRUE(user.click("btnInner"));
    ASSERT_EQ(user.topForm(), "InnerForm");
    EXPECT_EQ(user.modalDepth(), 2);

    // Forms under the top modal refuse events, even when the page sends them.
    EXPECT_FALSE(user.click("MainForm.btnCount"));
    // The Form.control spelling aims at a form below the top one. The count still reading 0 shows
    // that the refused click ran no handler, rather than merely returning false.
    EXPECT_FALSE(user.click("OuterForm.btnClose"));
    EXPECT_EQ(user.text("MainForm.lblCount"), "0");

    // OK closes the inner form with result 1. The waiting handler of OuterForm then goes on and
    // writes that number into its own label.
    ASSERT_TRUE(user.click("btnOk"));
    EXPECT_EQ(user.topForm(), "OuterForm");
    EXPECT_EQ(user.text("lblResult"), "Interna: 1");
    ASSERT_TRUE(user.click("btnClose"));
    EXPECT_EQ(user.openForms(), QStringList{"MainForm"});
    // The main form's answer joins both levels: 1 from closing OuterForm, and the text OuterForm
    // had received from InnerForm.
    EXPECT_EQ(user.text("lblAnswer"), "Externa: 1 Interna: 1");
}

// The first round leaves "Interna: 2" in the outer form's label, 2 being the result of Cancel. If
// the closed form were kept and shown again, the second opening would still show that text instead
// of an empty label.
TEST(WebSession, AClosedFormIsCreatedAfreshOnTheNextUse)
{
    TestDriver user(demo::registry());
    ASSERT_TRUE(user.click("btnModal"));
    ASSERT_TRUE(user.click("btnInner"));
    ASSERT_TRUE(user.click("btnCancel"));
    EXPECT_EQ(user.text("lblResult"), "Interna: 2");
    ASSERT_TRUE(user.closeForm()); // the window's own close button gives Cancel
    EXPECT_EQ(user.text("lblAnswer"), "Externa: 2 Interna: 2");
    ASSERT_TRUE(user.click("btnModal"));
    EXPECT_EQ(user.text("lblResult"), "");
}

TEST(WebSession, SameFormTwiceInOneEventIsOneInstance)
{
    TestDriver user(demo::registry());
    bool same = false;
    user.run([&] {
        auto *s = Session::current();
        // Both lookups happen within one event, and the pointers are compared there, so only the
        // bool leaves the session.
        same = s->form<demo::OuterForm>() == s->form<demo::OuterForm>();
    });
    EXPECT_TRUE(same);
}

TEST(WebSession, QuestionBoxBlocksAndReturnsTheButtonPressed)
{
    const struct {
        const char *button;
        const char *label;
    } cases[] = {{"Sim", "Resposta: 6"}, {"Não", "Resposta: 7"}};
    // A new driver for each button gives a new session, so the answer label starts empty and the
    // check made while the box is open cannot see the previous case's text.
    for (const auto &c : cases) {
        TestDriver user(demo::registry());
        ASSERT_TRUE(user.click("btnAsk"));
        ASSERT_EQ(user.topForm(), "MessageBox");
        // The text arrives as text: markup characters stay literal.
        EXPECT_EQ(user.lastMessage(), "Confirma <b>&</b>?");
        EXPECT_EQ(user.text("lblAnswer"), ""); // the handler waits
        // Exactly one of the two buttons carries the default mark, and it is button2.
        EXPECT_FALSE(user.properties("button1").value("default").toBool());
        EXPECT_TRUE(user.properties("button2").value("default").toBool());
        // The answer releases the waiting handler, which writes the box's result into the label: 6
        // for "Sim", 7 for "Não".
        ASSERT_TRUE(user.answer(c.button));
        EXPECT_EQ(user.text("lblAnswer"), c.label) << c.button;
    }
}

// The page sends its next event without waiting for the answer to the last one: when that
// one opens a box, the next is taken while the box waits (here refused, its form being
// under the box), not held until the user answers.
TEST(WebSession, AnEventSentBehindOneThatOpensABoxIsAnsweredWhileTheBoxWaits)
{
    TestDriver user(demo::registry());
    // A raw event names its form and control by numeric id, not by name, so the ids are fetched
    // inside the session before the JSON is built.
    int form = 0, ask = 0;
    ASSERT_TRUE(user.run([&] {
        auto *f = Session::current()->form<demo::MainForm>();
        form = f->id();
        ask = f->btnAsk->id();
    }));
    // sendRaw sends the click and, right behind it, an event of its own.
    EXPECT_TRUE(user.sendRaw(
        QStringLiteral(R"({"seq":%1,"form":%2,"control":%3,"type":"click"})").arg(user.nextSeq()).arg(form).arg(ask).toUtf8()));
    // The box is still open and the label still empty after sendRaw has returned, so the reply to
    // the second event did not depend on the user's answer.
    ASSERT_EQ(user.topForm(), "MessageBox");
    EXPECT_EQ(user.text("lblAnswer"), "");
    ASSERT_TRUE(user.answer("Sim"));
    EXPECT_EQ(user.text("lblAnswer"), "Resposta: 6");
}

TEST(WebSession, MessageBoxDoesNotBlockTheHandler)
{
    TestDriver user(demo::registry());
    ASSERT_TRUE(user.click("btnMessage"));
    // The label is already written while the box is still on screen: the handler ran to its end
    // without waiting for OK.
    EXPECT_EQ(user.text("MainForm.lblAnswer"), "depois da mensagem");
    EXPECT_EQ(user.lastMessage(), "Registro salvo.");
    EXPECT_EQ(user.properties("MessageBox.icon").value("icon").toString(), "information");
    ASSERT_TRUE(user.answer("OK"));
    EXPECT_EQ(user.openForms(), QStringList{"MainForm"});
}

// The pressed button's number comes back by two ways, the call's return value shown in the label
// and the callback's entry in the module's log. "Substituir", for example, must give 6 in both.
TEST(WebSession, DialogWithOwnButtonsReturnsResultAndCallsBack)
{
    const struct {
        const char *button;
        int result;
    } cases[] = {{"Substituir", 6}, {"Novo", 7}, {"Cancelar", 2}};
    for (const auto &c : cases) {
        TestDriver user(demo::registry());
        ASSERT_TRUE(user.click("btnDialog"));
        ASSERT_TRUE(user.answer(c.button));
        EXPECT_EQ(user.text("lblAnswer"), QStringLiteral("Diálogo: %1").arg(c.result));
        QStringList log;
        user.run([&] { log = Session::current()->module<demo::DemoModule>()->log; });
        // Only the last entry is compared, because the log already holds "main form" from the
        // start of the session.
        EXPECT_EQ(log.last(), QStringLiteral("callback %1").arg(c.result));
    }
}

TEST(WebSession, HiddenDisabledAndInactiveTabControlsRefuseEvents)
{
    TestDriver user(demo::registry());
    for (const char *name : {"btnHidden", "btnDisabled", "btnOnTabTwo"})
        EXPECT_FALSE(user.click(name)) << name;
    // All three controls refused the click, and the empty label confirms that none of their
    // handlers wrote to it.
    EXPECT_EQ(user.text("lblAnswer"), "");

    // Index 1 is the second sheet. Once it is the active one, the same button that was refused
    // above takes the click.
    ASSERT_TRUE(user.select("pages", 1));
    EXPECT_TRUE(user.click("btnOnTabTwo"));
    EXPECT_EQ(user.text("lblAnswer"), "aba dois");

    // A hidden sheet cannot be chosen, and what is on it refuses events.
    user.run([] {
        auto *form = Session::current()->form<demo::MainForm>();
        form->tabTwo->setVisible(false);
        // The label is cleared because the accepted click left "aba dois" there, which would hide
        // whether a later click got through.
        form->lblAnswer->setText({});
    });
    EXPECT_FALSE(user.click("btnOnTabTwo"));
    EXPECT_FALSE(user.select("pages", 1));
    EXPECT_EQ(user.text("lblAnswer"), "");

    // A disabled parent disables its children.
    user.run([] { Session::current()->form<demo::MainForm>()->find<Panel>("pnlButtons")->setEnabled(false); });
    EXPECT_FALSE(user.click("btnCount"));
    EXPECT_EQ(user.text("lblCount"), "0");
}

TEST(WebSession, EditAppliesCharCaseAndLengthAndReadOnlyRefusesChanges)
{
    TestDriver user(demo::registry());
    ASSERT_TRUE(user.type("edtName", "maria da silva"));
    // The input is put in capitals and cut to ten characters, spaces included: "maria da silva"
    // becomes "MARIA DA S".
    EXPECT_EQ(user.text("edtName"), "MARIA DA S");
    user.run([] { Session::current()->form<demo::MainForm>()->edtName->setReadOnly(true); });
    // Read-only is enforced on the server's side of the event: the typed text is refused and the
    // earlier value stays.
    EXPECT_FALSE(user.type("edtName", "outro"));
    EXPECT_EQ(user.text("edtName"), "MARIA DA S");

    ASSERT_TRUE(user.select("cmbKind", 2));
    EXPECT_EQ(user.text("cmbKind"), "O+");
    // Index 2 was accepted and shows "O+", while index 3 is refused.
    EXPECT_FALSE(user.select("cmbKind", 3));
    ASSERT_TRUE(user.check("chkActive", true));
    EXPECT_TRUE(user.properties("chkActive").value("checked").toBool());
}

TEST(WebSession, KeyPreviewGivesTheFormTheKeyFirst)
{
    TestDriver user(demo::registry());
    QStringList seen;
    user.run([&] {
        auto *form = Session::current()->form<demo::MainForm>();
        form->setKeyPreview(true);
        form->keyDown().connect([&](KeyEvent &k) {
            seen << "form " + keyName(k.key);
            // The flag is set for F2 and cleared for other keys. A handled key stops at the form,
            // so the edit sees Enter but not F2.
            k.handled = k.key == Key::F2;
        });
        form->edtName->keyDown().connect([&](KeyEvent &k) { seen << "edit " + keyName(k.key); });
    });
    ASSERT_TRUE(user.pressKey("edtName", Key::F2));
    ASSERT_TRUE(user.pressKey("edtName", Key::Enter));
    EXPECT_EQ(seen, (QStringList{"form F2", "form Enter", "edit Enter"}));
}

TEST(WebSession, ExceptionInAHandlerShowsAnErrorAndTheSessionGoesOn)
{
    TestDriver user(demo::registry());
    // An exception thrown inside run() is treated like one from a handler: its text appears in a
    // box, which has to be answered before the main form takes clicks again.
    user.run([] { throw std::runtime_error("Falhou a gravação"); });
    EXPECT_EQ(user.lastMessage(), "Falhou a gravação");
    ASSERT_TRUE(user.answer("OK"));
    EXPECT_TRUE(user.click("btnCount"));
    EXPECT_EQ(user.text("lblCount"), "1");
}

TEST(WebSession, TerminateEndsTheSessionAndDeletesItsCacheFolder)
{
    TestDriver user(demo::registry());
    QString folder;
    user.run([&] {
        folder = Session::current()->cacheFolder();
        // The file makes the folder non-empty, so ending the session has to delete its contents
        // too. The QFile closes when the lambda ends, before the test looks for it on disk.
        QFile f(folder + "/a.pdf");
        f.open(QIODevice::WriteOnly);
        f.write("x");
    });
    ASSERT_TRUE(QFile::exists(folder + "/a.pdf"));
    // The result is not checked, since the session ends during this very click. The end does not
    // offer a restart, unlike the idle timeout's, and later clicks are refused.
    user.click("btnEnd");
    EXPECT_TRUE(user.ended());
    EXPECT_EQ(user.endMessage(), "Sessão encerrada pelo usuário.");
    EXPECT_FALSE(user.endRestarts());
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_FALSE(user.click("btnCount"));
}

// Counts what a screen did after its modal returned, and how many screens were freed.
struct Probe {
    // Both counters are shared by all ProbeForm objects and outlive a session, so a test sets them
    // to zero before it creates its driver.
    static inline std::atomic<int> afterWait{0};
    static inline std::atomic<int> freed{0};
};

// A form that opens another of its own kind: each click on the top form's btnDeeper adds one modal
// level and leaves one more handler waiting.
class ProbeForm : public Form {
public:
    ProbeForm()
    {
        setName("ProbeForm");
        auto *b = add<Button>("btnDeeper");
        b->clicked().connect([this] {
            // The handler waits here until the new form closes. When the session ends instead, the
            // wait is unwound and the increment below is never reached.
            session()->createForm<ProbeForm>()->showModal();
            ++Probe::afterWait;
        });
    }
    ~ProbeForm() override { ++Probe::freed; }
};

TEST(WebSession, EndingDuringNestedModalsUnwindsEveryWaitAndFreesTheForms)
{
    ApplicationRegistry app;
    app.setMainForm<ProbeForm>();
    Probe::afterWait = 0;
    Probe::freed = 0;
    {
        TestDriver user(app);
        for (int depth = 1; depth <= 4; ++depth)
            ASSERT_TRUE(user.click("btnDeeper"));
        // Four clicks give four modals above the main form, so five forms exist and four handlers
        // wait.
        ASSERT_EQ(user.modalDepth(), 4);
        // The end is requested from outside the session, which unwinds in its own time, so the
        // checks that follow poll instead of reading once.
        user.manager().end(user.session()->id(), "Tempo esgotado");
        ASSERT_TRUE(testsupport::waitUntil([&] { return user.ended(); }));
        EXPECT_EQ(user.endMessage(), "Tempo esgotado");
        EXPECT_TRUE(testsupport::waitUntil([&] { return user.manager().sessionCount() == 0; }));
    }
    // No handler went on after its wait, and all five forms were freed.
    EXPECT_EQ(Probe::afterWait, 0);
    EXPECT_EQ(Probe::freed, 5);
}

TEST(WebSession, AClosedModalIsFreedOnceTheEventThatShowedItEnds)
{
    ApplicationRegistry app;
    app.setMainForm<ProbeForm>();
    Probe::afterWait = 0;
    Probe::freed = 0;
    TestDriver user(app);
    ASSERT_TRUE(user.click("btnDeeper"));
    ASSERT_TRUE(user.click("btnDeeper"));
    // Closing the innermost of three forms resumes only the handler that opened it, giving 1 and
    // 1. Closing the next gives 2 and 2, and the main form, which is not modal, remains.
    ASSERT_TRUE(user.closeForm());
    // The middle handler went on after its wait, and the closed form is gone.
    EXPECT_EQ(Probe::afterWait, 1);
    EXPECT_EQ(Probe::freed, 1);
    ASSERT_TRUE(user.closeForm());
    EXPECT_EQ(Probe::afterWait, 2);
    EXPECT_EQ(Probe::freed, 2);
    EXPECT_EQ(user.openForms(), QStringList{"ProbeForm"});
}

// A reusable frame builds its own controls before any form holds it.
class ButtonBar : public Panel {
public:
    ButtonBar()
    {
        setLayout(Layout::Row);
        // The button is added while the bar has no form yet, so it must become known to the form
        // later, when the bar itself is added.
        btnSave = add<Button>("btnSave");
        btnSave->setText("Salvar");
    }
    Button *btnSave;
};

class FramedForm : public Form {
public:
    FramedForm()
    {
        setName("FramedForm");
        lblState = add<Label>("lblState");
        bar = add<ButtonBar>("bar");
        // The form reacts to the frame's button through the public pointer. The bar is complete
        // once add() returns, so its button can be connected at once.
        bar->btnSave->clicked().connect([this] { lblState->setText("salvo"); });
    }
    Label *lblState;
    ButtonBar *bar;
};

TEST(WebSession, ControlsBuiltByAFrameTakeEventsLikeAnyOther)
{
    ApplicationRegistry app;
    app.setMainForm<FramedForm>();
    TestDriver user(app);
    ASSERT_TRUE(user.click("btnSave"));
    EXPECT_EQ(user.text("lblState"), "salvo");
    // Hiding the bar is enough to make the button inside it refuse clicks, though the button's own
    // visibility was not touched.
    user.run([] { Session::current()->form<FramedForm>()->bar->setVisible(false); });
    EXPECT_FALSE(user.click("btnSave"));
    // Destroying the frame takes its controls out of the form.
    user.run([] {
        auto *f = Session::current()->form<FramedForm>();
        f->destroy(f->bar);
    });
    EXPECT_FALSE(user.exists("btnSave"));
}

TEST(WebSession, IdleSessionTimesOut)
{
    ServerSettings settings;
    // The timeout is short so that the test can wait it out. With the modal open, the session has
    // to end although a handler is still waiting.
    settings.sessionTimeout = std::chrono::milliseconds(300);
    TestDriver user(demo::registry(), {}, settings);
    user.click("btnModal"); // on a slow machine the session may already be gone; either way it must end
    EXPECT_TRUE(testsupport::waitUntil([&] { return user.ended(); }));
    EXPECT_EQ(user.endMessage(), settings.texts.invalidSession);
    // An idle end lets the page restart, whereas an end the user asked for does not.
    EXPECT_TRUE(user.endRestarts());
}

} // namespace
