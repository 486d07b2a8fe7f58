#pragma once
// TrocaHttp: one HTTP exchange with a web service outside the system (the document
// service, the postal-code service), run off the calling thread.
//
// The caller (a session's thread) BLOCKS in QThread::wait until the exchange ends: no event
// loop runs on the caller's thread meanwhile, so no other event of that session starts
// while its event waits for the service; other sessions, and the server's main thread,
// go on. Show a wait mask and flush the page before calling when the user should see one.
// The exchange runs on a short-lived thread of its own with its own QNetworkAccessManager,
// so exchanges of different sessions never share state.
//
// Safety: the server's certificate is always verified (there is no switch to turn it off);
// with ArquivoCA only the authorities of that PEM file are trusted, otherwise the system's.
// A plain http address is refused unless its host is the loopback. Redirects are followed
// only within the same origin, so a token never travels to another host. Header values with
// control characters are refused (no header can smuggle another). A reply longer than
// TamanhoMaximo bytes is cut off and refused, announced or not.
//
// Failures (a refused address or header, no connection, a TLS failure, the time limit, a
// reply too long, an unreadable CA file) raise ETrocaHttp, whose kind tells them apart; any
// HTTP status is an answer.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <stdexcept>

struct TPedidoHttp {
    QByteArray Metodo = "GET"; // "GET", "POST", "PUT", "DELETE"
    QUrl Endereco;
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;
    QByteArray Corpo;
    int TempoLimiteMs = 10000;
    QString ArquivoCA;                       // empty: the system's authorities
    qint64 TamanhoMaximo = 64 * 1024 * 1024; // bytes of the reply's body

    void AdicionaCabecalho(const QByteArray &nome, const QByteArray &valor)
    {
        Cabecalhos.append(qMakePair(nome, valor));
    }
};

struct TRespostaHttp {
    int Status = 0;
    QByteArray Corpo;
};

class ETrocaHttp : public std::runtime_error {
public:
    enum class Tipo { EnderecoRecusado, CabecalhoRecusado, ArquivoCA, SemResposta, TempoEsgotado, RespostaGrande };
    // what(): what went wrong, in Portuguese (never a header's value); Detalhe: the refused
    // header's name, or the network's own words for a failure to reach the service.
    ETrocaHttp(Tipo tipo, const QString &mensagem, const QString &detalhe = {});
    Tipo tipo() const { return m_tipo; }
    QString mensagem() const { return QString::fromStdString(what()); }
    const QString &detalhe() const { return m_detalhe; }

private:
    Tipo m_tipo;
    QString m_detalhe;
};

TRespostaHttp TrocaHttp(const TPedidoHttp &pedido);

// Whether an address may be a service's base address: empty when it may, otherwise why
// not, naming the service ("O endereço do Verqalis ..."). https, or http on the loopback.
QString ProblemaEnderecoServico(const QString &endereco, const QString &servico);
