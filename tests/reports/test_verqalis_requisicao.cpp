// The document-service client's request, exchange and settings: addresses, blanks,
// datasets, TLS rule, failures, the caller's wait, secrets and the password hand-over.

#include "core/routines/u_ini.h"
#include "core/routines/u_trata_erros.h"
#include "platform/data/clientdataset.h"
#include "reports/Verqalis.Erro.h"
#include "reports/Verqalis.Request.h"
#include "reports/Verqalis.h"
#include "reports/u_senha_verqalis.h"
#include "tests/reports/verqalis_teste.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTcpServer>
#include <QTimer>

using testsupport::FakeVerqalis;
using testsupport::PedidoGravado;

namespace {

// The base has a path of its own, "/base", which must survive. Resolving "/api/auth/users" as a
// relative URL would drop it, so the parts have to be joined as text, with or without a leading
// slash.
TEST(RequisicaoVerqalis, AddressesJoinBaseResourceAndSuffix)
{
    struct Caso {
        QString recurso, sufixo;
        QList<QPair<QString, QString>> parametros;
        QString esperado;
    } casos[] = {
        {"api/files/pastas", "12", {}, "https://v.exemplo/base/api/files/pastas/12"},
        {"/api/auth/users", "", {}, "https://v.exemplo/base/api/auth/users"},
        {"/api/auth/users", "9007199254740993", {}, "https://v.exemplo/base/api/auth/users/9007199254740993"},
        {"", "", {}, "https://v.exemplo/base"},
        {"api/fluxo/pessoas",
         "",
         {{"fields", "documento_pes,eq,123"}},
         "https://v.exemplo/base/api/fluxo/pessoas?fields=documento_pes,eq,123"},
        {"x", "", {{"", "v"}, {"n", " "}, {"a", "1"}, {"b", "2"}}, "https://v.exemplo/base/x?a=1&b=2"},
        {"x", "", {{"q", "a&b=c d"}}, "https://v.exemplo/base/x?q=a%26b%3Dc%20d"},
    };
    for (const Caso &c : casos) {
        TVerqalisRequest r;
        r.BaseURL("https://v.exemplo/base").Resource(c.recurso).ResourceSuffix(c.sufixo);
        // A parameter with a blank name or value vanishes: of the four given to "x", just a=1 and
        // b=2 remain, in the order they were added.
        for (const auto &[nome, valor] : c.parametros)
            r.AddParam(nome, valor);
        // The encoded form shows that a value cannot open a new parameter: "a&b=c d" becomes
        // a%26b%3Dc%20d, while the commas of a filter stay as they are.
        EXPECT_EQ(r.Endereco().toString(QUrl::FullyEncoded), c.esperado);
    }
}

TEST(RequisicaoVerqalis, OnlyLoopbackMayGoWithoutTls)
{
    // Plain http passes for the whole 127 block, for ::1 and for the exact name localhost; a host
    // that merely begins with that name fails. Credentials or a query in the base are refused even
    // over https.
    const std::pair<const char *, bool> casos[] = {
        {"https://verqalis.exemplo.gov.br", true},
        {"https://10.0.0.5:8443/v", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:9", true},
        {"http://[::1]:5000", true},
        {"http://127.9.9.9", true},
        {"http://verqalis.exemplo.gov.br", false},
        {"http://10.0.0.5", false},
        {"http://localhost.exemplo.com", false},
        {"ftp://127.0.0.1", false},
        {"https://user:pw@verqalis.exemplo", false},
        {"https://v.exemplo?x=1", false},
        {"verqalis.exemplo", false},
        {"https://", false},
    };
    // The function answers with the problem found, so an empty text means the address is accepted.
    for (const auto &[endereco, aceito] : casos)
        EXPECT_EQ(ProblemaEnderecoVerqalis(endereco).isEmpty(), aceito) << endereco;
}

TEST(RequisicaoVerqalis, SettingsReadAndChecked)
{
    // An empty file is valid: it gives no address, the system "YJW" and a limit of 900000 ms,
    // which is 15 minutes.
    const TConfigVerqalis padrao = TConfigVerqalis::LeIni(TArquivoIni::DeTexto(""));
    EXPECT_EQ(padrao.EnderecoBase, "");
    EXPECT_EQ(padrao.Sistema, "YJW");
    EXPECT_EQ(padrao.TempoLimiteMs, 900000);
    const TConfigVerqalis lido = TConfigVerqalis::LeIni(
        TArquivoIni::DeTexto("[Verqalis]\nEnderecoBase=https://v.exemplo/api/\nSistema=ABC\nTempoLimiteMs=3000\n"));
    // The final slash is cut, so that joining a resource later does not double it.
    EXPECT_EQ(lido.EnderecoBase, "https://v.exemplo/api");
    EXPECT_EQ(lido.Sistema, "ABC");
    EXPECT_EQ(lido.TempoLimiteMs, 3000);
    // Each line is tried alone in its own section. A missing system takes the default, but one
    // written and left empty is an error, and a limit has to be a number above zero.
    const char *recusados[] = {"EnderecoBase=http://v.exemplo",
                               "EnderecoBase=nada",
                               "Sistema=A;B",
                               "Sistema=",
                               "TempoLimiteMs=0",
                               "TempoLimiteMs=muito"};
    for (const char *linha : recusados)
        EXPECT_THROW(TConfigVerqalis::LeIni(TArquivoIni::DeTexto(QStringLiteral("[Verqalis]\n") + linha)),
                     EConfigVerqalis)
            << linha;
}

class Requisicao : public VerqalisTeste {};

TEST_F(Requisicao, BlankHeadersAndParametersAddNothingAndHeadersReplace)
{
    TVerqalisRequest r = TVerqalisRequest::New(); // no token: no Authorization
    r.BaseURL(fake.base()).Resource("/api/fluxo/inbox/unread");
    // Header names are compared without regard to case, so "X-B" replaces "x-b" and the value 2 is
    // sent. The blank name, the blank value and the blank parameter are dropped without an error.
    r.AddHeader("", "x").AddHeader("x-a", "  ").AddHeader("x-b", "1").AddHeader("X-B", "2").AddParam(" ", "v");
    ASSERT_TRUE(r.Get());
    const PedidoGravado p = fake.pedidos().last();
    EXPECT_FALSE(p.temCabecalho("Authorization"));
    EXPECT_FALSE(p.temCabecalho("x-a"));
    EXPECT_EQ(p.cabecalho("x-b"), "2");
    EXPECT_TRUE(p.consulta.isEmpty());
    // Clear removes the added headers, yet the request can be sent again without its address being
    // set anew.
    r.Clear();
    ASSERT_TRUE(r.Get());
    EXPECT_FALSE(fake.pedidos().last().temCabecalho("x-b"));
}

TEST_F(Requisicao, AnAttachedDatasetIsFilledFromDataOrTheWholeReply)
{
    Tokens(fake.acessoValido(), fake.renovacaoValida());
    data::ClientDataSet dados;
    TVerqalisRequest r = TVerqalisRequest::New();
    // The dataset is attached once and refilled by each successful request. The pointer is to a
    // local object, declared before the request so that it outlives it.
    r.BaseURL(fake.base()).DataSet(&dados);
    r.Resource("/api/auth/systems").AddParam("fields", "sigla_sis,eq,YJW");
    ASSERT_TRUE(r.Get());
    ASSERT_EQ(dados.recordCount(), 1);
    EXPECT_EQ(dados.fieldByName("id_sis")->asString(), "77");

    // The same request object is reused, so its filter is cleared before another one is added.
    r.Resource("api/files/cadastros/5/pastas").ClearParams().AddParam("fields", "raiz_pas,eq,S");
    ASSERT_TRUE(r.Get());
    ASSERT_EQ(dados.recordCount(), 1);
    EXPECT_EQ(dados.fieldByName("cod_pas")->asString(), "500");

    r.Resource("/api/fluxo/inbox/unread").ClearParams();
    ASSERT_TRUE(r.Get());
    // Here the record is made from the reply's own field, count, and it has replaced the folder
    // row left by the request before.
    EXPECT_EQ(dados.fieldByName("count")->asString(), "7");

    // A refusal leaves the dataset as it was.
    fake.sempre403 = true;
    fake.recusaRenovacao = true;
    r.Resource("/api/auth/systems").AddParam("fields", "sigla_sis,eq,YJW");
    EXPECT_FALSE(r.Get());
    // Still the 7 of the unread count: a refused reply must not clear or refill rows the caller
    // may be showing.
    EXPECT_EQ(dados.fieldByName("count")->asString(), "7");
}

TEST_F(Requisicao, RefusalsAreFailuresWhateverTheirBody)
{
    TVerqalisRequest r = TVerqalisRequest::New();
    r.BaseURL(fake.base()).Resource("/nao/existe");
    EXPECT_FALSE(r.Get());
    EXPECT_EQ(r.StatusCode(), 404);
    // The body of a 404 is still parsed and kept, so a caller can read the reason. Its being valid
    // JSON must not turn the result into a success.
    EXPECT_TRUE(r.ResponseJSON().isObject());
}

TEST_F(Requisicao, TheCallerRunsNoOtherEventWhileItWaits)
{
    bool rodou = false;
    // A zero timer fires on the next pass of this thread's event loop, which makes it a detector
    // for any loop run during the wait.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] { rodou = true; });
    EXPECT_EQ(TVerqalis::New()->UnreadCount(), 7);
    // A nested event loop on this thread would have run the timer during the wait.
    EXPECT_FALSE(rodou);
    // Shows that the timer was really pending, and lets it run while rodou, captured by reference,
    // still exists.
    QCoreApplication::processEvents();
    EXPECT_TRUE(rodou);
}

TEST_F(Requisicao, AServiceThatDoesNotAnswerEndsAtTheTimeLimit)
{
    fake.mudo = true;
    // The limit is cut to 300 ms so that a silent service ends the wait quickly. Running out of
    // time raises; it does not return the zero of a refused count.
    TVerqalisConfig::GetInstance().Define({fake.base(), "YJW", 300});
    try {
        TVerqalis::New()->UnreadCount();
        ADD_FAILURE() << "no time limit";
    } catch (const EVerqalis &e) {
        EXPECT_EQ(e.mensagem(), "O Verqalis não respondeu a tempo.");
    }
}

TEST_F(Requisicao, UnreachableOrRefusedAddressesRaise)
{
    // Port 0 lets the system pick a free port. Closing the server leaves a number where nothing
    // listens, so the connection is refused at once.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = livre.serverPort();
    livre.close();
    TVerqalisConfig::GetInstance().Define({QStringLiteral("http://127.0.0.1:%1").arg(porta), "YJW", 5000});
    try {
        TVerqalis::New()->UnreadCount();
        ADD_FAILURE() << "reached a closed port";
    } catch (const EVerqalis &e) {
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível comunicar com o Verqalis")) << qPrintable(e.mensagem());
    }
    // An address that slipped past the settings is still refused before anything is sent.
    TVerqalisConfig::GetInstance().Define({"http://verqalis.exemplo", "YJW", 5000});
    // Define stored the plain http address without complaint, so the rule on TLS has to be applied
    // again when a request is about to be sent.
    EXPECT_THROW(TVerqalis::New()->UnreadCount(), EVerqalis);
    TVerqalisRequest r = TVerqalisRequest::New();
    // The CR and LF would end this header and start a second one, x-b, so the value is refused.
    r.BaseURL(fake.base()).AddHeader("x-a", "1\r\nx-b: 2");
    EXPECT_THROW(r.Get(), EVerqalis);
    // The header case was aimed at the fake's real address, so an empty record proves that it was
    // stopped before sending.
    EXPECT_TRUE(fake.pedidos().isEmpty());
}

// Every message the process logs while the test runs.
QMutex travaLog;
// Global because a Qt message handler is a plain function and cannot capture. The mutex guards it,
// since messages may come from any thread.
QStringList logCapturado;
void Captura(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    QMutexLocker bloqueio(&travaLog);
    logCapturado.append(texto);
}

TEST_F(Requisicao, NoSecretReachesTheLogOrAMessage)
{
    logCapturado.clear();
    // From here the messages are captured and not printed. The previous handler is kept so that it
    // can be put back.
    const QtMessageHandler anterior = qInstallMessageHandler(&Captura);
    QStringList mensagens;
    const QString senhaUsuario = QStringLiteral("Senha#Do#Usuario9");

    ASSERT_TRUE(TVerqalis::New()->Login("ana", FakeVerqalis::SenhaValida, "YJW"));
    // Read after the login, which is what creates the tokens whose absence from the log is checked
    // below.
    const QString acesso = TVerqalisConfig::GetInstance().AccessToken();
    const QString renovacao = TVerqalisConfig::GetInstance().RefreshToken();
    EXPECT_EQ(EnviaSenhaVerqalis(31, senhaUsuario), std::nullopt);
    fake.senha200 = true;
    // Demands that the hand-over was refused and keeps its text. value_or avoids an exception when
    // no text came, so the remaining steps still run.
    const auto anota = [&](const TRecusaSenha &recusa) {
        EXPECT_TRUE(recusa.has_value());
        mensagens.append(recusa.value_or(QString()));
    };
    anota(EnviaSenhaVerqalis(31, senhaUsuario));
    fake.senha200 = false;
    fake.recusaSenha = true; // refuses, quoting what it was sent
    const TRecusaSenha recusada = EnviaSenhaVerqalis(31, senhaUsuario);
    anota(recusada);
    // The fake quotes the password it received, and the reason must keep the service's words with
    // the password replaced by ***.
    EXPECT_EQ(recusada.value_or(QString()), QStringLiteral("O Verqalis respondeu 422: senha fora da política: ***"));
    fake.recusaSenha = false;
    fake.mudo = true;
    TVerqalisConfig::GetInstance().Define({fake.base(), "YJW", 300});
    anota(EnviaSenhaVerqalis(31, senhaUsuario));
    fake.mudo = false;
    // Tries the path where the address itself is refused, both for the hand-over and for a login,
    // whose message is collected as well.
    TVerqalisConfig::GetInstance().Define({"http://verqalis.exemplo", "YJW", 300});
    anota(EnviaSenhaVerqalis(31, senhaUsuario));
    try {
        TVerqalis::New()->Login("ana", FakeVerqalis::SenhaValida, "YJW");
    } catch (const EVerqalis &e) {
        mensagens.append(e.mensagem());
    }
    // Put back before the checks, so the captured list no longer changes while it is read.
    qInstallMessageHandler(anterior);

    const QString assinatura = TVerqalis::Assinatura("pub-fake-1", "priv-fake-1", "ana", "YJW");
    // mid(7) cuts "Bearer ", seven characters with the blank, so the bare token is searched for
    // and would be found with or without its prefix.
    const QStringList segredos = {FakeVerqalis::SenhaValida, senhaUsuario, "priv-fake-1", assinatura, acesso.mid(7),
                                  renovacao.mid(7)};
    const QString tudo = logCapturado.join(u'\n') + u'\n' + mensagens.join(u'\n');
    // The five calls of EnviaSenhaVerqalis account for the minimum: one accepted, one answered
    // with 200, one with 422, one timed out and one with a refused address.
    EXPECT_GE(logCapturado.size(), 5) << qPrintable(tudo); // a line per hand-over
    // The user's id is no secret and has to appear, so that a line can be traced to its user.
    EXPECT_TRUE(tudo.contains("31"));
    for (const QString &s : segredos)
        EXPECT_FALSE(tudo.contains(s)) << qPrintable(s);
    // The masking also works on free text, which covers messages that happen to contain a token,
    // the private key or a signature.
    for (const QString &s : QStringList{acesso.mid(7), "priv-fake-1", assinatura})
        EXPECT_EQ(OcultaSegredos("x " + s + " y"), "x *** y");
}

TEST_F(Requisicao, PasswordHandOverContactsNothingWithoutAnAddress)
{
    TVerqalisConfig::GetInstance().Define({});
    // No value means no refusal, both when the password was accepted and when no address is set,
    // so a caller cannot take it as proof that something was sent.
    EXPECT_EQ(EnviaSenhaVerqalis(31, "x"), std::nullopt) << "nothing to send to is no refusal";
    EXPECT_TRUE(fake.pedidos().isEmpty());
    TVerqalisConfig::GetInstance().Define({fake.base(), "YJW", 5000});
    EXPECT_EQ(EnviaSenhaVerqalis(31, "x"), std::nullopt);
    // The same call with an address sends exactly one request, which shows that the silence above
    // came from the empty settings.
    ASSERT_EQ(fake.pedidos().size(), 1);
    EXPECT_EQ(fake.pedidos()[0].caminho, "/api/auth/users/31");
}

} // namespace
