#pragma once
// One HTTP exchange with the document service, run off the calling thread.
//
// The caller (a session's thread) blocks in QThread::wait until the exchange ends: no
// event loop runs on the caller's thread meanwhile, so no other event of the session
// starts while its event waits for the service. The exchange runs on a short-lived
// thread of its own with its own QNetworkAccessManager, so exchanges of different
// sessions never share state.
//
// TLS is verified as Qt does by default (there is no switch to turn it off); a plain
// http address is refused unless its host is the loopback; redirects are followed only
// within the same origin, so a token never travels to another host. Header values with
// control characters are refused (no header can smuggle another).
//
// Failures to reach the service, a time-out and refused addresses raise EVerqalis;
// any HTTP status is an answer.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

struct TPedidoHttp {
    QByteArray Metodo; // "GET", "POST", "PUT", "DELETE"
    QUrl Endereco;
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;
    QByteArray Corpo;
    int TempoLimiteMs = 900000;

    void AdicionaCabecalho(const QByteArray &nome, const QByteArray &valor)
    {
        Cabecalhos.append(qMakePair(nome, valor));
    }
};

struct TRespostaHttp {
    int Status = 0;
    QByteArray Corpo;
};

TRespostaHttp TrocaHttp(const TPedidoHttp &pedido);
