// "Enviar Verqalis" on the print viewer and the hand-over of a saved user's password, as
// the application registers them, against the fake document service on 127.0.0.1: the
// print tests' session prints its list into the viewer, whose send button is pressed.

#include "impressao_fixture.h"
#include "tests/reports/fake_verqalis.h"

#include "core/shell/MainModule.h"
#include "core/users/u_envio_senha.h"
#include "reports/Verqalis.Config.h"
#include "reports/f_impressao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QRegularExpression>

namespace impressaotest {
namespace {

// Every log line of the process while a test runs.
QMutex travaLog;
QStringList linhasLog;
QtMessageHandler handlerAnterior = nullptr;
void CapturaLog(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    {
        QMutexLocker trava(&travaLog);
        linhasLog << texto;
    }
    if (handlerAnterior)
        handlerAnterior(tipo, contexto, texto);
}

class EnvioVerqalis : public ImpressaoTest {
protected:
    void SetUp() override
    {
        TVerqalisConfig::GetInstance().Define({fake.base(), QStringLiteral("YJW"), 20000});
        TVerqalisConfig::GetInstance().SetTokens(QStringLiteral("Bearer ") + fake.acessoValido(),
                                                 QStringLiteral("Bearer ") + fake.renovacaoValida());
        handlerAnterior = qInstallMessageHandler(&CapturaLog);
        ImpressaoTest::SetUp();
    }
    void TearDown() override
    {
        ImpressaoTest::TearDown();
        qInstallMessageHandler(handlerAnterior);
        TVerqalisConfig::GetInstance().Define({});
    }

    // The session's document-service switch and address, as the settings would give them.
    void Integra(bool ligado)
    {
        NaSessao([ligado] {
            uMM()->_IntegradoVerqalis = ligado;
            uMM()->_UrlVerqalis = QStringLiteral("https://docs.example/");
        });
    }
    // "Imprimir" on the list: the viewer is left open.
    void AbreVisualizador()
    {
        ASSERT_TRUE(user->click(QStringLiteral("frmListaTeste.btnImprimir")));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmImpressao"));
        fake.limpaPedidos();
        m_lotesVistos = user->sentToPage().size();
    }
    // The requests the fake got, "METHOD path", without the anonymous sign-in.
    QStringList Pedidos() const
    {
        QStringList pedidos;
        for (const testsupport::PedidoGravado &p : fake.pedidos())
            if (p.caminho != u"/api/auth/anonymous")
                pedidos << QString::fromLatin1(p.metodo) + u' ' + p.caminho;
        return pedidos;
    }
    // The windows the page was asked to open since the viewer showed.
    QStringList Janelas()
    {
        QStringList janelas;
        const QList<QByteArray> lotes = user->sentToPage();
        for (qsizetype i = m_lotesVistos; i < lotes.size(); ++i)
            for (const QJsonValue op : QJsonDocument::fromJson(lotes[i]).object().value("ops").toArray())
                if (op["op"].toString() == u"open")
                    janelas << op["url"].toString();
        return janelas;
    }

    testsupport::FakeVerqalis fake;

private:
    qsizetype m_lotesVistos = 0;
};

// The register, its folder and the upload, in that order; then the service's sign-in page
// opens on the new folder, the user's login in the address and no password.
TEST_F(EnvioVerqalis, TheSendMakesARegisterAFolderUploadsThePdfAndOpensTheSendPage)
{
    Integra(true);
    ASSERT_NO_FATAL_FAILURE(AbreVisualizador());
    ASSERT_TRUE(user->isVisible(QStringLiteral("btnFluxo")));
    EXPECT_EQ(user->text(QStringLiteral("btnFluxo")), QStringLiteral("Enviar Verqalis"));
    QString arquivo;
    NaSessao([&] { arquivo = frmImpressao()->Arquivo; });

    ASSERT_TRUE(user->click(QStringLiteral("btnFluxo")));
    EXPECT_EQ(Pedidos(),
              (QStringList{"POST /api/files/cadastros", "GET /api/files/cadastros/1000/pastas",
                           "POST /api/files/pastas/500", "POST /api/files/arquivos"}));
    const QList<testsupport::PedidoGravado> pedidos = fake.pedidos();
    const auto primeiro = [&](const QString &caminho) {
        return *std::find_if(pedidos.begin(), pedidos.end(), [&](const auto &p) { return p.caminho == caminho; });
    };
    const QJsonObject cadastro = primeiro(QStringLiteral("/api/files/cadastros")).json();
    EXPECT_EQ(cadastro["tabela_cad"].toString(), QStringLiteral("doc_fluxo"));
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{16}$").match(cadastro["origem_cad"].toString()).hasMatch())
        << cadastro["origem_cad"].toString().toStdString();
    const QByteArray envio = pedidos.last().corpo;
    EXPECT_TRUE(envio.contains(QFileInfo(arquivo).fileName().toUtf8()));
    EXPECT_FALSE(envio.contains(user->session()->cacheFolder().toUtf8())) << "the description names no folder";
    EXPECT_TRUE(envio.contains("%PDF-"));

    EXPECT_EQ(Janelas(),
              QStringList{"https://docs.example/credentials/login?user=recepcao&sys=QVX&continueTo="
                          "%2Finbox%2Fsend%3FfolderId%3D1001"});
    NaSessao([] { EXPECT_EQ(frmImpressao()->FIdCadastro, 1000); });
    EXPECT_TRUE(user->messages().isEmpty());
    EXPECT_EQ(user->topForm(), QStringLiteral("frmImpressao"));
    // No token reached the log.
    QMutexLocker trava(&travaLog);
    for (const QString &linha : linhasLog)
        EXPECT_FALSE(linha.contains(fake.acessoValido()) || linha.contains(fake.renovacaoValida()))
            << linha.toStdString();
}

// A step the service refuses stops the send with the message, and no window opens.
TEST_F(EnvioVerqalis, ARefusedStepStopsTheSendWithItsMessage)
{
    Integra(true);
    const struct {
        const char *oque;
        std::function<void(testsupport::FakeVerqalis &)> falha;
        QStringList pedidos;
    } casos[] = {
        // Refused again after the token's refresh: one repeat, no more.
        {"register refused",
         [](auto &f) { f.sempre403 = true; },
         {"POST /api/files/cadastros", "POST /api/files/cadastros"}},
        {"upload not taken",
         [](auto &f) { f.statusUpload = 202; },
         {"POST /api/files/cadastros", "GET /api/files/cadastros/1000/pastas", "POST /api/files/pastas/500",
          "POST /api/files/arquivos"}},
    };
    for (const auto &c : casos) {
        fake.sempre403 = false;
        fake.statusUpload = 201;
        fake.reiniciaIds();
        ASSERT_NO_FATAL_FAILURE(AbreVisualizador());
        c.falha(fake);
        const qsizetype mensagens = user->messages().size();
        ASSERT_TRUE(user->click(QStringLiteral("btnFluxo"))) << c.oque;
        EXPECT_EQ(Pedidos().filter(QRegularExpression("^(?!GET /api/auth/refresh)")), c.pedidos) << c.oque;
        EXPECT_EQ(user->messages().mid(mensagens), QStringList{"Não foi possível enviar o documento ao Verqalis."})
            << c.oque;
        EXPECT_TRUE(Janelas().isEmpty()) << c.oque;
        user->answer(QStringLiteral("OK"));
        ASSERT_TRUE(user->click(QStringLiteral("frmImpressao.btnSair")));
    }
}

// With the session's switch off the button is not offered, and a forged click sends nothing.
TEST_F(EnvioVerqalis, WithTheSwitchOffThereIsNoSend)
{
    Integra(false);
    ASSERT_NO_FATAL_FAILURE(AbreVisualizador());
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnFluxo")));
    user->click(QStringLiteral("btnFluxo"));
    EXPECT_TRUE(Pedidos().isEmpty());
    EXPECT_TRUE(Janelas().isEmpty());
}

// The application hands a saved user's password to the service: a PUT of the user with the
// password in its body, and nothing of it in the log.
TEST_F(EnvioVerqalis, TheApplicationHandsASavedUsersPasswordToTheService)
{
    const QString senha = QStringLiteral("Nova#Senha-1");
    fake.limpaPedidos();
    EnviaSenhaUsuario(31, senha);
    const QList<testsupport::PedidoGravado> pedidos = fake.pedidos();
    ASSERT_FALSE(pedidos.isEmpty());
    EXPECT_EQ(pedidos.last().metodo, QByteArray("PUT"));
    EXPECT_EQ(pedidos.last().caminho, QStringLiteral("/api/auth/users/31"));
    EXPECT_EQ(pedidos.last().json()["senha_usr"].toString(), senha);
    QMutexLocker trava(&travaLog);
    for (const QString &linha : linhasLog)
        EXPECT_FALSE(linha.contains(senha)) << linha.toStdString();
}

TEST(GeraOrigem, SixteenUpperCaseHexDigitsFreshEachTime)
{
    const QString a = GeraOrigem(), b = GeraOrigem();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{16}$").match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

} // namespace
} // namespace impressaotest
