#include "reports/Verqalis.Http.h"

#include "core/u_trata_erros.h"
#include "reports/Verqalis.Config.h"
#include "reports/Verqalis.Erro.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

struct TResultadoTroca {
    TRespostaHttp Resposta;
    bool Respondeu = false;
    bool Esgotado = false;
    QString Falha;
};

// Runs on the exchange's own thread.
void Troca(const TPedidoHttp &pedido, TResultadoTroca &resultado)
{
    QNetworkAccessManager rede;
    QNetworkRequest requisicao(pedido.Endereco);
    requisicao.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    for (const auto &[nome, valor] : pedido.Cabecalhos)
        requisicao.setRawHeader(nome, valor);
    std::unique_ptr<QNetworkReply> resposta(rede.sendCustomRequest(requisicao, pedido.Metodo, pedido.Corpo));
    QEventLoop espera;
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    QObject::connect(&prazo, &QTimer::timeout, &espera, [&] {
        resultado.Esgotado = true;
        resposta->abort();
    });
    prazo.start(pedido.TempoLimiteMs);
    if (!resposta->isFinished())
        espera.exec();
    const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !resultado.Esgotado) {
        resultado.Respondeu = true;
        resultado.Resposta = {status.toInt(), resposta->readAll()};
    } else {
        resultado.Falha = resposta->errorString();
    }
}

bool TemControle(const QByteArray &valor)
{
    return std::any_of(valor.cbegin(), valor.cend(), [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7F; });
}

} // namespace

TRespostaHttp TrocaHttp(const TPedidoHttp &pedido)
{
    const QString problema = ProblemaEnderecoVerqalis(pedido.Endereco.toString(QUrl::RemoveQuery));
    if (!problema.isEmpty())
        throw EVerqalis(problema);
    for (const auto &[nome, valor] : pedido.Cabecalhos)
        if (TemControle(nome) || TemControle(valor))
            throw EVerqalis(
                QStringLiteral("Cabeçalho inválido na requisição ao Verqalis: %1.").arg(QString::fromLatin1(nome)));

    TResultadoTroca resultado;
    std::unique_ptr<QThread> linha(QThread::create([&] { Troca(pedido, resultado); }));
    linha->setObjectName(QStringLiteral("verqalis"));
    linha->start();
    linha->wait();
    if (resultado.Esgotado)
        throw EVerqalis(QStringLiteral("O Verqalis não respondeu a tempo."));
    if (!resultado.Respondeu)
        throw EVerqalis(
            QStringLiteral("Não foi possível comunicar com o Verqalis: %1").arg(OcultaSegredos(resultado.Falha)));
    return resultado.Resposta;
}
