// fake_cep: a stand-in for the public postal-code service, for the tests and the
// development run. HTTPS on 127.0.0.1 with a certificate of a test authority
// (tests/support/ca_teste.sh makes both):
//
//     fake_cep --certificado servidor.pem --chave servidor.key [--porta N]
//
// Port 0 (the default) takes a free port. It prints "porta N" once it listens, and
// "pedido PATH" for every request it reads, on standard output, so a test knows where to
// connect and what reached the service. GET /ws/<eight digits>/piped/ answers one line of
// "name:value|" fields, as the service does; the CEPs below are its cases, every other
// answers "erro:true".
//
//   01001-000  a street with accents in São Paulo, whose neighbourhood "Sé" the demo has
//   13083-852  an "Avenida" in Campinas, in a neighbourhood the demo does not have
//   13000-000  a CEP of a whole municipality: no street name, no neighbourhood
//   13999-999  erro:true
//   13404-404  status 404             13500-500  status 500
//   13777-777  never answers (slower than any time limit); the connection stays open
//   13888-888  a street name of more than 50 characters
//   13666-666  a municipality (IBGE 3548906) the demo has not registered
//   13999-000  an answer of 100 KB
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTextStream>

#include <cstdio>

namespace {

struct Resposta {
    int status = 200;
    QByteArray corpo;
    bool responde = true;
};

QByteArray Linha(const char *cep, const char *logradouro, const char *bairro, const char *localidade,
                 const char *ibge)
{
    return QByteArray("cep:") + cep + "|logradouro:" + logradouro + "|complemento:|bairro:" + bairro +
        "|localidade:" + localidade + "|uf:SP|unidade:|ibge:" + ibge + "|gia:|ddd:|siafi:";
}

Resposta Caso(const QByteArray &digitos)
{
    static const QHash<QByteArray, Resposta> casos = {
        {"01001000", {200, Linha("01001-000", "Praça da Sé", "Sé", "São Paulo", "3550308")}},
        {"13083852", {200, Linha("13083-852", "Avenida Albert Einstein", "Cidade Universitária", "Campinas", "3509502")}},
        {"13000000", {200, Linha("13000-000", "", "", "Campinas", "3509502")}},
        {"13999999", {200, "erro:true"}},
        {"13404404", {404, "Not Found"}},
        {"13500500", {500, "Internal Server Error"}},
        {"13777777", {200, {}, false}},
        {"13888888",
         {200, Linha("13888-888", "Rua Doutor Antônio Álvares Lobo de Albuquerque Cavalcanti Neto", "Centro",
                     "Campinas", "3509502")}},
        {"13666666", {200, Linha("13666-666", "Rua Episcopal", "Centro", "São Carlos", "3548906")}},
        {"13999000", {200, QByteArray(100 * 1024, 'x')}},
    };
    return casos.value(digitos, Resposta{200, "erro:true"});
}

QByteArray Texto(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    default: return "Internal Server Error";
    }
}

void Escreve(const QByteArray &linha)
{
    std::fwrite(linha.constData(), 1, size_t(linha.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Atende(QSslSocket *conexao)
{
    QByteArray *lido = new QByteArray;
    QObject::connect(conexao, &QObject::destroyed, [lido] { delete lido; });
    QObject::connect(conexao, &QSslSocket::disconnected, conexao, &QObject::deleteLater);
    QObject::connect(conexao, &QSslSocket::readyRead, conexao, [conexao, lido] {
        *lido += conexao->readAll();
        const qsizetype fim = lido->indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        const QList<QByteArray> pedido = lido->left(lido->indexOf("\r\n")).split(' ');
        lido->clear();
        const QByteArray caminho = pedido.value(1);
        Escreve("pedido " + caminho);
        Resposta r{404, "Not Found"};
        const QList<QByteArray> partes = caminho.split('/');
        if (pedido.value(0) == "GET" && partes.size() == 5 && partes[1] == "ws" && partes[3] == "piped" &&
            partes[4].isEmpty())
            r = Caso(partes[2]);
        if (!r.responde)
            return;
        conexao->write("HTTP/1.1 " + QByteArray::number(r.status) + ' ' + Texto(r.status) +
                       "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                       QByteArray::number(r.corpo.size()) + "\r\nConnection: close\r\n\r\n" + r.corpo);
        conexao->disconnectFromHost();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString certificado, chave;
    quint16 porta = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--certificado")
            certificado = args[i + 1];
        else if (args[i] == u"--chave")
            chave = args[i + 1];
        else if (args[i] == u"--porta")
            porta = quint16(args[i + 1].toUShort());
    }
    QFile arquivoChave(chave);
    const QList<QSslCertificate> cadeia = QSslCertificate::fromPath(certificado);
    if (cadeia.isEmpty() || !arquivoChave.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "uso: fake_cep --certificado servidor.pem --chave servidor.key [--porta N]\n";
        return 2;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(cadeia);
    tls.setPrivateKey(QSslKey(&arquivoChave, QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer servidor;
    servidor.setSslConfiguration(tls);
    QObject::connect(&servidor, &QTcpServer::pendingConnectionAvailable, [&servidor] {
        while (QTcpSocket *c = servidor.nextPendingConnection())
            Atende(static_cast<QSslSocket *>(c));
    });
    if (!servidor.listen(QHostAddress::LocalHost, porta)) {
        QTextStream(stderr) << "fake_cep: " << servidor.errorString() << '\n';
        return 1;
    }
    Escreve("porta " + QByteArray::number(servidor.serverPort()));
    return app.exec();
}
