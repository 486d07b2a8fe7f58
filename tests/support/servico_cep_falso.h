#pragma once
// testsupport::ServicoCepFalso: the fake postal-code service (fake_cep) running for one
// test, on a free loopback port, with a test authority made at start in a folder of its own
// (ca_teste.sh, openssl). Stopped and its folder removed with the instance.
//
//   testsupport::ServicoCepFalso servico;
//   config.EnderecoBase = servico.endereco();   // "https://127.0.0.1:PORT"
//   config.ArquivoCA = servico.arquivoCA();
//   ... servico.pedidos() ...                   // the paths that reached it, in order
//
// Failures to start throw std::runtime_error.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class ServicoCepFalso {
public:
    ServicoCepFalso();
    ~ServicoCepFalso();
    ServicoCepFalso(const ServicoCepFalso &) = delete;
    ServicoCepFalso &operator=(const ServicoCepFalso &) = delete;

    QString endereco() const;
    // The authority that signed the service's certificate (PEM).
    QString arquivoCA() const;
    // The folder of the authority and the certificate, for another authority's tests.
    QString pasta() const { return m_pasta.path(); }
    // The request paths that reached the service so far ("/ws/01001000/piped/").
    QStringList pedidos();
    // Waits (handling this thread's events) until the path reached the service.
    bool esperaPedido(const QString &caminho);

    // Makes a test authority and a server certificate in the folder (ca_teste.sh).
    static void criaAutoridade(const QString &pasta);

private:
    void leSaida();

    QTemporaryDir m_pasta;
    QProcess m_processo;
    QByteArray m_saida;
    int m_porta = 0;
    QStringList m_pedidos;
};

} // namespace testsupport
