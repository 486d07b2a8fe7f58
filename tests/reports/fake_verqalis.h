#pragma once
// A fake of the document service for tests: a QHttpServer on 127.0.0.1 with a free port,
// on a thread of its own (the client blocks its caller while it waits, so the fake must
// answer from elsewhere). It records every request and answers each endpoint of the
// service the client uses, with switches for the faults the tests need.
//
// Known data: person "12345678909" (id 2^53 + 1) has user 2^53 + 5 "maria"; person
// "98765432100" (id 42) has no user; system "YJW" is id 77 with group 2^53 + 3 and is
// authorized for every user; system "ZZZ" (id 78) has no group; register roots are folder 500; new registers, folders and
// flows number from 1000. Signing in takes the password "segredo-ok".

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <atomic>
#include <memory>

namespace testsupport {

struct PedidoGravado {
    QByteArray metodo;
    QString caminho;
    QUrlQuery consulta;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;

    QByteArray cabecalho(const QByteArray &nome) const; // empty when absent
    bool temCabecalho(const QByteArray &nome) const;
    QJsonObject json() const;
};

class FakeVerqalis {
public:
    static const qint64 IdGrande; // 2^53 + 1: a double cannot hold it
    static const QString SenhaValida;

    FakeVerqalis();
    ~FakeVerqalis();

    QString base() const;
    QList<PedidoGravado> pedidos() const;
    void limpaPedidos();

    // The tokens the fake takes now ("acesso-N", "renova-N", without "Bearer ").
    QString acessoValido() const;
    QString renovacaoValida() const;
    void defineTokens(const QString &acesso, const QString &renovacao);
    int renovacoes() const { return m_renovacoes; }
    // New registers, folders and flows number from 1000 again.
    void reiniciaIds();

    // Switches.
    std::atomic<bool> exigeToken{false};       // refuses with 403 a request without the valid access token
    std::atomic<bool> sempre403{false};        // refuses every request but sign-in, refresh and anonymous
    std::atomic<bool> recusaRenovacao{false};  // the refresh answers 401
    std::atomic<bool> senha200{false};         // the password update answers 200 instead of 204
    std::atomic<bool> recusaSenha{false};      // the password update answers 422, quoting the password
    std::atomic<int> statusUpload{201};        // 201 with a body, 202, or 204 without one
    std::atomic<bool> listasVazias{false};     // every list and lookup comes back empty
    std::atomic<bool> assinaturaErrada{false}; // the sign-in's second step expects another key
    std::atomic<bool> mudo{false};             // takes requests and never answers

private:
    class Servidor;
    friend class Servidor;
    struct Resposta;
    Resposta atende(const PedidoGravado &pedido);
    Resposta atendeProtegido(const PedidoGravado &pedido);

    std::unique_ptr<Servidor> m_servidor;
    mutable QMutex m_trava;
    QList<PedidoGravado> m_pedidos;
    QString m_acesso;
    QString m_renovacao;
    QString m_usuarioLogin;
    int m_contador = 0;
    qint64 m_proximoId = 1000;
    std::atomic<int> m_renovacoes{0};
};

} // namespace testsupport
