/*
 * Runs one HTTP exchange on a short-lived thread while the caller waits, and turns its outcome
 * into a reply or an ETrocaHttp. TrocaHttp checks the address and headers and loads the CA file on
 * the calling thread, so those refusals come before anything is sent. ExecutaTroca then does the
 * network work and leaves its outcome in a TResultadoTroca, which TrocaHttp reads once the thread
 * has ended. The two base-address functions apply the same rule of https, or http on the loopback,
 * to a configured text without contacting the service.
 */
#include "core/routines/u_troca_http.h"

#include "core/routines/u_trata_erros.h"

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Esgotado or Grande alone settles the outcome: the other members then keep their defaults. Falha
// is filled when the exchange ended without an HTTP status.
struct TResultadoTroca {
    TRespostaHttp Resposta;
    bool Respondeu = false;
    bool Esgotado = false;
    bool Grande = false;
    QString Falha;
};

bool Loopback(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

// Runs on the exchange's own thread. The reply is read as it arrives, so a body over the
// limit is cut off there, whatever its headers announced.
void ExecutaTroca(const TPedidoHttp &pedido, const std::optional<QList<QSslCertificate>> &autoridades,
                  TResultadoTroca &resultado)
{
    QNetworkAccessManager rede;
    QNetworkRequest requisicao(pedido.Endereco);
    requisicao.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // A client certificate is used only together with its key; with one of the two missing the
    // exchange goes on without either.
    const bool comCliente = !pedido.CertificadoCliente.isNull() && !pedido.ChaveCliente.isNull();
    if (autoridades || comCliente) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (autoridades)
            tls.setCaCertificates(*autoridades);
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (comCliente) {
            tls.setLocalCertificate(pedido.CertificadoCliente);
            tls.setPrivateKey(pedido.ChaveCliente);
        }
        requisicao.setSslConfiguration(tls);
    }
    for (const auto &[nome, valor] : pedido.Cabecalhos)
        requisicao.setRawHeader(nome, valor);
    // Declared after rede, so the reply is destroyed before the manager that created it.
    std::unique_ptr<QNetworkReply> resposta(rede.sendCustomRequest(requisicao, pedido.Metodo, pedido.Corpo));
    QByteArray corpo;
    QEventLoop espera;
    QTimer prazo;
    prazo.setSingleShot(true);
    // A coarse timer may fire up to 5% early: the limit given is the least the service gets.
    prazo.setTimerType(Qt::PreciseTimer);
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    QObject::connect(resposta.get(), &QNetworkReply::readyRead, &espera, [&] {
        // One byte beyond the limit is enough to detect an excess without holding the rest. With a
        // limit of 10 and 8 bytes held, at most 3 are read; 11 held means too long, while exactly
        // 10 is accepted.
        corpo += resposta->read(pedido.TamanhoMaximo + 1 - corpo.size());
        if (corpo.size() > pedido.TamanhoMaximo) {
            resultado.Grande = true;
            resposta->abort();
        }
    });
    QObject::connect(&prazo, &QTimer::timeout, &espera, [&] {
        resultado.Esgotado = true;
        // abort makes the reply emit finished, which is what quits the loop; the flag set before
        // it tells this end from a normal one.
        resposta->abort();
    });
    // A coarse timer may end up to 5% early: the service gets its whole time.
    prazo.setTimerType(Qt::PreciseTimer);
    prazo.start(pedido.TempoLimiteMs);
    // A reply already finished would emit no further signal to quit the loop.
    if (!resposta->isFinished())
        espera.exec();
    if (resultado.Esgotado || resultado.Grande)
        return;
    // Takes what arrived with the end of the reply and was not yet read, under the same limit.
    corpo += resposta->read(pedido.TamanhoMaximo + 1 - corpo.size());
    if (corpo.size() > pedido.TamanhoMaximo) {
        resultado.Grande = true;
        return;
    }
    // The status decides, not the reply's error: Qt also reports 404 or 500 as errors, yet they
    // are answers to hand to the caller.
    const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        resultado.Respondeu = true;
        resultado.Resposta = {status.toInt(), corpo};
    } else {
        resultado.Falha = resposta->errorString();
    }
}

bool TemControle(const QByteArray &valor)
{
    // The cast matters where char is signed: the bytes of an accented letter, such as 0xC3, would
    // be negative and pass for control characters.
    return std::any_of(valor.cbegin(), valor.cend(), [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7F; });
}

// The authorities of the CA file, read on the caller's thread; std::nullopt: the system's.
std::optional<QList<QSslCertificate>> Autoridades(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return std::nullopt;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ETrocaHttp(
            ETrocaHttp::Tipo::ArquivoCA,
            QStringLiteral("Não foi possível ler o arquivo de autoridades certificadoras \"%1\".").arg(arquivo));
    const QList<QSslCertificate> certificados = QSslCertificate::fromData(f.readAll(), QSsl::Pem);
    // An empty list would leave no authority to trust, so the file is refused here with its own
    // kind of error.
    if (certificados.isEmpty())
        throw ETrocaHttp(
            ETrocaHttp::Tipo::ArquivoCA,
            QStringLiteral("O arquivo \"%1\" não tem nenhum certificado de autoridade (PEM).").arg(arquivo));
    return certificados;
}

} // namespace

// The text is kept as UTF-8 in what(), the form mensagem() converts back from.
ETrocaHttp::ETrocaHttp(Tipo tipo, const QString &mensagem, const QString &detalhe)
    : std::runtime_error(mensagem.toStdString()), m_tipo(tipo), m_detalhe(detalhe)
{
}

QString ProblemaEnderecoServico(const QString &endereco, const QString &servico)
{
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return QStringLiteral("O endereço %1 \"%2\" não é um endereço web válido.").arg(servico, endereco);
    const QString esquema = url.scheme().toLower();
    if (esquema == u"https" || (esquema == u"http" && Loopback(url.host())))
        return {};
    return QStringLiteral("O endereço %1 \"%2\" deve usar https (http só é aceito no próprio computador).")
        .arg(servico, endereco);
}

// Gives the address trimmed and without final slashes, even when it is refused. erro is written
// only on a problem, so the caller must pass it empty. A blank text gives an empty address and no
// error.
QString EnderecoServico(const QString &texto, const QString &servico, QString &erro)
{
    QString endereco = texto.trimmed();
    while (endereco.endsWith(u'/'))
        endereco.chop(1);
    if (!endereco.isEmpty()) {
        const QString problema = ProblemaEnderecoServico(endereco, servico);
        if (!problema.isEmpty())
            erro = problema;
    }
    return endereco;
}

TRespostaHttp TrocaHttp(const TPedidoHttp &pedido)
{
    const QUrl &url = pedido.Endereco;
    const QString esquema = url.scheme().toLower();
    // Unlike a base address, a request's address may have a query; the message leaves it out, as
    // it does any user information.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !(esquema == u"https" || (esquema == u"http" && Loopback(url.host()))))
        throw ETrocaHttp(ETrocaHttp::Tipo::EnderecoRecusado,
                         QStringLiteral("O endereço \"%1\" não é aceito: use https (http só no próprio computador).")
                             .arg(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
    for (const auto &[nome, valor] : pedido.Cabecalhos)
        if (TemControle(nome) || TemControle(valor))
            throw ETrocaHttp(ETrocaHttp::Tipo::CabecalhoRecusado,
                             QStringLiteral("Cabeçalho inválido na requisição: %1.").arg(QString::fromLatin1(nome)),
                             QString::fromLatin1(nome));
    const std::optional<QList<QSslCertificate>> autoridades = Autoridades(pedido.ArquivoCA);

    // Shared with the thread without a lock: only the thread writes it, and it is read here after
    // wait returns. Failures travel back as flags because an exception cannot leave the thread's
    // function.
    TResultadoTroca resultado;
    std::unique_ptr<QThread> linha(QThread::create([&] { ExecutaTroca(pedido, autoridades, resultado); }));
    linha->setObjectName(QStringLiteral("troca-http"));
    linha->start();
    linha->wait();
    if (resultado.Esgotado)
        throw ETrocaHttp(ETrocaHttp::Tipo::TempoEsgotado, QStringLiteral("O serviço não respondeu a tempo."));
    if (resultado.Grande)
        throw ETrocaHttp(ETrocaHttp::Tipo::RespostaGrande,
                         QStringLiteral("A resposta do serviço passou de %1 bytes.").arg(pedido.TamanhoMaximo));
    if (!resultado.Respondeu)
        throw ETrocaHttp(
            ETrocaHttp::Tipo::SemResposta,
            QStringLiteral("Não foi possível comunicar com o serviço: %1").arg(OcultaSegredos(resultado.Falha)),
            OcultaSegredos(resultado.Falha));
    return resultado.Resposta;
}
