// Tokens of the document-service client: the refresh on 403, its bound, sessions
// refreshing at once, and the key-pair sign-in.

#include "reports/Verqalis.Request.h"
#include "reports/Verqalis.h"
#include "tests/reports/verqalis_teste.h"

#include <thread>

using testsupport::PedidoGravado;

namespace {

// Gives the tests both ends of the exchange: the headers the fake recorded, and the tokens left in
// the process-wide configuration, which are held with their "Bearer " prefix.
class TokensVerqalis : public VerqalisTeste {
protected:
    // One entry per request, in the order received, as the path, a space and the header. A request
    // without the header gets "-", so an absent header can't be taken for an empty one.
    QList<QByteArray> Autorizacoes() const
    {
        QList<QByteArray> a;
        for (const PedidoGravado &p : fake.pedidos())
            a.append(p.caminho.toUtf8() + " " + (p.temCabecalho("Authorization") ? p.cabecalho("Authorization") : "-"));
        return a;
    }
    static QString Acesso() { return TVerqalisConfig::GetInstance().AccessToken(); }
    static QString Renovacao() { return TVerqalisConfig::GetInstance().RefreshToken(); }
};

TEST_F(TokensVerqalis, NoneHeldGoesOutUnsignedAndARefusalStands)
{
    fake.exigeToken = true;
    EXPECT_FALSE(TVerqalis::New()->UpdateUserPassword("x", 5));
    // The refresh is tried even with nothing to sign it with. As it fails too, the update isn't
    // repeated: two requests, not three.
    EXPECT_EQ(Autorizacoes(), QList<QByteArray>({"/api/auth/users/5 -", "/api/auth/refresh -"}));
    EXPECT_EQ(Acesso(), "");
}

TEST_F(TokensVerqalis, ARefusedRequestIsRepeatedOnceWithTheRefreshedToken)
{
    fake.exigeToken = true;
    // The access token is one the fake refuses, while the refresh token is one it takes, so the
    // refusal can be cured.
    Tokens("vencido", fake.renovacaoValida());
    EXPECT_EQ(TVerqalis::New()->UnreadCount(), 7);
    // The refresh is signed with the refresh token, not with the expired access token, and the
    // repeat reads the new access token rather than reusing its first header.
    EXPECT_EQ(Autorizacoes(),
              QList<QByteArray>({"/api/fluxo/inbox/unread Bearer vencido", "/api/auth/refresh Bearer renova-0",
                                 "/api/fluxo/inbox/unread Bearer acesso-1"}));
    EXPECT_EQ(Acesso(), "Bearer acesso-1");
    // A refresh replaces just the access token; the refresh token stays for the next time.
    EXPECT_EQ(Renovacao(), "Bearer renova-0");
}

TEST_F(TokensVerqalis, ARefusedRefreshLeavesTheTokensAsTheyWere)
{
    fake.exigeToken = true;
    fake.recusaRenovacao = true;
    Tokens("vencido", "renova-0");
    // A failed count comes back as 0, which an empty inbox would give as well, so the next line
    // also checks that the refresh was tried and nothing repeated.
    EXPECT_EQ(TVerqalis::New()->UnreadCount(), 0);
    EXPECT_EQ(fake.pedidos().size(), 2);
    EXPECT_EQ(Acesso(), "Bearer vencido");
    EXPECT_EQ(Renovacao(), "Bearer renova-0");
}

TEST_F(TokensVerqalis, AServiceThatKeepsRefusingGetsExactlyOneRepeat)
{
    // Here even the refreshed token is refused, though the refresh itself succeeds. Without a
    // bound, the client would go on refreshing and repeating.
    fake.sempre403 = true;
    Tokens("vencido", fake.renovacaoValida());
    EXPECT_FALSE(TVerqalis::New()->UpdateUserPassword("x", 5));
    EXPECT_EQ(Autorizacoes(),
              QList<QByteArray>({"/api/auth/users/5 Bearer vencido", "/api/auth/refresh Bearer renova-0",
                                 "/api/auth/users/5 Bearer acesso-1"}));
}

TEST_F(TokensVerqalis, EightSessionsRefusedAtOnceShareOneRefreshAndEndWithOneToken)
{
    fake.exigeToken = true;
    Tokens("vencido", fake.renovacaoValida());
    // Atomic because eight threads may add to it at once. The threads hold it by reference, so
    // they must be joined before the test leaves this scope.
    std::atomic<int> certos{0};
    std::vector<std::thread> sessoes;
    for (int i = 0; i < 8; ++i)
        sessoes.emplace_back([&] {
            if (TVerqalis::New()->UnreadCount() == 7)
                ++certos;
        });
    for (std::thread &t : sessoes)
        t.join();
    EXPECT_EQ(certos, 8);
    EXPECT_EQ(fake.renovacoes(), 1);
    EXPECT_EQ(Acesso(), "Bearer " + fake.acessoValido());
    // Every repeat went with the whole new token.
    for (const PedidoGravado &p : fake.pedidos()) {
        // How many requests reach this path depends on timing: a session that starts late may read
        // acesso-1 at once and not be refused. Each header is therefore checked by itself, not
        // against a fixed list.
        if (p.caminho == u"/api/fluxo/inbox/unread") {
            EXPECT_TRUE(p.cabecalho("Authorization") == "Bearer vencido" ||
                        p.cabecalho("Authorization") == "Bearer acesso-1")
                << p.cabecalho("Authorization").constData();
        }
    }
}

TEST_F(TokensVerqalis, SignInStoresTheNewPair)
{
    const auto token = TVerqalis::New()->Login("ana", testsupport::FakeVerqalis::SenhaValida, "YJW");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->Access, "acesso-1");
    EXPECT_EQ(token->Refresh, "renova-1");
    // The caller gets the bare tokens, the configuration gets them with the prefix: "acesso-1"
    // becomes "Bearer acesso-1".
    EXPECT_EQ(Acesso(), "Bearer acesso-1");
    EXPECT_EQ(Renovacao(), "Bearer renova-1");
    const QList<PedidoGravado> pedidos = fake.pedidos();
    // Fatal on a mismatch, since both entries are indexed below.
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].metodo, "POST");
    EXPECT_EQ(pedidos[0].cabecalho("x-system"), "YJW");
    EXPECT_EQ(pedidos[0].json(),
              QJsonObject({{"username", "ana"}, {"password", testsupport::FakeVerqalis::SenhaValida}}));
    // The second step sends no body and no password: it names the public key and proves the
    // private one through the signature.
    EXPECT_EQ(pedidos[1].metodo, "GET");
    EXPECT_EQ(pedidos[1].caminho, "/api/auth/login");
    EXPECT_TRUE(pedidos[1].corpo.isEmpty());
    EXPECT_EQ(pedidos[1].cabecalho("x-system"), "YJW");
    EXPECT_EQ(pedidos[1].cabecalho("x-public-key"), "pub-fake-1");
    EXPECT_EQ(pedidos[1].cabecalho("Authorization"),
              TVerqalis::Assinatura("pub-fake-1", "priv-fake-1", "ana", "YJW").toUtf8());
}

TEST_F(TokensVerqalis, AFailedSignInKeepsTheTokens)
{
    Tokens("acesso-antigo", "renova-antigo");
    // The two attempts fail for different reasons, first a wrong password, then a signature
    // problem with the right password. Neither may touch the stored pair.
    EXPECT_FALSE(TVerqalis::New()->Login("ana", "errada", "YJW"));
    fake.assinaturaErrada = true;
    EXPECT_FALSE(TVerqalis::New()->Login("ana", testsupport::FakeVerqalis::SenhaValida, "YJW"));
    EXPECT_EQ(Acesso(), "Bearer acesso-antigo");
    EXPECT_EQ(Renovacao(), "Bearer renova-antigo");
}

TEST(Assinatura, HmacSha1MatchesTheRfc2202Vectors)
{
    // Keys and data are bytes, as several of them are not text. The 80-byte keys exceed SHA-1's
    // block of 64 bytes, so HMAC hashes them before use.
    struct Caso {
        QByteArray chave, dados;
        QString esperado;
    } casos[] = {
        {QByteArray(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {QByteArray(20, '\xaa'), QByteArray(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), QByteArray(50, '\xcd'),
         "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {QByteArray(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {QByteArray(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {QByteArray(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    // The function takes the data first and the key second, the reverse of the order in the
    // struct.
    for (const Caso &c : casos)
        EXPECT_EQ(TVerqalis::HmacSha1Hex(c.dados, c.chave), c.esperado) << c.dados.constData();
}

TEST(Assinatura, SignsPublicKeyUserAndSystemInUtf8)
{
    // The bytes are spelled out so that the encoding is fixed: "ã" must enter as C3 A3, where
    // Latin-1 would give the single byte E3 and another digest. The next check does the same for
    // the key.
    EXPECT_EQ(TVerqalis::Assinatura("pub", "priv", "joão", "YJW"),
              TVerqalis::HmacSha1Hex("pub:jo\xc3\xa3o:YJW", "priv"));
    EXPECT_EQ(TVerqalis::Assinatura("pub", "chavé", "u", "S"), TVerqalis::HmacSha1Hex("pub:u:S", "chav\xc3\xa9"));
}

} // namespace
