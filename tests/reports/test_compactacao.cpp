// Archive routines on the real 7-Zip program: packages written and taken back, the password
// kept off the command line, hostile packages (made here with 7zz under small limits)
// refused with nothing left behind, the time limit, ZIP files and the folder-name helper.
#include "legivel.h"
#include "reports/u_compactacao.h"
#include "reports/u_config_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Used by Config() and by the direct runs of 7zz alike; packages made by one side open on the
// other only because both share it.
const QString senha = QStringLiteral("segredodeteste");
const QString programa = QStringLiteral("/usr/bin/7zz");

// A failed assertion here ends only this helper; the calling test goes on with the failure
// recorded.
void Grava(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(conteudo);
}

// The marker text keeps a missing file apart from one that exists and is empty.
QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Every path under a folder, relative to it, with file sizes: what a step left behind.
QStringList Conteudo(const QString &pasta)
{
    QStringList tudo;
    // Hidden and System also bring in dot files and broken links, which a plain listing would
    // leave out. Folders appear without a size, and the result is sorted because the iterator
    // promises no order.
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        tudo << QDir(pasta).relativeFilePath(it.filePath()) +
                (it.fileInfo().isFile() ? QStringLiteral(" %1").arg(it.fileInfo().size()) : QString());
    }
    tudo.sort();
    return tudo;
}

// The test's own runs of 7zz, to build packages the routines never would; the password on
// standard input here too. Answers the exit code.
int Sete(const QStringList &argumentos, const QString &entrada = {}, const QString &pasta = {})
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    p.write(entrada.toUtf8());
    // Closing the input lets a prompt that wants more than was given meet the end of input instead
    // of waiting for the time limit.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TConfigLayout Config()
{
    TConfigLayout c;
    c.SenhaPacote = senha;
    return c;
}

// Each test gets a fixture of its own and so a fresh root folder, removed with it.
class Compactacao : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Only one application object may exist in a process, so one is made only when none is
        // there. It keeps references to argc and argv, which are static for that reason.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "reports_tests";
            static char *argv[] = {nome, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    QString Caminho(const QString &relativo) const { return raiz.filePath(relativo); }

    QTemporaryDir raiz;
};

} // namespace

TEST_F(Compactacao, PackageReadsBackWithEveryFileUnderItsBareName)
{
    Grava(Caminho("trab/CABREL.XML"), "<DATAPACKET/>");
    Grava(Caminho("trab/dados/CDSPESSOAS.XML"), QByteArray(5000, 'x'));
    // The accented text is 11 characters but 13 bytes in UTF-8, which is the size expected below.
    Grava(Caminho("trab/RELPESSOAS.RTM"), "modelo ação");
    const QString pacote = Caminho("trab/Report-143207.095.7z");
    ASSERT_TRUE(
        Compactar7z({Caminho("trab/CABREL.XML"), Caminho("trab/dados/CDSPESSOAS.XML"), Caminho("trab/RELPESSOAS.RTM")},
                    pacote, true, Config()));

    // Starts at a value that a success must not leave, so the check for Nenhuma proves the routine
    // writes the answer itself.
    TRecusaPacote recusa = TRecusaPacote::PastaExistente;
    ASSERT_TRUE(Descompactar7z(pacote, Caminho("upload-1"), true, Config(), &recusa));
    EXPECT_EQ(recusa, TRecusaPacote::Nenhuma);
    EXPECT_EQ(Conteudo(Caminho("upload-1")),
              (QStringList{"CABREL.XML 13", "CDSPESSOAS.XML 5000", "RELPESSOAS.RTM 13"}));
    EXPECT_EQ(Le(Caminho("upload-1/RELPESSOAS.RTM")), QByteArray("modelo ação"));
    EXPECT_EQ(Le(Caminho("upload-1/CDSPESSOAS.XML")), QByteArray(5000, 'x'));
    // Users outside the owner and group may neither read nor write an extracted file.
    EXPECT_EQ(QFile::permissions(Caminho("upload-1/CABREL.XML")) & (QFileDevice::ReadOther | QFileDevice::WriteOther),
              0);
}

TEST_F(Compactacao, PackageIsEncryptedNamesIncluded)
{
    Grava(Caminho("CABREL.XML"), "cabecalho");
    const QString pacote = Caminho("p.7z");
    ASSERT_TRUE(Compactar7z({Caminho("CABREL.XML")}, pacote, true, Config()));
    EXPECT_FALSE(Le(pacote).contains("CABREL")) << "names are encrypted with the contents";

    // Three ways of lacking the right password: not asking for one, giving another, and asking
    // with none configured. Each must end as Ilegivel with no target folder left.
    TConfigLayout outraSenha = Config();
    outraSenha.SenhaPacote = QStringLiteral("outrasenhaqualquer");
    TConfigLayout semSenha = Config();
    semSenha.SenhaPacote.clear();
    struct Caso {
        const char *como;
        bool comSenha;
        TConfigLayout config;
    } casos[] = {{"without password", false, Config()},
                 {"with another password", true, outraSenha},
                 {"no package password set", true, semSenha}};
    for (const Caso &c : casos) {
        TRecusaPacote recusa = TRecusaPacote::Nenhuma;
        EXPECT_FALSE(Descompactar7z(pacote, Caminho("novo"), c.comSenha, c.config, &recusa)) << c.como;
        EXPECT_EQ(recusa, TRecusaPacote::Ilegivel) << c.como;
        EXPECT_FALSE(QFileInfo::exists(Caminho("novo"))) << c.como;
    }
}

// The program is reached through a wrapper that records its arguments, which are what the
// process list shows of it: the password is never among them, yet it reaches 7zz (the
// package opens only with it).
TEST_F(Compactacao, PasswordTravelsOnStandardInputNeverInTheArguments)
{
    const QString registro = Caminho("argumentos.txt");
    const QString registrador = Caminho("7zz-registra");
    // The wrapper appends one argument per line, so the three runs below share one record. With
    // exec the real program takes over the same process, keeping the standard input and the exit
    // code.
    Grava(
        registrador,
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\nexec %2 \"$@\"\n").arg(registro, programa).toUtf8());
    QFile::setPermissions(registrador, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TConfigLayout config = Config();
    config.Programa7z = registrador;

    Grava(Caminho("a/CABREL.XML"), "cabecalho");
    ASSERT_TRUE(Compactar7z({Caminho("a/CABREL.XML")}, Caminho("p.7z"), true, config));
    ASSERT_TRUE(Descompactar7z(Caminho("p.7z"), Caminho("novo"), true, config));
    ASSERT_TRUE(CompactarZip({Caminho("a")}, Caminho("r.zip"), config));

    const QStringList argumentos = QString::fromUtf8(Le(registro)).split(u'\n');
    // Whole lines are compared, so "-p" matches only the bare switch that asks for the password,
    // not one with text joined to it.
    for (const char *esperado : {"a", "l", "x", "-p", "-mx=9", "-mhe=on", "-t7z", "-tzip"})
        EXPECT_TRUE(argumentos.contains(QString::fromLatin1(esperado))) << esperado;
    for (const QString &a : argumentos)
        EXPECT_FALSE(a.contains(senha)) << a.toStdString();
    // Checked with 7zz directly: the right password opens the package and a wrong one does not, so
    // the one configured was really used.
    EXPECT_EQ(Sete({"t", "-t7z", "--", Caminho("p.7z")}, senha + u'\n'), 0) << "the password went in";
    EXPECT_NE(Sete({"t", "-t7z", "--", Caminho("p.7z")}, QStringLiteral("errada\n")), 0);
}

TEST_F(Compactacao, HostilePackagesAreRefusedAndLeaveNothingBehind)
{
    // Small limits: three entries, a hundred bytes.
    TConfigLayout config = Config();
    config.MaxEntradas = 3;
    config.MaxBytes = 100;

    const QString fonte = Caminho("fonte");
    // The sizes are chosen around the limits. A, B and C give 40 + 40 + 20 = 100 bytes in three
    // entries, which passes. With E in place of C the sum is 101, one too many. Adding D makes
    // four entries and also 101 bytes, and the answer expected is EntradasDemais, so the count is
    // reported ahead of the size.
    Grava(fonte + "/A.XML", QByteArray(40, 'a'));
    Grava(fonte + "/B.RTM", QByteArray(40, 'b'));
    Grava(fonte + "/C.XML", QByteArray(20, 'c'));
    Grava(fonte + "/D.XML", QByteArray(1, 'd'));
    Grava(fonte + "/E.XML", QByteArray(21, 'e'));
    Grava(fonte + "/x.txt", "texto");
    Grava(fonte + "/pasta/in.XML", "x");
    // Differs from A.XML only in case, for the package where both names must count as repeated.
    Grava(fonte + "/a.xml", "minusculas");
    // The link points to a file beside it and is stored as a link only in the package made with
    // -snl.
    QFile::link(QStringLiteral("A.XML"), fonte + "/lnk.XML");

    const QString linha = senha + u'\n';
    const QString duas = linha + linha; // rn and d read the password to open and to write again
    // Runs inside the source folder so that entries get relative names. The default option
    // encrypts the names too; passing an empty list leaves them readable without a password.
    auto cria = [&](const QString &nome, const QStringList &arquivos, const QStringList &opcoes = {"-mhe=on"}) {
        const QString arquivo = Caminho("pacotes/" + nome);
        QDir().mkpath(Caminho("pacotes"));
        EXPECT_EQ(Sete(QStringList{"a", "-t7z", "-p"} + opcoes + QStringList{"--", arquivo} + arquivos, linha, fonte),
                  0)
            << nome.toStdString();
        return arquivo;
    };
    // Puts a name into a finished package, so names such as "../x.RTM" need no file of that name
    // on disk.
    auto renomeia = [&](const QString &arquivo, const QString &de, const QString &para) {
        EXPECT_EQ(Sete({"rn", "-t7z", "-p", "--", arquivo, de, para}, duas), 0) << para.toStdString();
        return arquivo;
    };
    // Deletes each entry, leaving a package that is still valid but holds nothing.
    auto esvazia = [&](const QString &arquivo) {
        EXPECT_EQ(Sete({"d", "-t7z", "-p", "--", arquivo, "*"}, duas), 0);
        return arquivo;
    };

    struct Caso {
        const char *oque;
        QString pacote;
        TRecusaPacote recusa;
    } casos[] = {
        {"three entries, a hundred bytes", cria("limite.7z", {"A.XML", "B.RTM", "C.XML"}), TRecusaPacote::Nenhuma},
        {"parent folder", renomeia(cria("pai.7z", {"A.XML"}), "A.XML", "../x.RTM"), TRecusaPacote::NomeRecusado},
        {"absolute name", renomeia(cria("abs.7z", {"A.XML"}), "A.XML", Caminho("abs.RTM")),
         TRecusaPacote::NomeRecusado},
        {"drive letter", renomeia(cria("drv.7z", {"A.XML"}), "A.XML", "C:x.XML"), TRecusaPacote::NomeRecusado},
        {"backslash", renomeia(cria("bsl.7z", {"A.XML"}), "A.XML", "..\\x.XML"), TRecusaPacote::NomeRecusado},
        {"link", cria("link.7z", {"A.XML", "lnk.XML"}, {"-mhe=on", "-snl"}), TRecusaPacote::NaoArquivoComum},
        {"folder", cria("pasta.7z", {"pasta"}), TRecusaPacote::NaoArquivoComum},
        {"repeated name", renomeia(cria("rep.7z", {"A.XML", "C.XML"}), "C.XML", "A.XML"), TRecusaPacote::NomeRepetido},
        {"name repeated in another case", cria("caso.7z", {"A.XML", "a.xml"}), TRecusaPacote::NomeRepetido},
        {"unexpected kind", cria("tipo.7z", {"A.XML", "x.txt"}), TRecusaPacote::TipoRecusado},
        {"one entry too many", cria("muitos.7z", {"A.XML", "B.RTM", "C.XML", "D.XML"}), TRecusaPacote::EntradasDemais},
        {"one byte too many", cria("grande.7z", {"A.XML", "B.RTM", "E.XML"}), TRecusaPacote::BytesDemais},
        {"wrong password", cria("senha.7z", {"A.XML"}), TRecusaPacote::Ilegivel},
        {"wrong password, names in the clear", cria("senha2.7z", {"A.XML", "B.RTM"}, {}), TRecusaPacote::Ilegivel},
        {"empty archive", esvazia(cria("vazio.7z", {"A.XML"}, {})), TRecusaPacote::Vazio},
    };

    Grava(Caminho("pacotes/lixo.7z"), QByteArray("isto não é um pacote").repeated(20));
    Grava(Caminho("pacotes/zero.7z"), {});
    const QString danificado = cria("danificado.7z", {"A.XML", "B.RTM"});
    // A 7z file keeps its list of entries at the end, so losing the last 30 bytes damages it while
    // the start still looks like an archive.
    QFile::resize(danificado, QFileInfo(danificado).size() - 30);
    const QString zip = Caminho("pacotes/outro.zip");
    EXPECT_EQ(Sete({"a", "-tzip", "--", zip, "A.XML"}, {}, fonte), 0);
    struct Caso estranhos[] = {
        {"not an archive", Caminho("pacotes/lixo.7z"), TRecusaPacote::Ilegivel},
        {"empty file", Caminho("pacotes/zero.7z"), TRecusaPacote::Ilegivel},
        {"damaged", danificado, TRecusaPacote::Ilegivel},
        {"foreign archive", zip, TRecusaPacote::Ilegivel},
    };

    TConfigLayout errada = config;
    errada.SenhaPacote = QStringLiteral("naoehestasenha");
    // Taken once all the packages exist, since each case is compared with this same listing.
    const QStringList antes = Conteudo(raiz.path());
    auto confere = [&](const Caso &c) {
        // The label decides which password is used: a case gets the wrong one only if its text
        // begins with "wrong password", so rewording those labels changes the test.
        const bool senhaErrada = QString::fromLatin1(c.oque).startsWith(QLatin1String("wrong password"));
        // No case expects PastaExistente, so a refusal that is never set shows up as a mismatch.
        TRecusaPacote recusa = TRecusaPacote::PastaExistente;
        const bool ok = Descompactar7z(c.pacote, Caminho("pacotes/novo"), true, senhaErrada ? errada : config, &recusa);
        EXPECT_EQ(ok, c.recusa == TRecusaPacote::Nenhuma) << c.oque;
        EXPECT_EQ(recusa, c.recusa) << c.oque;
        // A package that was accepted leaves its folder, which must go before the comparison and
        // before the next case extracts to the same name.
        if (ok)
            QDir(Caminho("pacotes/novo")).removeRecursively();
        EXPECT_EQ(Conteudo(raiz.path()), antes) << c.oque << ": only the new folder may be written, and it is gone";
    };
    for (const Caso &c : casos)
        confere(c);
    for (const Caso &c : estranhos)
        confere(c);
    // The same packages that a wrong password kept out open with the right one.
    EXPECT_TRUE(Descompactar7z(Caminho("pacotes/senha2.7z"), Caminho("certa"), true, config));
}

// The folder is checked after extraction too: an extraction that leaves anything but the
// listed files (here a wrapper that adds to what 7zz wrote) is refused and removed.
TEST_F(Compactacao, ExtractionThatDisagreesWithTheListingIsRefused)
{
    Grava(Caminho("A.XML"), "conteudo");
    ASSERT_TRUE(Compactar7z({Caminho("A.XML")}, Caminho("p.7z"), true, Config()));
    const struct {
        const char *oque;
        const char *acrescimo; // shell run in the target folder after a real extraction
    } casos[] = {
        {"a file not listed", "echo x > EXTRA.XML"},
        {"a listed file of another size", "echo mais >> A.XML"},
        {"a listed file turned into a link", "rm A.XML && ln -s /etc/passwd A.XML"},
        {"a folder", "mkdir sub"},
    };
    for (const auto &c : casos) {
        const QString desonesto = Caminho("7zz-desonesto");
        // Runs the real program first and stops with its exit code if it fails. Then it looks for
        // the -o switch, strips those two letters and runs the case's command in that folder:
        // "-o/tmp/t/novo" leads to /tmp/t/novo. Runs without -o are passed through with nothing
        // added.
        Grava(desonesto,
              QStringLiteral("#!/bin/sh\n%1 \"$@\" || exit $?\n"
                             "for a in \"$@\"; do case \"$a\" in -o*) cd \"${a#-o}\" && { %2; } ;; esac; done\n")
                  .arg(programa, QString::fromLatin1(c.acrescimo))
                  .toUtf8());
        QFile::setPermissions(desonesto, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        TConfigLayout config = Config();
        config.Programa7z = desonesto;
        TRecusaPacote recusa = TRecusaPacote::Nenhuma;
        EXPECT_FALSE(Descompactar7z(Caminho("p.7z"), Caminho("novo"), true, config, &recusa)) << c.oque;
        // The real extraction succeeded, so this refusal can only come from comparing the folder
        // with the listing.
        EXPECT_EQ(recusa, TRecusaPacote::ConteudoDivergente) << c.oque;
        EXPECT_FALSE(QFileInfo::exists(Caminho("novo"))) << c.oque;
    }
}

TEST_F(Compactacao, TargetFolderThatExistsIsNeitherUsedNorTouched)
{
    Grava(Caminho("CABREL.XML"), "novo");
    ASSERT_TRUE(Compactar7z({Caminho("CABREL.XML")}, Caminho("p.7z"), true, Config()));
    // The folder holds a file of the same name as the packaged one but with other text, so both
    // overwriting it and clearing the folder after the refusal would be noticed.
    Grava(Caminho("QVXREL/CABREL.XML"), "de outro envio");
    TRecusaPacote recusa = TRecusaPacote::Nenhuma;
    EXPECT_FALSE(Descompactar7z(Caminho("p.7z"), Caminho("QVXREL"), true, Config(), &recusa));
    EXPECT_EQ(recusa, TRecusaPacote::PastaExistente);
    EXPECT_EQ(Le(Caminho("QVXREL/CABREL.XML")), QByteArray("de outro envio"));
}

TEST_F(Compactacao, ProgramThatHangsIsStoppedAtTheTimeLimit)
{
    const QString parado = Caminho("7zz-parado");
    // With exec the sleep replaces the shell, so stopping the started process stops the sleep as
    // well and leaves no child running.
    Grava(parado, "#!/bin/sh\nexec sleep 600\n");
    QFile::setPermissions(parado, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Grava(Caminho("CABREL.XML"), "x");
    // Made with the real program, so the failures below come from the program set in each case and
    // not from the package.
    ASSERT_TRUE(Compactar7z({Caminho("CABREL.XML")}, Caminho("p.7z"), true, Config()));

    struct Caso {
        const char *oque;
        QString programa;
    } casos[] = {{"hanging", parado}, {"missing", Caminho("nao-existe")}};
    for (const Caso &c : casos) {
        TConfigLayout config = Config();
        config.Programa7z = c.programa;
        // Far below the 600 seconds of the sleep, so the hanging case ends quickly and only
        // through the limit. The missing program must give the same refusal.
        config.TempoLimite = std::chrono::milliseconds(300);
        const QStringList antes = Conteudo(raiz.path());
        TRecusaPacote recusa = TRecusaPacote::Nenhuma;
        EXPECT_FALSE(Descompactar7z(Caminho("p.7z"), Caminho("novo"), true, config, &recusa)) << c.oque;
        EXPECT_EQ(recusa, TRecusaPacote::ProgramaFalhou) << c.oque;
        EXPECT_FALSE(Compactar7z({Caminho("CABREL.XML")}, Caminho("q.7z"), true, config)) << c.oque;
        EXPECT_FALSE(CompactarZip({Caminho("CABREL.XML")}, Caminho("q.zip"), config)) << c.oque;
        // Nothing may remain of the three failed calls: no target folder, no half-written q.7z or
        // q.zip.
        EXPECT_EQ(Conteudo(raiz.path()), antes) << c.oque;
    }
}

TEST_F(Compactacao, FailedWriteLeavesTheArchiveOfThatNameAsItWas)
{
    Grava(Caminho("A.XML"), "a");
    Grava(Caminho("B.XML"), "b");
    const QString pacote = Caminho("Report.7z");
    ASSERT_TRUE(Compactar7z({Caminho("A.XML")}, pacote, true, Config()));
    // The bytes of the first archive, compared after each failed write to the same name.
    const QByteArray primeiro = Le(pacote);

    TConfigLayout semSenha = Config();
    semSenha.SenhaPacote.clear();
    // C.XML is never created. In the second case the two paths differ as text, but both end in
    // A.XML, and files are stored under their bare names, so they would collide.
    struct Caso {
        const char *oque;
        QStringList arquivos;
        TConfigLayout config;
    } casos[] = {
        {"a file missing", {Caminho("B.XML"), Caminho("C.XML")}, Config()},
        {"two files of one name", {Caminho("A.XML"), Caminho("x/../A.XML")}, Config()},
        {"no files", {}, Config()},
        {"no package password set", {Caminho("B.XML")}, semSenha},
    };
    for (const Caso &c : casos) {
        EXPECT_FALSE(Compactar7z(c.arquivos, pacote, true, c.config)) << c.oque;
        EXPECT_EQ(Le(pacote), primeiro) << c.oque;
    }
    // Besides the old archive only the two sources remain, so the failed writes left no temporary
    // file either.
    EXPECT_EQ(Conteudo(raiz.path()),
              (QStringList{"A.XML 1", "B.XML 1", QStringLiteral("Report.7z %1").arg(primeiro.size())}));

    // Written again, the archive holds the new files only (never added to the old one).
    ASSERT_TRUE(Compactar7z({Caminho("B.XML")}, pacote, true, Config()));
    ASSERT_TRUE(Descompactar7z(pacote, Caminho("novo"), true, Config()));
    EXPECT_EQ(Conteudo(Caminho("novo")), (QStringList{"B.XML 1"}));
}

TEST_F(Compactacao, ZipHoldsFilesByNameAndFoldersUnderTheirLastName)
{
    Grava(Caminho("result/relatorio.pdf"), "pdf");
    Grava(Caminho("anexos/fotos/1.jpg"), "jpg");
    Grava(Caminho("anexos/leia.txt"), "txt");
    const QString zip = Caminho("saida/r.zip");
    QDir().mkpath(Caminho("saida"));
    // The single file loses its folder "result", while the folder keeps its last name and
    // everything below it; the slash at its end must not turn that name into an empty one.
    ASSERT_TRUE(CompactarZip({Caminho("result/relatorio.pdf"), Caminho("anexos/")}, zip, Config()));
    ASSERT_EQ(Sete({"x", "-tzip", "-o" + Caminho("aberto"), "--", zip}), 0) << "no password asked";
    EXPECT_EQ(Conteudo(Caminho("aberto")),
              (QStringList{"anexos", "anexos/fotos", "anexos/fotos/1.jpg 3", "anexos/leia.txt 3", "relatorio.pdf 3"}));
    Grava(Caminho("outro/anexos/x.txt"), "x");
    // Both paths end in "anexos", one with a slash and one without, so their contents would mix
    // under a single name.
    EXPECT_FALSE(CompactarZip({Caminho("anexos"), Caminho("outro/anexos/")}, Caminho("saida/s.zip"), Config()))
        << "two folders of one name";
    EXPECT_FALSE(QFileInfo::exists(Caminho("saida/s.zip")));
}

TEST(NomeUltimaPasta, LastElementOfAPath)
{
    // Both kinds of separator count, and those at the end are ignored, even doubled:
    // "/srv/cache/sessao//" gives "sessao". A path of nothing but separators gives an empty name,
    // as an empty path does.
    const struct {
        const char *caminho, *nome;
    } casos[] = {
        {"C:\\Relatorios\\Layouts\\", "Layouts"},
        {"C:\\Relatorios\\Layouts", "Layouts"},
        {"/srv/cache/sessao//", "sessao"},
        {"/srv/cache/a.pdf", "a.pdf"},
        {"pasta", "pasta"},
        {"", ""},
        {"/", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NomeUltimaPasta(QString::fromUtf8(c.caminho)), QString::fromUtf8(c.nome)) << c.caminho;
}
