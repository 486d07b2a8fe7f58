#pragma once
// testsupport::ServicoCadsusFalso: the fake national patient register with its token
// service (fake_cadsus) running for one test, on free loopback ports, with a test authority
// and the institution's PKCS#12 files made at start in a folder of its own (ca_teste.sh,
// certificados_cadsus.sh, openssl). Stopped and its folder removed with the instance.
//
//   testsupport::ServicoCadsusFalso servico;
//   config.EnderecoBase = servico.endereco();  config.EnderecoToken = servico.enderecoToken();
//   config.ArquivoCA = servico.arquivoCA();
//   servico.falha("soap-env");                  // the register's next replies
//   ... servico.pedidos() ...                   // what reached it, in order
//
// Failures to start throw std::runtime_error.
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class ServicoCadsusFalso {
public:
    ServicoCadsusFalso();
    ~ServicoCadsusFalso();
    ServicoCadsusFalso(const ServicoCadsusFalso &) = delete;
    ServicoCadsusFalso &operator=(const ServicoCadsusFalso &) = delete;

    QString endereco() const;
    QString enderecoToken() const;
    QString arquivoCA() const;
    // The login of the credentials way the fake accepts (certificados_cadsus.sh made it).
    QString usuario() const;
    QString senha() const;

    // A PKCS#12 file of certificados_cadsus.sh ("cliente", "cliente-legado", "vencido",
    // "outro", "estranho"), the password of them all, and a certificate's thumbprint.
    QByteArray pfx(const QString &nome) const;
    QString senhaPfx() const;
    QString impressao(const QString &nome) const;

    // A file of the fake's folder ("estranha-ca.pem": an authority that signed nothing of it).
    QString arquivo(const QString &nome) const;

    // Switches the register's next replies (fake_cadsus.cpp) and waits until it did.
    bool falha(const QString &tipo);

    struct Pedido {
        QString linha;      // "POST /cadsus/PDQSupplier"
        QString cabecalhos; // the header lines
        QByteArray corpo;
    };
    QList<Pedido> pedidos();

private:
    void leSaida();

    QTemporaryDir m_pasta;
    QProcess m_processo;
    QByteArray m_saida;
    int m_porta = 0, m_portaToken = 0;
    QList<Pedido> m_pedidos;
    QStringList m_confirmados;
};

} // namespace testsupport
