// The process's server module: the stamp of the system's own files, the end pages and the
// version records.

#include "core/shell/ServerModule.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace shelltest {
namespace {

// The stamp is day, month, hour, minute and second, two digits each and no year: 5 March at
// 14:07:09 gives 0503140709. The start is passed in, so the result does not depend on the clock.
// The stamp goes into the address of each own file, which makes it a new address after a restart.
TEST(ServerModule, TheOwnFilesCarryOneStampOfTheStart)
{
    const QDateTime inicio(QDate(2024, 3, 5), QTime(14, 7, 9));
    TParametrosServidor p;
    const TUniServerModule modulo(p, inicio);
    EXPECT_EQ(modulo.Carimbo(), QStringLiteral("0503140709"));
    EXPECT_EQ(modulo.Configuracao().customFiles,
              (QStringList{"css/velantri.css?v=0503140709", "js/velantri.js?v=0503140709"}));
    // 61 seconds carry into the minutes: 14:07:09 becomes 14:08:10, so only the last four digits
    // change.
    const TUniServerModule depois(p, inicio.addSecs(61));
    EXPECT_EQ(depois.Carimbo(), QStringLiteral("0503140810"));
    EXPECT_EQ(modulo.Configuracao().title, QStringLiteral("QVX Módulo Banco de Sangue"));
    EXPECT_EQ(modulo.Configuracao().sessionTimeout.count(), 1800000);
}

TEST(ServerModule, EndPagesCarryTheMessageTheRestartAndThePictures)
{
    // What differs between the three pages: the picture, and whether the line that announces an
    // exception is there.
    struct Caso {
        TPaginaFim tipo;
        const char *imagem;
        bool excecao;
    };
    const Caso casos[] = {{TPaginaFim::Encerrada, "fechar.png", false},
                          {TPaginaFim::SessaoInvalida, "sobre.png", false},
                          {TPaginaFim::Excecao, "sobre.png", true}};
    for (const Caso &c : casos) {
        const QString pagina = PaginaFim(c.tipo, QStringLiteral("https://imagens.exemplo/velantri"));
        // PaginaFim leaves the message and address marks unfilled, so they must come out letter
        // for letter for the text that later takes their place.
        EXPECT_TRUE(pagina.contains(QStringLiteral("[###message###]")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("<a href=\"[###url###]\"")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Reiniciar Aplicação")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("<b><i>Módulo Banco de Sangue</i></b>")));
        EXPECT_TRUE(
            pagina.contains(QStringLiteral("https://imagens.exemplo/velantri/") + QString::fromLatin1(c.imagem)));
        EXPECT_TRUE(pagina.contains(QStringLiteral("https://imagens.exemplo/velantri/logo.png")));
        // Compared with the flag in both directions: the exception page must have the line and the
        // other two must not.
        EXPECT_EQ(pagina.contains(QStringLiteral("Uma exceção ocorreu no aplicativo:")), c.excecao);
        // Without an address for the pictures the page drops the img tags altogether, instead of
        // pointing them at a place that does not exist.
        EXPECT_FALSE(PaginaFim(c.tipo, QString()).contains(QStringLiteral("<img")));
    }
}

TEST(ServerModule, VersionOfTheProgramAndOfAnyFile)
{
    const QString versao = VersaoModulo();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(versao).hasMatch())
        << versao.toStdString();
    // A name of spaces only counts as no name: the number comes back alone, without an empty name
    // and brackets around it.
    EXPECT_EQ(VersaoModulo(QStringLiteral("   ")), versao);
    EXPECT_EQ(VersaoModulo(QStringLiteral("Banco de Sangue")), QStringLiteral("Banco de Sangue (") + versao + ")");

    // This test program carries the record; a text file and a missing file carry none.
    QTemporaryDir pasta;
    // The file holds a readable line that looks like a version record, and still the answer must
    // be empty: such words alone do not make a record.
    QFile texto(pasta.filePath(QStringLiteral("nota.txt")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("VERSAO-ARQUIVO 9.9.9.9\n");
    texto.close();
    // Opened and closed only to exist with a length of zero, which is a different case from the
    // missing file below.
    QFile vazio(pasta.filePath(QStringLiteral("vazio.bin")));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    struct Caso {
        QString arquivo;
        QString versao;
    };
    // BS_TEST_BINARY is expected to give the same number as VersaoModulo(), which ties the record
    // read from a file to the one the running program reports.
    const Caso casos[] = {
        {QStringLiteral(BS_TEST_BINARY), versao},
        {texto.fileName(), QString()},
        {vazio.fileName(), QString()},
        {pasta.filePath(QStringLiteral("nao-existe")), QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(VersaoArquivo(c.arquivo), c.versao) << c.arquivo.toStdString();
}

} // namespace
} // namespace shelltest

// The icons of the buttons and menus are characters of the page's styles: each must be one
// the fonts the machine set-up installs can draw, or the button shows an empty box.
TEST(Estilos, EveryIconCharacterIsDrawnByTheInstalledFonts)
{
    // Gathered over all style sheets, so one failed run names every missing icon with its file.
    QStringList faltando;
    for (const QString &nome : QDir(BS_SOURCE_DIR "/files/css").entryList({"*.css"}, QDir::Files)) {
        QFile css(QStringLiteral(BS_SOURCE_DIR "/files/css/") + nome);
        ASSERT_TRUE(css.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(css.readAll());
        // The delimiter `re` is needed because the pattern itself contains a bracket followed by a
        // quote, which would end a plain raw string. toUcs4 then gives whole characters: one
        // beyond U+FFFF is two units in a QString but one step of the inner loop.
        for (const QRegularExpressionMatch &m : QRegularExpression(R"re(content:\s*"([^"]+)")re").globalMatch(texto))
            for (const char32_t c : m.captured(1).toUcs4()) {
                // Plain ASCII is skipped, and with it icons written as CSS escapes, whose
                // backslash and digits are ASCII too.
                if (c < 0x80)
                    continue;
                QProcess fc;
                // fc-list takes the character in hexadecimal, so U+2716 is asked as
                // ":charset=2716". It prints the families that have it, and no output means that
                // no installed font does.
                fc.start(QStringLiteral("fc-list"),
                         {QStringLiteral(":charset=%1").arg(uint(c), 0, 16), QStringLiteral("family")});
                // Stops the test when fc-list cannot be run, which would otherwise look like every
                // icon missing.
                ASSERT_TRUE(fc.waitForFinished());
                if (fc.readAllStandardOutput().trimmed().isEmpty())
                    faltando << nome + u' ' + QString::fromUcs4(&c, 1);
            }
    }
    EXPECT_TRUE(faltando.isEmpty()) << faltando.join(u',').toStdString();
}
