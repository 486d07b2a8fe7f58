// Uploads through the filtered upload (cap, extension, names with folders), the
// PDF frame over a session file, and downloads.

#include "driver_helpers.h"

namespace webdata {
namespace {

using UploadAndFrame = UserOfPessoas;

// The screen's handler writes the name, the size and the first 20 characters of what arrived.
// Accents and spaces stay in the name, and each angle bracket becomes "_".
TEST_F(UploadAndFrame, AFileArrivesWithASafeName)
{
    // 15 + 70000 = 70015 bytes: a large file, still under the cap of 100000.
    const QByteArray content = QByteArray("%PDF-1.4 teste ") + QByteArray(70000, 'x');
    ASSERT_TRUE(user->upload("updArquivo", "laudo médico <1>.pdf", content));
    EXPECT_EQ(user->text("lblUpload"),
              QStringLiteral("laudo médico _1_.pdf %1 %PDF-1.4 teste xxxxx").arg(content.size()));
}

TEST_F(UploadAndFrame, RefusesOverTheCapPathsAndOtherExtensions)
{
    struct Case {
        const char *name;
        int size;
        const char *says;
    };
    // The first case is one byte over the cap. Both kinds of slash count as a folder, and such a
    // name is refused whole, not cut down to its last part.
    const Case cases[] = {
        {"grande.pdf", 100001, "acima do máximo permitido de 100000 bytes"},
        {"../../etc/passwd.txt", 10, "não pode conter pastas"},
        {"C:\\temp\\a.pdf", 10, "não pode conter pastas"},
        {"programa.exe", 10, "Tipo de arquivo não permitido"},
    };
    for (const Case &c : cases) {
        const int before = int(user->messages().size());
        user->upload("updArquivo", QString::fromUtf8(c.name), QByteArray(c.size, 'a'));
        // Exactly one message per refusal. The test stops here otherwise, because the lines below
        // read and answer that message.
        ASSERT_EQ(user->messages().size(), before + 1) << c.name;
        EXPECT_TRUE(user->lastMessage().contains(QString::fromUtf8(c.says))) << user->lastMessage().toStdString();
        // The label is filled when a file arrives, so an empty one shows that the refused file
        // never reached the screen's handler.
        EXPECT_EQ(user->text("lblUpload"), "") << c.name;
        user->answer("OK");
    }
    QStringList leftovers;
    // Read on the screen's side, where Session::current() is the user's session. Refused uploads
    // must not leave files in its folder.
    onScreen([&](PessoasForm &) { leftovers = QDir(web::Session::current()->cacheFolder()).entryList(QDir::Files); });
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(",").toStdString();
}

TEST_F(UploadAndFrame, FrameShowsASessionFileAndReloads)
{
    EXPECT_EQ(user->properties("fmeRelatorio").value("url").toString(), "");
    ASSERT_TRUE(user->click("btnRelatorio"));
    const QString url = user->properties("fmeRelatorio").value("url").toString();
    EXPECT_TRUE(url.startsWith("/cache/")) << url.toStdString();
    EXPECT_TRUE(url.endsWith("/pessoas.pdf"));
    // Reloads are counted, not flagged: the address stays the same, so the number is what changes
    // for the page.
    const int reloads = user->properties("fmeRelatorio").value("reload").toInt();
    // Both start at the value that fails the test, so the checks pass only if the calls below
    // really set them.
    bool outside = true, inside = false;
    onScreen([&](PessoasForm &f) {
        f.fmeRelatorio->reload();
        f.fmeRelatorio->print();
        outside = f.fmeRelatorio->setSessionFile(QStringLiteral(BS_SOURCE_DIR "/README.md"));
        // The file is there because the click on btnRelatorio created it. Unlike the README, it
        // lies in the session's folder.
        inside = web::sendDownload(web::Session::current()->cacheFolder() + "/pessoas.pdf", "x.pdf");
    });
    EXPECT_FALSE(outside); // a file outside the session's folder is never offered
    EXPECT_TRUE(inside);
    EXPECT_EQ(user->properties("fmeRelatorio").value("reload").toInt(), reloads + 1);
    EXPECT_EQ(user->properties("fmeRelatorio").value("print").toInt(), 1);
    EXPECT_EQ(user->properties("fmeRelatorio").value("url").toString(), url);
}

TEST(SafeNames, ReduceNamesToASafeBase)
{
    struct Case {
        const char *name;
        const char *safe;
    };
    // Unlike an upload, which refuses folders, this function keeps the last part of a path. It
    // also drops leading dots and turns each unwanted character into "_", so "<>" gives "__" and
    // not an empty name.
    const Case cases[] = {
        {"relatório.7z", "relatório.7z"},
        {"a b;c|d.pdf", "a b_c_d.pdf"},
        {"..hidden", "hidden"},
        {"dir/file.txt", "file.txt"},
        {"<>", "__"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(web::FilteredUpload::safeBaseName(QString::fromUtf8(c.name)), QString::fromUtf8(c.safe)) << c.name;
}

} // namespace
} // namespace webdata
