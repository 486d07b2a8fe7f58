// What the users register does with stored passwords: none reaches the page or the log,
// a stored form of any bytes lists, loads and saves unchanged, and only a save that
// was committed hands an active user's deciphered password to the document service.

#include "usuarios_fixture.h"

#include "core/routines/ECripto.h"
#include "core/users/u_envio_senha.h"
#include "platform/firebird/charset.h"

#include <QLoggingCategory>

namespace shelltest {
namespace {

const QString Salvo = QStringLiteral("Registro salvo com sucesso!");

// Bytes of WIN1252's high range, the five it leaves undefined among them; the cipher's bin
// form gives such bytes.
const QByteArray BytesAltos = QByteArray::fromHex("80818d8f909d9f41");

// What the document service was handed, through the core's hook.
struct Envios {
    Envios()
    {
        shelltest::Registro(); // the application's registrations first, so the recorder replaces its hook
        RegistraEnvioSenha([this](qint64 id, const QString &senha) -> TRecusaSenha {
            recebidos << QStringLiteral("%1|%2").arg(id).arg(senha);
            return std::nullopt;
        });
    }
    ~Envios() { RegistraEnvioSenha({}); }
    QStringList recebidos;
};

class SenhasDeUsuarios : public Usuarios {
protected:
    void SetUp() override
    {
        Usuarios::SetUp();
        // Every category speaks, so that no line can hide a password from the test.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    }
    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        Usuarios::TearDown();
    }

    // Changes the user's post and saves; the message the save ended with.
    QString AlteraESalva(const QString &Login, const QString &Cargo)
    {
        if (!VaiPara(Login) || !user->click(QStringLiteral("btnAlterar")) ||
            !user->type(QStringLiteral("dbeDE_CARGO"), Cargo) || !user->click(QStringLiteral("btnSalvar")))
            return QStringLiteral("<não salvou>");
        const QString mensagem = user->lastMessage();
        user->answer(QStringLiteral("OK"));
        if (mensagem != Salvo)
            user->click(QStringLiteral("btnCancelar"));
        return mensagem;
    }
};

TEST_F(SenhasDeUsuarios, NoPasswordReachesThePageOrTheLog)
{
    AbrePeloMenu();
    for (const QString &login : Logins())
        ASSERT_TRUE(VaiPara(login)) << login.toStdString();
    ASSERT_EQ(AlteraESalva(QStringLiteral("joao"), QStringLiteral("OUTRO CARGO")), Salvo);
    ASSERT_TRUE(user->click(QStringLiteral("btnBloquear")));
    ASSERT_TRUE(user->answer(QStringLiteral("Sim")));

    const QString pagina = QString::fromUtf8(user->sentToPage().join());
    const QString log = LinhasDoLog().join(QLatin1Char('\n')) + LinhasLog().join(QLatin1Char('\n'));
    ASSERT_FALSE(pagina.isEmpty());
    for (const QString &senha : {QStringLiteral("segredo1"), QStringLiteral("outra22")}) {
        for (const QString &forma : {senha, SenhaGuardada(config, senha)}) {
            EXPECT_FALSE(pagina.contains(forma)) << senha.toStdString();
            EXPECT_FALSE(log.contains(forma)) << senha.toStdString();
        }
    }
}

TEST_F(SenhasDeUsuarios, AStoredPasswordOfAnyBytesListsLoadsAndSavesUnchanged)
{
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, FLG_PERFIL, ID_VERQALIS) "
                           "VALUES (25, 'bytes', 'SENHA DE BYTES ALTOS', x'%1', 'N', 7025)")
                .arg(QString::fromLatin1(BytesAltos.toHex())));
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO) VALUES (25, 'acModulo_BS', 'BS')"));
    Envios envios;
    AbrePeloMenu();
    ASSERT_TRUE(Logins().contains(QStringLiteral("bytes")));
    ASSERT_TRUE(user->select(QStringLiteral("cbFiltro"), 1)); // active: SENHA IS NOT NULL
    ASSERT_TRUE(Logins().contains(QStringLiteral("bytes")));
    ASSERT_EQ(AlteraESalva(QStringLiteral("bytes"), QStringLiteral("CARGO NOVO")), Salvo);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT DE_CARGO FROM USUARIOS WHERE CODIGO = 25 AND "
                                      "CAST(SENHA AS VARCHAR(30) CHARACTER SET OCTETS) = x'%1'")
                           .arg(QString::fromLatin1(BytesAltos.toHex()))),
              QStringList{"CARGO NOVO"});
    // The service gets what those bytes decipher to.
    const QString guardada = fb::Charset::win1252().decode(BytesAltos);
    EXPECT_EQ(
        envios.recebidos,
        QStringList{QStringLiteral("7025|") + TEvCriptografa(config.Cripto.ChaveSenha).CriptoBinToText(guardada)});
}

TEST_F(SenhasDeUsuarios, OnlyACommittedSaveOfAnActiveUserWithAServiceIdSendsHisPassword)
{
    ExecutaComoDono(QStringLiteral("ALTER TABLE USUARIOS ADD CONSTRAINT CK_TESTE CHECK (DE_CARGO <> 'PROIBIDO')"));
    Envios envios;
    AbrePeloMenu();
    struct Caso {
        const char *login, *cargo;
        bool salva;
        QStringList enviado;
    } casos[] = {
        // First: any save deletes the own rights of users with a profile, and with them the
        // module option that lists her.
        {"maria", "CHEFE", true, {}},               // no service id
        {"joao", "PROIBIDO", false, {}},            // the save failed
        {"joao", "CHEFE", true, {"7001|segredo1"}}, // the stored password, deciphered
        {"inativo", "CHEFE", true, {}},             // no password to send
        {"FARMACIA", "CHEFE", true, {}},            // a profile has neither
    };
    for (const Caso &c : casos) {
        envios.recebidos.clear();
        const QString fim = AlteraESalva(QString::fromLatin1(c.login), QString::fromLatin1(c.cargo));
        EXPECT_EQ(fim == Salvo, c.salva) << c.login << " " << c.cargo << ": " << fim.toStdString();
        EXPECT_EQ(envios.recebidos, c.enviado) << c.login << " " << c.cargo;
    }
}

// A service that refuses the password, or cannot be reached, neither undoes the save nor
// passes for a success: the user reads that the password did not go, and why, and never
// the password, which the service may have quoted.
TEST_F(SenhasDeUsuarios, AServiceThatRefusesThePasswordKeepsTheSaveAndSaysWhy)
{
    shelltest::Registro();
    const QString naoEnviada = QStringLiteral("Registro salvo, mas a senha não foi enviada ao Verqalis.\n\nMotivo: ");
    struct Caso {
        const char *cargo;
        TEnvioSenha envio;
        QString motivo;
    } casos[] = {
        {"CHEFE",
         [](qint64, const QString &senha) -> TRecusaSenha {
             return QStringLiteral("O Verqalis respondeu 422: senha fraca: ") + senha;
         },
         "O Verqalis respondeu 422: senha fraca: ***"},
        {"SUPERVISOR",
         [](qint64, const QString &senha) -> TRecusaSenha {
             throw std::runtime_error(("sem conexão; enviava " + senha).toStdString());
         },
         "sem conexão; enviava ***"},
    };
    AbrePeloMenu();
    for (const Caso &c : casos) {
        RegistraEnvioSenha(c.envio);
        const QString fim = AlteraESalva(QStringLiteral("joao"), QString::fromLatin1(c.cargo));
        EXPECT_EQ(fim, naoEnviada + c.motivo) << c.cargo;
        EXPECT_EQ(Consulta(QStringLiteral("SELECT DE_CARGO FROM USUARIOS WHERE CODIGO = 20")),
                  QStringList{QString::fromLatin1(c.cargo)});
        EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar"))) << "the screen browses again";
    }
    RegistraEnvioSenha({});
    const QString log = LinhasDoLog().join('\n');
    EXPECT_TRUE(log.contains(QStringLiteral("não foi enviada")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo1")));
    EXPECT_FALSE(QString::fromUtf8(user->sentToPage().join()).contains(QStringLiteral("segredo1")));
}

} // namespace
} // namespace shelltest
