/*
 * Sends patient queries to the register over HTTP, using one process-wide configuration. LeIni
 * builds and checks it, DefineConfigCadsus stores it, and each request works on its own copy. On
 * the certificate way GeraTokenCadsus comes first, and its token goes into PostaCadsusCertificado.
 * The two posts report failure by throwing EServicoCadsus, while the token request returns an
 * empty string.
 */
#include "patients/u_servico_cadsus.h"

#include "core/routines/u_ini.h"
#include "core/routines/u_troca_http.h"
#include "patients/u_mensagem_cadsus.h"

#include <QMutex>
#include <QUrl>

namespace {

const QString secaoCadsus = QStringLiteral("CADSUS");

// Guards configuracaoCadsus; go through DefineConfigCadsus and ConfigCadsus rather than touching
// the variable directly.
QMutex travaCadsus;
TConfigCadsus configuracaoCadsus;

TPedidoHttp Pedido(const TConfigCadsus &config, const QString &Endereco)
{
    TPedidoHttp pedido;
    pedido.Endereco = QUrl(Endereco);
    pedido.TempoLimiteMs = config.TempoLimiteMs;
    pedido.ArquivoCA = config.ArquivoCA;
    pedido.TamanhoMaximo = config.TamanhoMaximoResposta;
    return pedido;
}

// An answer of status 200; anything else is a failed post, whatever its body says.
QByteArray Posta(TPedidoHttp pedido)
{
    if (pedido.Endereco.isEmpty())
        throw EServicoCadsus(QStringLiteral("O endereço do Cartão SUS não está configurado."));
    pedido.Metodo = "POST";
    try {
        const TRespostaHttp resposta = TrocaHttp(pedido);
        // Thrown inside the try, yet it passes the handler below, which catches only ETrocaHttp
        // and turns transport failures into the same exception type.
        if (resposta.Status != 200)
            throw EServicoCadsus(QStringLiteral("O serviço respondeu com o status %1.").arg(resposta.Status));
        return resposta.Corpo;
    } catch (const ETrocaHttp &e) {
        throw EServicoCadsus(e.mensagem());
    }
}

} // namespace

TConfigCadsus TConfigCadsus::LeIni(const TArquivoIni &ini, const QString &pastaBase)
{
    TConfigCadsus c;
    // Shared by all the readers below and tested once at the end, so a configuration with a bad
    // value is never returned.
    QString erro;
    c.EnderecoBase =
        EnderecoServico(ini.Valor(secaoCadsus, QStringLiteral("EnderecoBase")), QStringLiteral("do Cartão SUS"), erro);
    c.EnderecoToken = EnderecoServico(ini.Valor(secaoCadsus, QStringLiteral("EnderecoToken")),
                                      QStringLiteral("do serviço de token do Cartão SUS"), erro);
    c.ArquivoCA = CaminhoIni(ini, secaoCadsus, QStringLiteral("ArquivoCA"), pastaBase);
    // The member's initial value serves as the default. The ceiling of 600000 ms, ten minutes,
    // fits an int, so the cast loses nothing.
    c.TempoLimiteMs =
        int(InteiroPositivoIni(ini, secaoCadsus, QStringLiteral("TempoLimiteMs"), c.TempoLimiteMs, 600000, erro));
    c.TamanhoMaximoResposta = InteiroPositivoIni(ini, secaoCadsus, QStringLiteral("TamanhoMaximoResposta"),
                                                 c.TamanhoMaximoResposta, 64 * 1024 * 1024, erro);
    if (!erro.isEmpty())
        throw EConfigCadsus(erro);
    return c;
}

void DefineConfigCadsus(const TConfigCadsus &config)
{
    QMutexLocker bloqueio(&travaCadsus);
    configuracaoCadsus = config;
}

TConfigCadsus ConfigCadsus()
{
    QMutexLocker bloqueio(&travaCadsus);
    // The copy is made under the lock, which is released on return, so a slow request never holds
    // it.
    return configuracaoCadsus;
}

QByteArray PostaCadsusCredenciais(const QByteArray &Envelope)
{
    const TConfigCadsus config = ConfigCadsus();
    // An empty base must stay empty: with the path appended the address would no longer look
    // unconfigured to Posta.
    TPedidoHttp pedido =
        Pedido(config,
               config.EnderecoBase.isEmpty() ? QString() : config.EnderecoBase + QStringLiteral("/cadsus/PDQSupplier"));
    pedido.AdicionaCabecalho("Accept", "utf-8");
    pedido.AdicionaCabecalho("Content-Type", "utf-8");
    pedido.Corpo = Envelope;
    return Posta(pedido);
}

QString GeraTokenCadsus(const TCertificadoCliente &Certificado)
{
    const TConfigCadsus config = ConfigCadsus();
    if (config.EnderecoToken.isEmpty())
        return {};
    // Skips Posta because a failure here is an ordinary result, not an exception. This is the only
    // request that carries the client certificate and its key.
    TPedidoHttp pedido = Pedido(config, config.EnderecoToken + QStringLiteral("/api/osb/token"));
    pedido.CertificadoCliente = Certificado.Certificado;
    pedido.ChaveCliente = Certificado.Chave;
    try {
        const TRespostaHttp resposta = TrocaHttp(pedido);
        return resposta.Status == 200 ? ExtraiTokenCNS(resposta.Corpo) : QString();
    } catch (const ETrocaHttp &) {
        return {};
    }
}

QByteArray PostaCadsusCertificado(const QByteArray &Envelope, const QString &Token)
{
    const TConfigCadsus config = ConfigCadsus();
    TPedidoHttp pedido = Pedido(
        config,
        config.EnderecoBase.isEmpty() ? QString() : config.EnderecoBase + QStringLiteral("/cadsus/v2/PDQSupplierJWT"));
    pedido.AdicionaCabecalho("Content-Type", "application/soap+xml;");
    pedido.AdicionaCabecalho("Accept", "*/*");
    pedido.AdicionaCabecalho("Connection", "keep-alive");
    // The scheme word sent is "jwt", not the usual "Bearer".
    pedido.AdicionaCabecalho("Authorization", "jwt " + Token.toUtf8());
    pedido.Corpo = Envelope;
    return Posta(pedido);
}
