// A user's digital certificate on the users register: PFX files made here by the openssl
// command (modern and legacy exports), a wrong password, garbage, an empty or cancelled
// prompt, a file over the size cap; the row saved with the file, cleared again, and the
// uploaded file and the typed password left nowhere.

#include "usuarios_fixture.h"

#include "platform/web/session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace shelltest {
namespace {

const QString Salvo = QStringLiteral("Registro salvo com sucesso!");
// Not a word that could turn up by chance, since the save test searches the page traffic and the
// logs for it.
const QString SenhaPfx = QStringLiteral("pfx-segredo-7431");
const QString Cancelada = QStringLiteral("Senha inválida, operação cancelada!");
const QString Invalido =
    QStringLiteral("Arquivo do certificado está inválido ou a senha não está correta, tente novamente.");

// Makes its certificates once for the whole suite and gives the tests the steps of the upload:
// AbreCertificado brings up the upload control, Envia sends a file and answers the password
// prompt, then CertificadoMostrado and Enviados tell what was read and what was left on disk.
class CertificadosDeUsuarios : public Usuarios {
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        // The order of the commands matters, as each uses files written by an earlier one: the
        // authority's key and certificate, the user's key and request, the signed certificate,
        // then the two PFX exports.
        Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ac.key", "-out", "ac.pem", "-days",
                 "3650", "-subj", "/C=BR/O=ICP-Teste/CN=AC TESTE DE USUARIOS"});
        // The common name holds a name and a number joined by a colon; the page is expected to
        // show them as two separate fields.
        Openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", "joao.key", "-out", "joao.csr", "-subj",
                 "/C=BR/O=ICP-Teste/CN=JOAO DA SILVA:12345678901"});
        // The fixed serial number is shown as "1A2B" on the page, and one test builds a database
        // constraint on it.
        Openssl({"x509", "-req", "-in", "joao.csr", "-CA", "ac.pem", "-CAkey", "ac.key", "-set_serial", "0x1A2B",
                 "-days", "400", "-out", "joao.pem"});
        Openssl({"pkcs12", "-export", "-in", "joao.pem", "-inkey", "joao.key", "-certfile", "ac.pem", "-passout",
                 "pass:" + SenhaPfx, "-out", "moderno.pfx"});
        // Same certificate, key and password as the modern file, so only the container's
        // encryption differs.
        Openssl({"pkcs12", "-export", "-legacy", "-in", "joao.pem", "-inkey", "joao.key", "-certfile", "ac.pem",
                 "-passout", "pass:" + SenhaPfx, "-out", "legado.pfx"});
    }
    static void TearDownTestSuite()
    {
        delete pasta;
        pasta = nullptr;
    }
    static void Openssl(const QStringList &argumentos)
    {
        QProcess p;
        // File names in the arguments are relative, so every command has to run in the shared
        // folder.
        p.setWorkingDirectory(pasta->path());
        p.start(QStringLiteral("openssl"), argumentos);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    static QByteArray Arquivo(const QString &nome)
    {
        QFile f(pasta->filePath(nome));
        // A file that can't be opened gives an empty array, not a failure.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // "Alterar" on the user, the certificate page, "Localizar".
    void AbreCertificado(const QString &Login)
    {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well. The same holds for Envia.
        ASSERT_TRUE(VaiPara(Login));
        ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
        ASSERT_TRUE(user->select(QStringLiteral("pgcPermissoes"), 3));
        ASSERT_TRUE(user->click(QStringLiteral("btnLocalizarCertificado")));
    }
    // Sends the file; with a password (nullptr: "Cancelar") the prompt is answered.
    void Envia(const QByteArray &Conteudo, const QString *Senha, const QString &Nome = QStringLiteral("meu cert.pfx"))
    {
        ASSERT_TRUE(user->upload(QStringLiteral("uplArquivo"), Nome, Conteudo));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmInputSenhaCertificado"));
        // A null pointer cancels the prompt, whereas a pointer to an empty string confirms it with
        // nothing typed. Both are tested and end in the same message.
        if (Senha) {
            ASSERT_TRUE(user->type(QStringLiteral("edSenha"), *Senha));
            ASSERT_TRUE(user->click(QStringLiteral("btnOk")));
        } else {
            ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
        }
        // The prompt closes whatever the outcome: even a wrong password doesn't keep it open for
        // another try.
        ASSERT_NE(user->topForm(), QStringLiteral("frmInputSenhaCertificado"));
    }
    // The uploads left in the session's cache folder.
    QStringList Enviados()
    {
        QStringList arquivos;
        // The cache folder belongs to the current session, so it has to be read from inside that
        // session.
        NaSessao([&] { arquivos = QDir(web::Session::current()->cacheFolder()).entryList(QDir::Files); });
        return arquivos;
    }
    QStringList CertificadoMostrado()
    {
        QStringList campos;
        for (const char *c : {"dbeCR_NOME_RAZAO", "dbeCR_CPF_CNPJ", "dbeCR_SERIAL", "dbeCR_CERTIFICADORA"})
            campos << user->text(QString::fromLatin1(c));
        return campos;
    }

    // Static because the suite's set-up and tear-down are static; the folder and its files last
    // until the final test has run.
    static inline QTemporaryDir *pasta = nullptr;
};

TEST_F(CertificadosDeUsuarios, TheFileIsReadUnderThePromptedPasswordOrRefusedWithTheReason)
{
    AbrePeloMenu();
    // vazia is an empty password, not a missing one.
    const QString errada = QStringLiteral("senha-errada"), vazia;
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const QString *senha;
        QString mensagem; // empty: read
    } casos[] = {
        {"sem senha", Arquivo(QStringLiteral("moderno.pfx")), &vazia, Cancelada},
        {"cancelado", Arquivo(QStringLiteral("moderno.pfx")), nullptr, Cancelada},
        {"senha errada", Arquivo(QStringLiteral("moderno.pfx")), &errada, Invalido},
        {"lixo", QByteArray(3000, 'x'), &SenhaPfx, Invalido},
        {"legado", Arquivo(QStringLiteral("legado.pfx")), &SenhaPfx, {}},
        {"moderno", Arquivo(QStringLiteral("moderno.pfx")), &SenhaPfx, {}},
    };
    ASSERT_NO_FATAL_FAILURE(AbreCertificado(QStringLiteral("joao")));
    for (const Caso &c : casos) {
        // AbreCertificado already clicked the button for the first case. Each case ends with the
        // upload control hidden, so later ones must click it again.
        if (!user->isVisible(QStringLiteral("uplArquivo"))) {
            ASSERT_TRUE(user->click(QStringLiteral("btnLocalizarCertificado"))) << c.nome;
        }
        // A good file is accepted silently, so success is seen as an unchanged message count.
        const int antes = int(user->messages().size());
        ASSERT_NO_FATAL_FAILURE(Envia(c.conteudo, c.senha)) << c.nome;
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(user->messages().size(), antes) << c.nome;
            EXPECT_EQ(CertificadoMostrado(),
                      (QStringList{"JOAO DA SILVA", "12345678901", "1A2B", "AC TESTE DE USUARIOS"}))
                << c.nome;
            // Cleared before the next case.
            ASSERT_TRUE(user->click(QStringLiteral("btnLimpaCertificado")));
        } else {
            Responde(c.mensagem);
            // A refused file must leave all four fields blank, with nothing half filled in.
            EXPECT_EQ(CertificadoMostrado(), (QStringList{"", "", "", ""})) << c.nome;
        }
        // Checked after good and refused files alike: the upload must not stay in the cache
        // folder.
        EXPECT_TRUE(Enviados().isEmpty()) << c.nome << ": " << Enviados().join(' ').toStdString();
        EXPECT_FALSE(user->isVisible(QStringLiteral("uplArquivo"))) << c.nome;
    }
}

TEST_F(CertificadosDeUsuarios, ACertificateIsSavedWithItsFileAndClearedAgain)
{
    AbrePeloMenu();
    ASSERT_NO_FATAL_FAILURE(AbreCertificado(QStringLiteral("joao")));
    const QByteArray pfx = Arquivo(QStringLiteral("moderno.pfx"));
    ASSERT_NO_FATAL_FAILURE(Envia(pfx, &SenhaPfx));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    const QStringList linha = Consulta(QStringLiteral(
        "SELECT CD_USUARIO, CR_TIPO, CR_NOME_RAZAO, CR_CPF_CNPJ, CR_SERIAL, CR_CERTIFICADORA, OCTET_LENGTH(CR_ARQUIVO) "
        "FROM USUARIO_CERTIFICADO"));
    // Columns come back joined by "|". The last one compares the stored length with the file sent,
    // which would show a cut or converted file.
    EXPECT_EQ(
        linha,
        QStringList{QStringLiteral("20|A1|JOAO DA SILVA|12345678901|1A2B|AC TESTE DE USUARIOS|%1").arg(pfx.size())});
    // The certificate is made anew on each run, so these two columns are checked by length, not by
    // value.
    EXPECT_EQ(
        Consulta(QStringLiteral("SELECT CHAR_LENGTH(CR_ID), CHAR_LENGTH(CR_VENCIMENTO) FROM USUARIO_CERTIFICADO")),
        QStringList{"40|19"});
    // The audit names the file's size, never its bytes nor the password.
    const QString auditoria = LinhasLog().join('\n');
    EXPECT_TRUE(auditoria.contains(QStringLiteral("CR_ARQUIVO=<binário: %1 bytes>").arg(pfx.size())));
    EXPECT_FALSE(auditoria.contains(SenhaPfx));
    // Neither the page nor the log ever had the password.
    EXPECT_FALSE(QString::fromUtf8(user->sentToPage().join()).contains(SenhaPfx));
    EXPECT_FALSE(LinhasDoLog().join('\n').contains(SenhaPfx));

    // Loaded again by "Alterar", cleared, and the save deletes it.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPermissoes"), 3));
    // Proves the certificate was loaded from the database before it is cleared; otherwise the
    // count of zero below would say less.
    EXPECT_EQ(user->text(QStringLiteral("dbeCR_NOME_RAZAO")), QStringLiteral("JOAO DA SILVA"));
    ASSERT_TRUE(user->click(QStringLiteral("btnLimpaCertificado")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    // Clearing alone is not what is tested here: the row is counted after the save.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM USUARIO_CERTIFICADO")), QStringList{"0"});
}

TEST_F(CertificadosDeUsuarios, UploadsAreTakenOnlyWhenAskedForAndUnderTheCap)
{
    AbrePeloMenu();
    ASSERT_TRUE(VaiPara(QStringLiteral("joao")));
    // Browsing, or changing before "Localizar": no upload is taken.
    EXPECT_FALSE(
        user->upload(QStringLiteral("uplArquivo"), QStringLiteral("a.pfx"), Arquivo(QStringLiteral("moderno.pfx"))));
    // Edit mode alone doesn't open the way for an upload; the locate button has to be clicked too.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_FALSE(
        user->upload(QStringLiteral("uplArquivo"), QStringLiteral("a.pfx"), Arquivo(QStringLiteral("moderno.pfx"))));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPermissoes"), 3));
    ASSERT_TRUE(user->click(QStringLiteral("btnLocalizarCertificado")));
    // Over the cap: refused at its first part, before anything is written, and no prompt.
    user->upload(QStringLiteral("uplArquivo"), QStringLiteral("grande.pfx"),
                 QByteArray(int(TfrmUsuarios::TamanhoMaximoCertificado) + 1, 'x'));
    // One byte over the limit is the smallest size that must be refused, so the check also fixes
    // where the limit lies.
    EXPECT_TRUE(user->lastMessage().contains(QStringLiteral("máximo"))) << user->lastMessage().toStdString();
    EXPECT_FALSE(user->openForms().contains(QStringLiteral("frmInputSenhaCertificado")));
    EXPECT_TRUE(Enviados().isEmpty());
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM USUARIO_CERTIFICADO")), QStringList{"0"});
}

TEST_F(CertificadosDeUsuarios, ASaveThatFailsAfterTheUsersRowKeepsHisOwnRights)
{
    // The certificate is written after the user's row and the clean-up of a profiled user's
    // own rights: refusing it undoes both.
    ExecutaComoDono(QStringLiteral("ALTER TABLE USUARIO_CERTIFICADO ADD CONSTRAINT CK_TESTE CHECK (CR_SERIAL <> '1A2B')"));
    AbrePeloMenu();
    // Read before the save, to be compared with the rights left after it fails.
    const QStringList antes = DireitosNoBanco(22);
    // Without any rights at the start, the comparison at the end would pass even if the clean-up
    // had not been undone.
    ASSERT_FALSE(antes.isEmpty());
    ASSERT_NO_FATAL_FAILURE(AbreCertificado(QStringLiteral("maria")));
    ASSERT_NO_FATAL_FAILURE(Envia(Arquivo(QStringLiteral("moderno.pfx")), &SenhaPfx));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    ASSERT_FALSE(user->messages().isEmpty());
    // The failed save must tell the user something, and not that it succeeded.
    EXPECT_NE(user->lastMessage(), Salvo);
    EXPECT_EQ(DireitosNoBanco(22), antes);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM USUARIO_CERTIFICADO")), QStringList{"0"});
}

} // namespace
} // namespace shelltest
