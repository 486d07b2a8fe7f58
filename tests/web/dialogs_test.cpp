// The smaller boxes and page helpers, and files sent through an upload control.

#include "demo_app.h"

#include "platform/web/dialogs.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace web;

namespace {

TEST(WebDialogs, PromptReturnsTheTypedTextOrNothingOnCancel)
{
    TestDriver user(demo::registry());
    ASSERT_TRUE(user.click("btnPrompt"));
    EXPECT_EQ(user.topForm(), "PromptBox");
    EXPECT_EQ(user.text("value"), "nada");
    EXPECT_EQ(user.focused(), "value");
    ASSERT_TRUE(user.type("value", "doador recusado"));
    ASSERT_TRUE(user.answer("OK"));
    EXPECT_EQ(user.text("lblAnswer"), "Digitado: doador recusado");

    // The same session goes round again, so the label must change from the earlier answer; a
    // leftover text would fail the check.
    ASSERT_TRUE(user.click("btnPrompt"));
    ASSERT_TRUE(user.answer("Cancelar"));
    EXPECT_EQ(user.text("lblAnswer"), "Cancelado");
}

TEST(WebDialogs, NotesAndAlertsDoNotBlock)
{
    TestDriver user(demo::registry());
    ASSERT_TRUE(user.click("btnNotify"));
    EXPECT_EQ(user.notes(), (QStringList{"Gravado \"ok\"", "Estoque baixo"}));
    // With only the main form open, no box is left waiting for an answer. The quotes in the first
    // note check that such characters arrive intact.
    EXPECT_EQ(user.openForms(), QStringList{"MainForm"});
}

TEST(WebDialogs, ErrorTextAndFocusReachThePage)
{
    TestDriver user(demo::registry());
    ASSERT_TRUE(user.click("btnMark"));
    EXPECT_EQ(user.properties("edtName").value("error").toString(), "Campo obrigatório");
    EXPECT_EQ(user.focused(), "edtName");
    EXPECT_EQ(user.properties("btnMark").value("wait").toString(), "Processando...");
}

TEST(WebDialogs, BoxesOutsideASessionDoNothing)
{
    // No TestDriver exists here, so there is no page that could answer. The calls must return at
    // once, with None or an empty optional, instead of waiting.
    showMessage("sem sessão", MessageKind::Error);
    EXPECT_EQ(ask("sem sessão"), ModalResult::None);
    EXPECT_FALSE(prompt("a", "b").has_value());
}

TEST(WebUpload, AFileArrivesWholeInTheSessionFolder)
{
    TestDriver user(demo::registry());
    // 102407 bytes: under the 256 KB limit, and an odd number, so the data can't divide evenly
    // into chunks of any even size.
    QByteArray data(100 * 1024 + 7, Qt::Uninitialized);
    for (char &c : data)
        c = char(QRandomGenerator::global()->bounded(256));
    ASSERT_TRUE(user.upload("updFile", "../../etc/exame.PDF", data));
    // The name comes back exactly as sent, path included, while size and hash stand for the
    // content: a lost or swapped chunk would change the hash.
    EXPECT_EQ(user.text("lblAnswer"),
              QStringLiteral("Recebido: ../../etc/exame.PDF %1 %2").arg(data.size()).arg(qHash(data)));
}

TEST(WebUpload, OversizedAndBrokenUploadsAreRefused)
{
    TestDriver user(demo::registry());
    // The first chunk says the size; the box that refuses it then stops the rest.
    EXPECT_FALSE(user.upload("updFile", "grande.pdf", QByteArray(300 * 1024, 'x')));
    EXPECT_EQ(user.lastMessage(), "O arquivo excede o tamanho máximo de 256 KB.");
    ASSERT_TRUE(user.answer("OK"));

    // A chunk that skips ahead breaks the upload instead of leaving a hole.
    int form = 0, control = 0;
    // Raw messages address the form and control by number, and the ids are read inside the session
    // because Session::current() is needed to find the form.
    user.run([&] {
        auto *f = Session::current()->form<demo::MainForm>();
        form = f->id();
        control = f->updFile->id();
    });
    // Each call takes a fresh sequence number and carries 1000 bytes of a declared 70000. After
    // the chunk at 0 the next offset due is 1000, so 5000 would leave 4000 bytes unfilled.
    auto chunk = [&](qint64 offset) {
        return QStringLiteral(
                   R"({"seq":%1,"form":%2,"control":%3,"type":"upload","value":{"name":"a.txt","size":70000,"offset":%4,"data":"%5"}})")
            .arg(user.nextSeq())
            .arg(form)
            .arg(control)
            .arg(offset)
            .arg(QString::fromLatin1(QByteArray(1000, 'a').toBase64()))
            .toUtf8();
    };
    user.sendRaw(chunk(0));
    user.sendRaw(chunk(5000));
    EXPECT_EQ(user.lastMessage(), "O envio do arquivo foi interrompido.");
    // The name is qualified to read the main form's label rather than one on a box above it. Empty
    // means that no "Recebido" answer was written for either upload.
    EXPECT_EQ(user.text("MainForm.lblAnswer"), "");
}

} // namespace
