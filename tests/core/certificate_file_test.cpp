// Reading a user's certificate from a PFX file: files made here by the openssl command (an
// authority and the holders it signs, exported the modern and the legacy way), every field
// checked against what openssl itself prints of the holder's certificate.

#include "core/users/u_certificado_pfx.h"
#include "tests/support/wait_until.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/err.h>
#include <openssl/provider.h>

#include <gtest/gtest.h>

#include <future>
#include <map>

namespace {

const QString Senha = QStringLiteral("Senha çá 123"); // not ASCII: the password travels as UTF-8

// A holder to be signed and what the reader must find in its certificate.
struct Titular {
    const char *arquivo;
    const char *sujeito;           // the subject as openssl's -subj takes it
    const char *nomesAlternativos; // the subjectAltName line; empty for none
    // Goes to -set_serial, hexadecimal with 0x and decimal without; the expected value is taken
    // from openssl's print, not from here.
    const char *serial;
    const char *nomeRazao;
    // Digits only; empty when the certificate carries no number.
    const char *cpfCnpj;
};

// Each holder has its number in a different place: an otherName ending in 3.1, the CN after the
// colon, nowhere, and an otherName ending in 3.3. For "pessoa" the data starts 01011980
// 12345678901, so skipping 8 digits and taking 11 gives 12345678901, not the 98765432100 of the
// CN.
const Titular titulares[] = {
    // The otherName wins over the number in the CN. After the birth date (8 digits) come
    // the CPF, the NIS, the RG and its issuer.
    {"pessoa", "/C=BR/O=ICP-Teste/CN=MARIA DA SILVA:98765432100",
     "otherName:2.16.76.1.3.1;OCTETSTRING:0101198012345678901000000000000000000000000000SSPSP,"
     "otherName:2.16.76.1.3.6;OCTETSTRING:000000000000",
     // A first byte with its high bit set is stored after a zero byte.
     "0xF1A2B3C4D5E6", "MARIA DA SILVA", "12345678901"},
    {"so_no_nome", "/C=BR/O=ICP-Teste/CN=JOÃO PEREIRA:11122233344", "", "0x0102", "JOÃO PEREIRA", "11122233344"},
    {"sem_numero", "/C=BR/O=ICP-Teste/CN=SERVIDOR DE TESTE", "", "7", "SERVIDOR DE TESTE", ""},
    {"empresa", "/C=BR/O=ICP-Teste/CN=EMPRESA EXEMPLO LTDA",
     "otherName:2.16.76.1.3.2;UTF8:MARIA DA SILVA,otherName:2.16.76.1.3.3;UTF8:11222333000181",
     "0x7FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "EMPRESA EXEMPLO LTDA", "11222333000181"},
};

// What openssl prints of a certificate, in the reader's forms.
struct Impresso {
    // The SHA-1 fingerprint in hexadecimal, without the colons openssl puts between bytes.
    QString impressao;
    QString serial;
    // As dd/MM/yyyy and the time; empty when the printed date could not be understood.
    QString vencimento;
};

// The files are made once for the whole suite and the tests only read them, so no test depends on
// another having run.
class LeituraDeCertificado : public ::testing::Test {
protected:
    // The order matters: the authority comes first because its key signs every holder, and the
    // last two exports reuse the certificate and key made for "pessoa".
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        Openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ac.key",
                 "-out", "ac.pem", "-days", "3650", "-subj", "/C=BR/O=ICP-Teste/CN=AC TESTE DE CERTIFICADOS"});
        for (const Titular &t : titulares) {
            const QString nome = QString::fromUtf8(t.arquivo);
            Openssl({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-utf8",
                     "-keyout", nome + ".key", "-out", nome + ".csr", "-subj", QString::fromUtf8(t.sujeito)});
            QStringList assina{"x509",   "-req",   "-in",    nome + ".csr", "-CA",
                               "ac.pem", "-CAkey", "ac.key", "-set_serial", QString::fromUtf8(t.serial),
                               "-days",  "400",    "-out",   nome + ".pem"};
            // Extensions reach x509 through a file; a holder without alternative names gets none,
            // so its certificate has no subjectAltName.
            if (*t.nomesAlternativos) {
                QFile extensoes(Caminho(nome + ".ext"));
                extensoes.open(QIODevice::WriteOnly);
                extensoes.write(QByteArray("subjectAltName=") + t.nomesAlternativos + '\n');
                // Closed before openssl runs, so that the buffered line is on disk when it is
                // read.
                extensoes.close();
                assina << "-extfile" << nome + ".ext";
            }
            Openssl(assina);
            // The authority's certificate goes in too: the reader must pick the holder's.
            Openssl({"pkcs12", "-export", "-in", nome + ".pem", "-inkey", nome + ".key", "-certfile", "ac.pem",
                     "-passout", "pass:" + Senha, "-out", nome + ".pfx"});
        }
        // The same certificate and key as pessoa.pfx in the older ciphers, so both files must give
        // the same fingerprint.
        Openssl({"pkcs12", "-export", "-legacy", "-in", "pessoa.pem", "-inkey", "pessoa.key", "-certfile", "ac.pem",
                 "-passout", "pass:" + Senha, "-out", "legado.pfx"});
        // An empty password, and no authority certificate this time.
        Openssl({"pkcs12", "-export", "-in", "pessoa.pem", "-inkey", "pessoa.key", "-passout", "pass:", "-out",
                 "sem_senha.pfx"});
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the folder with its keys and certificates.
        delete pasta;
        pasta = nullptr;
    }

    static QString Caminho(const QString &arquivo) { return pasta->filePath(arquivo); }

    // Runs openssl in the suite's folder, which is why the arguments can be bare file names. A
    // failure is recorded with openssl's own error text but does not stop the caller.
    static QByteArray Openssl(const QStringList &argumentos)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(pasta->path());
        openssl.start(QStringLiteral("openssl"), argumentos);
        // False both when the time runs out and when the program could not start; a crash or a
        // non-zero exit code is checked apart.
        const bool terminou = openssl.waitForFinished(int(testsupport::waitLimit.count()));
        if (!terminou || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            ADD_FAILURE() << "openssl " << argumentos.join(' ').toStdString() << ": "
                          << openssl.readAllStandardError().toStdString();
        return openssl.readAllStandardOutput();
    }

    // EXPECT and not ASSERT, since a fatal check cannot be used in a function that returns a
    // value.
    static QByteArray Arquivo(const QString &nome)
    {
        QFile f(Caminho(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return f.readAll();
    }

    // Each printed line is "label=value". The labels are kept in lower case, so the lookups do not
    // depend on how openssl capitalises them.
    static Impresso ComoOpensslImprime(const QString &pem)
    {
        std::map<QString, QString> linhas;
        for (const QByteArray &linha :
             Openssl({"x509", "-in", pem, "-noout", "-fingerprint", "-sha1", "-serial", "-enddate"}).split('\n')) {
            const qsizetype igual = linha.indexOf('=');
            // Skips the empty piece after the last line break and any line without a label.
            if (igual > 0)
                linhas[QString::fromLatin1(linha.left(igual)).toLower()] = QString::fromLatin1(linha.mid(igual + 1));
        }
        // "Jan 21 16:40:52 2028 GMT" (the day padded with a space), in UTC.
        const QStringList fim = linhas["notafter"].simplified().split(QLatin1Char(' '));
        // Pieces 0, 1 and 3 are month, day and year, and piece 2 is the time: the date above
        // becomes "21/01/2028 16:40:52". Without simplified() a padded day would add an empty
        // piece and shift the others.
        const QDate dia =
            QDate::fromString(fim.value(0) + ' ' + fim.value(1) + ' ' + fim.value(3), QStringLiteral("MMM d yyyy"));
        const QString vencimento = dia.isValid() && fim.value(4) == QLatin1String("GMT")
            ? dia.toString(QStringLiteral("dd/MM/yyyy ")) + fim.value(2)
            : QString();
        return {linhas["sha1 fingerprint"].remove(QLatin1Char(':')), linhas["serial"], vencimento};
    }

    // Owned by the suite from SetUpTestSuite to TearDownTestSuite; Caminho and Openssl may be
    // called only in between.
    static QTemporaryDir *pasta;
};

QTemporaryDir *LeituraDeCertificado::pasta = nullptr;

TEST_F(LeituraDeCertificado, EveryFieldIsWhatOpensslPrintsOfTheHoldersCertificate)
{
    for (const Titular &t : titulares) {
        SCOPED_TRACE(t.arquivo);
        const QString nome = QString::fromUtf8(t.arquivo);
        const Impresso esperado = ComoOpensslImprime(nome + ".pem");
        // These two checks keep a print that was not understood from passing as empty equal to
        // empty.
        ASSERT_FALSE(esperado.impressao.isEmpty());
        ASSERT_FALSE(esperado.vencimento.isEmpty());
        const auto lido = LeCertificadoPfx(Arquivo(nome + ".pfx"), Senha);
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(lido->Tipo, QStringLiteral("A1"));
        EXPECT_EQ(lido->Id, esperado.impressao);
        EXPECT_EQ(lido->Serial, esperado.serial);
        EXPECT_EQ(lido->Vencimento, esperado.vencimento);
        // The CN of the issuer. The self-signed authority in the same file has this issuer too, so
        // it is Id and NomeRazao that show the holder's certificate was picked.
        EXPECT_EQ(lido->Certificadora, QStringLiteral("AC TESTE DE CERTIFICADOS"));
        EXPECT_EQ(lido->NomeRazao, QString::fromUtf8(t.nomeRazao));
        EXPECT_EQ(lido->CpfCnpj, QString::fromUtf8(t.cpfCnpj));
    }
}

TEST_F(LeituraDeCertificado, OpensModernAndLegacyFilesWithTheirPasswordOnly)
{
    const QByteArray moderno = Arquivo(QStringLiteral("pessoa.pfx"));
    const struct {
        const char *caso;
        QByteArray arquivo;
        QString senha;
        bool abre;
    } casos[] = {
        {"AES and PBKDF2", moderno, Senha, true},
        {"RC2 and 3DES", Arquivo(QStringLiteral("legado.pfx")), Senha, true},
        {"a file without a password", Arquivo(QStringLiteral("sem_senha.pfx")), QString(), true},
        {"wrong password", moderno, QStringLiteral("senha errada"), false},
        {"the password in another case", moderno, Senha.toUpper(), false},
        {"empty password for a file that has one", moderno, QString(), false},
        {"garbage", QByteArray("isto não é um certificado").repeated(40), Senha, false},
        {"a file cut in half", moderno.left(moderno.size() / 2), Senha, false},
        {"an empty file", QByteArray(), Senha, false},
    };
    // Every file that opens holds this same certificate, so one fingerprint serves all the cases.
    const QString titular = ComoOpensslImprime(QStringLiteral("pessoa.pem")).impressao;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto lido = LeCertificadoPfx(c.arquivo, c.senha);
        // A refused file must give no value at all, not a certificate with empty fields.
        ASSERT_EQ(lido.has_value(), c.abre);
        if (lido) {
            EXPECT_EQ(lido->Id, titular);
        }
    }
}

// Qt's TLS runs on the same OpenSSL: the reader's legacy provider stays in its own context,
// and a failed read leaves nothing in the thread's error queue.
TEST_F(LeituraDeCertificado, LeavesTheProcessOpensslAsItWas)
{
    // A null context is the process's default one. Checked before the read too, so that the later
    // check speaks of the reader alone.
    ASSERT_FALSE(OSSL_PROVIDER_available(nullptr, "legacy"));
    // This file has to open, or the provider would not have been put to use.
    ASSERT_TRUE(LeCertificadoPfx(Arquivo(QStringLiteral("legado.pfx")), Senha).has_value());
    EXPECT_FALSE(OSSL_PROVIDER_available(nullptr, "legacy"));
    EXPECT_FALSE(LeCertificadoPfx(Arquivo(QStringLiteral("legado.pfx")), QStringLiteral("errada")).has_value());
    // The queue belongs to the thread, so this must run on the one that did the failed read; zero
    // means it is empty.
    EXPECT_EQ(ERR_peek_error(), 0UL);
}

TEST_F(LeituraDeCertificado, SessionsReadAtTheSameTime)
{
    const QByteArray moderno = Arquivo(QStringLiteral("pessoa.pfx"));
    const QByteArray legado = Arquivo(QStringLiteral("legado.pfx"));
    const QString titular = ComoOpensslImprime(QStringLiteral("pessoa.pem")).impressao;
    std::vector<std::future<int>> sessoes;
    // Each session is a thread of its own. It copies s, which the loop goes on changing; the files
    // and the fingerprint are shared by reference and only read.
    for (int s = 0; s < 8; ++s)
        sessoes.push_back(std::async(std::launch::async, [&, s] {
            int certos = 0;
            for (int i = 0; i < 10; ++i) {
                // Session 0 starts with the legacy file and session 1 with the modern one, then
                // each alternates, so both kinds are read side by side.
                const auto lido = LeCertificadoPfx((s + i) % 2 ? moderno : legado, Senha);
                // Adds 1 for a right read; a missing value adds 0 and is never dereferenced.
                certos += lido && lido->Id == titular;
            }
            return certos;
        }));
    // get() waits for the thread and passes on an exception thrown in it; 10 means that no read
    // went wrong.
    for (auto &s : sessoes)
        EXPECT_EQ(s.get(), 10);
}

} // namespace
