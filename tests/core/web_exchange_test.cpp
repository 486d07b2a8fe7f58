// The core's exchange with services outside the system (TrocaHttp) against the fake
// postal-code service over real HTTPS on 127.0.0.1: the server's certificate is always
// verified, against the CA file given or else the system's authorities; the time limit
// ends a service that does not answer; a reply over the size cap is refused; addresses
// and headers that could lead a request elsewhere are refused before anything is sent.

#include "core/routines/u_troca_http.h"
#include "tests/support/servico_cep_falso.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

class TrocaHttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "web_exchange_test";
            static char *argv[] = {nome, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    TPedidoHttp Pedido(const QString &cep) const
    {
        TPedidoHttp p;
        p.Endereco = QUrl(servico.endereco() + QStringLiteral("/ws/") + cep + QStringLiteral("/piped/"));
        p.ArquivoCA = servico.arquivoCA();
        return p;
    }
    // The kind of failure of the exchange, or std::nullopt when it answered.
    static std::optional<ETrocaHttp::Tipo> Falha(const TPedidoHttp &p)
    {
        try {
            TrocaHttp(p);
            return std::nullopt;
        } catch (const ETrocaHttp &e) {
            return e.tipo();
        }
    }

    testsupport::ServicoCepFalso servico;
};

TEST_F(TrocaHttpTest, TheServiceAnswersThroughItsAuthorityWithEveryStatusAsAnAnswer)
{
    const struct {
        const char *cep;
        int status;
        const char *inicio;
    } casos[] = {{"01001000", 200, "cep:01001-000|logradouro:Praça da Sé|"},
                 {"13404404", 404, "Not Found"},
                 {"13500500", 500, "Internal Server Error"}};
    for (const auto &c : casos) {
        const TRespostaHttp r = TrocaHttp(Pedido(QLatin1String(c.cep)));
        EXPECT_EQ(r.Status, c.status) << c.cep;
        EXPECT_TRUE(QString::fromUtf8(r.Corpo).startsWith(QString::fromUtf8(c.inicio))) << r.Corpo.toStdString();
    }
}

// Verification cannot be got around: neither the system's authorities nor another test
// authority know the service's certificate, and a CA file that cannot be read asks nothing.
TEST_F(TrocaHttpTest, ACertificateNoTrustedAuthoritySignedIsRefused)
{
    QTemporaryDir outra;
    testsupport::ServicoCepFalso::criaAutoridade(outra.path());
    const struct {
        QString ca;
        ETrocaHttp::Tipo tipo;
        const char *nome;
    } casos[] = {{QString(), ETrocaHttp::Tipo::SemResposta, "the system's authorities"},
                 {outra.filePath(QStringLiteral("ca.pem")), ETrocaHttp::Tipo::SemResposta, "another authority"},
                 {outra.filePath(QStringLiteral("nenhum.pem")), ETrocaHttp::Tipo::ArquivoCA, "a missing CA file"},
                 {outra.filePath(QStringLiteral("servidor.key")), ETrocaHttp::Tipo::ArquivoCA,
                  "a file without certificates"}};
    for (const auto &c : casos) {
        TPedidoHttp p = Pedido(QStringLiteral("01001000"));
        p.ArquivoCA = c.ca;
        EXPECT_EQ(Falha(p), c.tipo) << c.nome;
    }
    // Only the refused handshakes reached the service, never a request.
    EXPECT_TRUE(servico.pedidos().isEmpty()) << servico.pedidos().join(u' ').toStdString();
}

TEST_F(TrocaHttpTest, AServiceThatDoesNotAnswerEndsAtTheTimeLimit)
{
    TPedidoHttp p = Pedido(QStringLiteral("13777777"));
    p.TempoLimiteMs = 300;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(Falha(p), ETrocaHttp::Tipo::TempoEsgotado);
    EXPECT_GE(relogio.elapsed(), 300);
    EXPECT_TRUE(servico.pedidos().contains(QStringLiteral("/ws/13777777/piped/")));
}

TEST_F(TrocaHttpTest, AReplyOverTheCapIsRefused)
{
    TPedidoHttp p = Pedido(QStringLiteral("13999000")); // 100 KB
    p.TamanhoMaximo = 16 * 1024;
    EXPECT_EQ(Falha(p), ETrocaHttp::Tipo::RespostaGrande);
    p.TamanhoMaximo = 100 * 1024;
    EXPECT_EQ(TrocaHttp(p).Corpo.size(), 100 * 1024);
}

TEST_F(TrocaHttpTest, AddressesAndHeadersThatCouldLeadElsewhereAreRefusedBeforeSending)
{
    const struct {
        const char *endereco;
        QByteArray cabecalho;
        ETrocaHttp::Tipo tipo;
    } casos[] = {
        {"http://servico.exemplo/ws/01001000/piped/", {}, ETrocaHttp::Tipo::EnderecoRecusado},
        {"ftp://127.0.0.1/ws/", {}, ETrocaHttp::Tipo::EnderecoRecusado},
        {"https://usuario:senha@127.0.0.1/ws/", {}, ETrocaHttp::Tipo::EnderecoRecusado},
        {nullptr, "valor\r\nX-Outro: 1", ETrocaHttp::Tipo::CabecalhoRecusado},
    };
    for (const auto &c : casos) {
        TPedidoHttp p = Pedido(QStringLiteral("01001000"));
        if (c.endereco)
            p.Endereco = QUrl(QString::fromLatin1(c.endereco));
        if (!c.cabecalho.isEmpty())
            p.AdicionaCabecalho("X-Teste", c.cabecalho);
        EXPECT_EQ(Falha(p), c.tipo) << (c.endereco ? c.endereco : c.cabecalho.constData());
    }
    EXPECT_TRUE(servico.pedidos().isEmpty());
    const struct {
        const char *endereco;
        bool aceito;
    } bases[] = {{"https://cep.exemplo", true},
                 {"http://127.0.0.1:8078", true},
                 {"http://localhost:8078", true},
                 {"http://cep.exemplo", false},
                 {"https://cep.exemplo/?a=1", false},
                 {"cep.exemplo", false}};
    for (const auto &b : bases)
        EXPECT_EQ(ProblemaEnderecoServico(QLatin1String(b.endereco), QStringLiteral("do serviço")).isEmpty(), b.aceito)
            << b.endereco;
}

} // namespace
