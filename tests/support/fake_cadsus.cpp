// fake_cadsus: a stand-in for the national patient register ("Cartão SUS") and its token
// service, for the tests and the development run. HTTPS on 127.0.0.1 with a certificate of
// a test authority (tests/support/ca_teste.sh and certificados_cadsus.sh make them):
//
//     fake_cadsus --certificado servidor.pem --chave servidor.key --ca ca.pem
//                 --respostas DIR --credenciais FILE [--porta N] [--porta-token M]
//
// Two listeners: the register (any client) and the token service, which asks every client
// for its certificate and completes only the handshakes of a certificate of the --ca
// authority. It prints "porta N" and "porta-token M" once it listens, and for every
// request "pedido METHOD PATH", then "cabecalhos " and "corpo " with the request's header
// lines and body in base64, on standard output: the last request is what a test reads.
//
//   POST /cadsus/PDQSupplier         the credentials way: the envelope's wsse:Username and
//                                    wsse:Password must be the two lines of --credenciais, else the
//                                    reply is DIR/resposta_credenciais.xml ("As credenciais
//                                    informadas ...")
//   GET  /api/osb/token              {"token": "..."}: a new token per certificate handshake
//   POST /cadsus/v2/PDQSupplierJWT   "Authorization: jwt <token>" of a token it gave, else 401
//
// Both query paths answer DIR/resposta_candidatos.xml when the query names one of its
// persons (the CPF 123.456.702-40, the card 898000000000002, or "MARIA" or "JOAO" in a
// name), DIR/resposta_tereza.xml when it names "TEREZA" or her CPF (a patient the demo has),
// else a reply without candidates.
//
// A line on standard input switches the register's next replies (acknowledged by the same
// line on standard output), all with status 200 unless said:
//   falha nenhuma | falha soap-env | falha soap-s12 (a SOAP fault under that prefix) |
//   falha 500 (status 500 with a SOAP-looking body) | falha naoxml | falha demora (never
//   answers; the connection stays open) | falha gzip (the reply gzip-compressed, announced
//   by Content-Encoding)
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTextStream>
#include <QUuid>

#include <cstdio>
#include <iostream>
#include <string>
#include <zlib.h>

namespace {

struct Estado {
    QString respostas;
    QByteArray usuario, senha;
    QByteArray falha = "nenhuma";
    QSet<QByteArray> tokens;
};

Estado estado;

void Escreve(const QByteArray &linha)
{
    std::fwrite(linha.constData(), 1, size_t(linha.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray Arquivo(const char *nome)
{
    QFile f(estado.respostas + u'/' + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Gzip(const QByteArray &dados)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(int(z.total_out));
    deflateEnd(&z);
    return saida;
}

QByteArray Elemento(const QByteArray &corpo, const char *nome)
{
    const QRegularExpression re(QStringLiteral("<%1[^>]*>([^<]*)</%1>").arg(QLatin1String(nome)));
    return re.match(QString::fromUtf8(corpo)).captured(1).toUtf8();
}

QByteArray SemCandidatos()
{
    return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
           "<PRPA_IN201306UV02 xmlns=\"urn:hl7-org:v3\"><controlActProcess classCode=\"CACT\" moodCode=\"EVN\"/>"
           "</PRPA_IN201306UV02></soap:Body></soap:Envelope>";
}

QByteArray Falha(const QByteArray &prefixo)
{
    return "<" + prefixo + ":Envelope xmlns:" + prefixo + "=\"http://www.w3.org/2003/05/soap-envelope\"><" + prefixo +
        ":Body><" + prefixo + ":Fault><" + prefixo + ":Reason><" + prefixo + ":Text>Erro interno do barramento</" +
        prefixo + ":Text></" + prefixo + ":Reason></" + prefixo + ":Fault></" + prefixo + ":Body></" + prefixo +
        ":Envelope>";
}

QByteArray Consulta(const QByteArray &corpo)
{
    if (corpo.contains("TEREZA") || corpo.contains("extension=\"52998224725\""))
        return Arquivo("resposta_tereza.xml");
    const bool conhecida = corpo.contains("extension=\"12345670240\"") ||
        corpo.contains("extension=\"898000000000002\"") || corpo.contains("MARIA") || corpo.contains("JOAO");
    return conhecida ? Arquivo("resposta_candidatos.xml") : SemCandidatos();
}

struct Resposta {
    int status = 200;
    QByteArray corpo;
    QByteArray tipo = "application/soap+xml; charset=utf-8";
    bool responde = true;
    bool gzip = false;
};

// The register's answer to a query, under the fault switched on.
Resposta DoRegistro(const QByteArray &consulta)
{
    if (estado.falha == "soap-env")
        return {200, Falha("env")};
    if (estado.falha == "soap-s12")
        return {200, Falha("s12")};
    if (estado.falha == "500")
        return {500, Falha("soap")};
    if (estado.falha == "naoxml")
        return {200, "<html><body>Gateway em manutencao", "text/html"};
    if (estado.falha == "demora")
        return {200, {}, {}, false};
    return {200, consulta, "application/soap+xml; charset=utf-8", true, estado.falha == "gzip"};
}

QByteArray Cabecalho(const QList<QByteArray> &linhas, const QByteArray &nome)
{
    for (const QByteArray &l : linhas)
        if (l.toLower().startsWith(nome.toLower() + ':'))
            return l.mid(nome.size() + 1).trimmed();
    return {};
}

Resposta Atende(const QByteArray &metodo, const QByteArray &caminho, const QList<QByteArray> &cabecalhos,
                const QByteArray &corpo, bool servicoToken)
{
    if (servicoToken) {
        if (metodo != "GET" || caminho != "/api/osb/token")
            return {404, "Not Found", "text/plain"};
        const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        estado.tokens.insert(token);
        return {200, "{\"token\": \"" + token + "\", \"expires_in\": 3600}", "application/json"};
    }
    if (metodo == "POST" && caminho == "/cadsus/PDQSupplier") {
        if (Elemento(corpo, "wsse:Username") != estado.usuario || Elemento(corpo, "wsse:Password") != estado.senha)
            return {200, Arquivo("resposta_credenciais.xml")};
        return DoRegistro(Consulta(corpo));
    }
    if (metodo == "POST" && caminho == "/cadsus/v2/PDQSupplierJWT") {
        const QByteArray autorizacao = Cabecalho(cabecalhos, "Authorization");
        if (!autorizacao.startsWith("jwt ") || !estado.tokens.contains(autorizacao.mid(4)))
            return {401, "Unauthorized", "text/plain"};
        return DoRegistro(Consulta(corpo));
    }
    return {404, "Not Found", "text/plain"};
}

QByteArray Texto(int status)
{
    switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Internal Server Error";
    }
}

void Conecta(QSslSocket *conexao, bool servicoToken)
{
    auto *lido = new QByteArray;
    QObject::connect(conexao, &QObject::destroyed, [lido] { delete lido; });
    QObject::connect(conexao, &QSslSocket::disconnected, conexao, &QObject::deleteLater);
    QObject::connect(conexao, &QSslSocket::readyRead, conexao, [conexao, lido, servicoToken] {
        *lido += conexao->readAll();
        const qsizetype fim = lido->indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        const QList<QByteArray> linhas = lido->left(fim).split('\n');
        QList<QByteArray> cabecalhos;
        for (qsizetype i = 1; i < linhas.size(); ++i)
            cabecalhos << linhas[i].trimmed();
        const qsizetype tamanho = Cabecalho(cabecalhos, "Content-Length").toLongLong();
        if (lido->size() < fim + 4 + tamanho)
            return;
        const QByteArray corpo = lido->mid(fim + 4, tamanho);
        const QList<QByteArray> pedido = linhas.value(0).trimmed().split(' ');
        lido->clear();
        Escreve("pedido " + pedido.value(0) + ' ' + pedido.value(1));
        Escreve("cabecalhos " + cabecalhos.join('\n').toBase64());
        Escreve("corpo " + corpo.toBase64());
        Resposta r = Atende(pedido.value(0), pedido.value(1), cabecalhos, corpo, servicoToken);
        if (!r.responde)
            return;
        QByteArray extra;
        if (r.gzip && Cabecalho(cabecalhos, "Accept-Encoding").contains("gzip")) {
            r.corpo = Gzip(r.corpo);
            extra = "Content-Encoding: gzip\r\n";
        }
        conexao->write("HTTP/1.1 " + QByteArray::number(r.status) + ' ' + Texto(r.status) + "\r\nContent-Type: " +
                       r.tipo + "\r\n" + extra + "Content-Length: " + QByteArray::number(r.corpo.size()) +
                       "\r\nConnection: close\r\n\r\n" + r.corpo);
        conexao->disconnectFromHost();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString certificado, chave, ca, credenciais;
    quint16 porta = 0, portaToken = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &v = args[i + 1];
        if (args[i] == u"--certificado")
            certificado = v;
        else if (args[i] == u"--chave")
            chave = v;
        else if (args[i] == u"--ca")
            ca = v;
        else if (args[i] == u"--respostas")
            estado.respostas = v;
        else if (args[i] == u"--credenciais")
            credenciais = v;
        else if (args[i] == u"--porta")
            porta = quint16(v.toUShort());
        else if (args[i] == u"--porta-token")
            portaToken = quint16(v.toUShort());
    }
    QFile arquivoCredenciais(credenciais);
    if (arquivoCredenciais.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> linhas = arquivoCredenciais.readAll().split('\n');
        estado.usuario = linhas.value(0).trimmed();
        estado.senha = linhas.value(1).trimmed();
    }
    QFile arquivoChave(chave);
    const QList<QSslCertificate> cadeia = QSslCertificate::fromPath(certificado);
    const QList<QSslCertificate> autoridades = QSslCertificate::fromPath(ca);
    if (cadeia.isEmpty() || autoridades.isEmpty() || estado.respostas.isEmpty() || estado.senha.isEmpty() ||
        !arquivoChave.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "uso: fake_cadsus --certificado servidor.pem --chave servidor.key --ca ca.pem "
                               "--respostas PASTA --credenciais ARQUIVO [--porta N] [--porta-token M]\n";
        return 2;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(cadeia);
    tls.setPrivateKey(QSslKey(&arquivoChave, QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslConfiguration tlsToken = tls;
    tlsToken.setCaCertificates(autoridades);
    tlsToken.setPeerVerifyMode(QSslSocket::VerifyPeer);

    QSslServer registro, token;
    registro.setSslConfiguration(tls);
    token.setSslConfiguration(tlsToken);
    for (auto [servidor, servicoToken] : {std::pair{&registro, false}, std::pair{&token, true}})
        QObject::connect(servidor, &QTcpServer::pendingConnectionAvailable, [servidor, servicoToken] {
            while (QTcpSocket *c = servidor->nextPendingConnection())
                Conecta(static_cast<QSslSocket *>(c), servicoToken);
        });
    if (!registro.listen(QHostAddress::LocalHost, porta) || !token.listen(QHostAddress::LocalHost, portaToken)) {
        QTextStream(stderr) << "fake_cadsus: " << registro.errorString() << token.errorString() << '\n';
        return 1;
    }
    QSocketNotifier entrada(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
        std::string linha;
        if (!std::getline(std::cin, linha)) {
            entrada.setEnabled(false);
            return;
        }
        const QByteArray comando = QByteArray::fromStdString(linha).trimmed();
        if (comando.startsWith("falha ")) {
            estado.falha = comando.mid(6);
            Escreve(comando);
        }
    });
    Escreve("porta " + QByteArray::number(registro.serverPort()));
    Escreve("porta-token " + QByteArray::number(token.serverPort()));
    return app.exec();
}
