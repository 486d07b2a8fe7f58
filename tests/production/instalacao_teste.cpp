// A production installation on this machine, for the browser walk of several processes: the
// suite's private Firebird server with the installation's databases made empty by
// "bancosangue cria-bancos", the first unit and administrator of
// db/primeiro-acesso.exemplo.sql, a patient and bags in stock; two server processes on those
// databases with production settings (signed portal links, NomesAceitos, the proxy trusted,
// secrets of their own); and Debian's nginx in front of them, with TLS (a test authority),
// configured from deploy/nginx-bancosangue.conf as an administrator would.
// Prints "autoridade <file>" (the test authority nginx's certificate comes from),
// "processo A|B 127.0.0.1:PORT" and then "port N" (nginx's TLS port on 127.0.0.1).
// Input lines, each answered on one line:
//   sql health <statement>  rows <JSON> | error <message>
//   link                    rows [["/?user=...&ts=...&sig=..."]]: a fresh signed link of
//                           the administrator, another page each time
//   log A|B                 rows [[<what the process wrote so far>]]
//   mata A|B                rows [] once the process is gone (killed, as by a crash)
// Everything stops when the input closes.
// Usage: instalacao_teste <path of bancosangue> <path of nginx>

#include "app/u_config_servidor.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/script.h"
#include "shell_support.h"
#include "tests/firebird/firebird_server.h"
#include "tests/support/rows_line.h"
#include "tests/support/test_database.h"
#include "tests/support/serve_until_closed.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString fonte = QStringLiteral(BS_SOURCE_DIR);

[[noreturn]] void Falha(const QString &porque)
{
    throw std::runtime_error(porque.toStdString());
}

QString Le(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        Falha(QStringLiteral("sem %1").arg(arquivo));
    return QString::fromUtf8(f.readAll());
}

void Grava(const QString &arquivo, const QString &texto)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
        Falha(QStringLiteral("não gravou %1").arg(arquivo));
}

// `antes` replaced by `depois` in the text, which must hold it: an example that changed
// under the test fails here, not in the browser.
void Troca(QString &texto, const QString &antes, const QString &depois)
{
    if (!texto.contains(antes))
        Falha(QStringLiteral("o exemplo não tem \"%1\"").arg(antes));
    texto.replace(antes, depois);
}

// The key's line in the section set to the value.
void Define(QString &ini, const QString &secao, const QString &chave, const QString &valor)
{
    const QRegularExpression linha(QStringLiteral("(^\\[%1\\]\\n(?:(?!\\[).*\\n)*?)%2=.*$")
                                       .arg(QRegularExpression::escape(secao), chave),
                                   QRegularExpression::MultilineOption);
    const auto m = linha.match(ini);
    if (!m.hasMatch())
        Falha(QStringLiteral("o exemplo não tem %1 em [%2]").arg(chave, secao));
    ini.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + chave + u'=' + valor);
}

QString Aleatorio()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

// A process of ours that writes what it says into `saida`.
struct Processo {
    QProcess processo;
    QByteArray saida;

    void inicia(const QString &programa, const QStringList &argumentos)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        processo.setProcessEnvironment(env);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&processo, &QProcess::readyRead, [this] { saida += processo.readAll(); });
        processo.start(programa, argumentos);
        if (!processo.waitForStarted(60000))
            Falha(QStringLiteral("%1 não iniciou").arg(programa));
    }
    // Waits (the event loop runs) until the process said `padrao` or ended; the first group.
    QString espera(const QRegularExpression &padrao)
    {
        for (;;) {
            const auto m = padrao.match(QString::fromUtf8(saida));
            if (m.hasMatch())
                return m.captured(1);
            if (processo.state() == QProcess::NotRunning)
                Falha(QStringLiteral("o processo terminou: %1").arg(QString::fromUtf8(saida)));
            processo.waitForReadyRead(1000);
            saida += processo.readAll();
        }
    }
    void para()
    {
        if (processo.state() == QProcess::NotRunning)
            return;
        processo.kill();
        processo.waitForFinished(60000);
    }
    ~Processo() { para(); }
};

int Executa(const QString &programa, const QStringList &argumentos, QByteArray &saida)
{
    Processo p;
    p.inicia(programa, argumentos);
    p.processo.waitForFinished(10 * 60 * 1000);
    saida = p.saida + p.processo.readAll();
    return p.processo.exitStatus() == QProcess::NormalExit ? p.processo.exitCode() : -1;
}

// The production settings of the two processes, from the example.
QString Configuracao(const testsupport::FirebirdServer &firebird, const QString &pasta)
{
    QString ini = Le(fonte + QStringLiteral("/app/bancosangue.exemplo.ini"));
    const QString senha = Aleatorio();
    const QList<std::tuple<const char *, const char *, QString>> valores = {
        {"Servidor", "Endereco", QStringLiteral("127.0.0.1")},
        // The settings' port is one for both; each process takes its own (--porta), as the
        // systemd unit's instances do.
        {"Servidor", "Porta", QStringLiteral("8077")},
        {"Servidor", "PermiteDesign", QStringLiteral("N")},
        {"Servidor", "PastaDados", pasta + QStringLiteral("/dados")},
        {"Servidor", "PastaArquivos", fonte + QStringLiteral("/files")},
        {"Servidor", "PastaScripts", fonte + QStringLiteral("/db")},
        {"Servidor", "NomesAceitos", QStringLiteral("localhost")},
        {"Servidor", "ProxiesConfiaveis", QStringLiteral("127.0.0.1")},
        {"Conexao", "DataBase", firebird.location(QStringLiteral("saude.fdb"))},
        {"Conexao", "Log", firebird.location(QStringLiteral("log.fdb"))},
        {"Conexao", "Fotos", firebird.location(QStringLiteral("fotos.fdb"))},
        {"ConREP", "DataBase", firebird.location(QStringLiteral("relatorios.fdb"))},
        {"BancoDados", "Senha", senha},
        {"BancoDados", "SenhaSYSDBA", firebird.password()},
        {"Portal", "ChaveAssinatura", Aleatorio()},
        {"CEP", "EnderecoBase", QString()},
        {"CEP", "ArquivoCA", QString()},
    };
    for (const auto &[secao, chave, valor] : valores)
        Define(ini, QLatin1String(secao), QLatin1String(chave), valor);
    // As scripts/install writes them: the sessions use the ordinary login on the log and
    // report databases too; the administrator's password serves "cria-bancos" only.
    ini.replace(QStringLiteral("[BancoDados]\n"),
                QStringLiteral("[BancoDados]\nUsuarioLog=%1\nSenhaLog=%2\nUsuarioRelatorios=%1\nSenhaRelatorios=%2\n")
                    .arg(testsupport::systemLogin().user, senha));
    const QString arquivo = pasta + QStringLiteral("/bancosangue.ini");
    Grava(arquivo, ini);
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return arquivo;
}

// What the walk reserves: patient 1 and four bags of red cells in stock, as the unit's staff
// would have registered them.
const char *const linhasDoTeste = R"(
INSERT INTO BS_ORIGEM (CD_ORIGEM, DE_ORIGEM) VALUES (1, 'HEMOCENTRO REGIONAL');
INSERT INTO CADSOCIAL (NMATRICULA, NOME, NOME_FONETICO, SEXO, DATANASCIMENTO, MAE, DATAMATRICULA,
  CD_UNIDADE_ORIGEM, ATIVO, ESUS_SITUACAO, FLG_FLUTUANTE, CD_MUNICIPIO, SANGUE)
VALUES (1, 'JOSE CARLOS DE OLIVEIRA', 'JOZEKARLOSOLIVEIRA', 'M', '1970-03-15', 'MARIA APARECIDA DE OLIVEIRA',
  '2020-01-10 09:00:00', 1, 'T', 'S', 'F', '3509502', 'O+');
INSERT INTO BS_BOLSA (CD_BOLSA, CD_ORIGEM, DT_COLETA, DT_VALIDADE, DT_ENTRADA, VOLUME, CD_ABORH, CD_TIPO_COMPONENTE, FLG_STATUS)
  SELECT 'B000000000' || N, 1, CURRENT_DATE - 2, CURRENT_DATE + 35, CURRENT_DATE - 1, 300, 'O+', 'CH', 'E' FROM
  (SELECT 1 AS N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE
   UNION ALL SELECT 4 FROM RDB$DATABASE);
COMMIT;
)";

// A port of 127.0.0.1 free at this moment, for nginx (which cannot say which one it took).
quint16 PortaLivre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        Falha(QStringLiteral("nenhuma porta livre"));
    return s.serverPort();
}

// nginx's own folder: the main configuration, and the site of deploy/ set for this machine.
QString ConfiguraNginx(const QString &pasta, quint16 porta, const QString &a, const QString &b)
{
    const QString n = pasta + QStringLiteral("/nginx");
    QDir().mkpath(n + QStringLiteral("/temp"));
    QString site = Le(fonte + QStringLiteral("/deploy/nginx-bancosangue.conf"));
    Troca(site, QStringLiteral("server 127.0.0.1:8077 "), QStringLiteral("server %1 ").arg(a));
    Troca(site, QStringLiteral("server 127.0.0.1:8078 "), QStringLiteral("server %1 ").arg(b));
    Troca(site, QStringLiteral("127.0.0.1:8077  127.0.0.1:8077;"), QStringLiteral("%1 %1;").arg(a));
    Troca(site, QStringLiteral("127.0.0.1:8078  127.0.0.1:8078;"), QStringLiteral("%1 %1;").arg(b));
    // The plain-HTTP server only sends browsers to the TLS one: no second port for it here.
    Troca(site, QStringLiteral("    listen 80;\n    listen [::]:80;\n"), QStringLiteral("    listen 127.0.0.1:%1;\n").arg(PortaLivre()));
    Troca(site, QStringLiteral("    listen 443 ssl;\n    listen [::]:443 ssl;\n"),
          QStringLiteral("    listen 127.0.0.1:%1 ssl;\n").arg(porta));
    site.replace(QStringLiteral("server_name bancosangue.saude.exemplo.gov.br;"), QStringLiteral("server_name localhost;"));
    Troca(site, QStringLiteral("/etc/ssl/certs/bancosangue.pem"), pasta + QStringLiteral("/tls/servidor.pem"));
    Troca(site, QStringLiteral("/etc/ssl/private/bancosangue.key"), pasta + QStringLiteral("/tls/servidor.key"));
    site.replace(QStringLiteral("include /etc/nginx/bancosangue-proxy.conf;"),
                 QStringLiteral("include %1/deploy/nginx-bancosangue-proxy.conf;").arg(fonte));
    Grava(n + QStringLiteral("/bancosangue.conf"), site);
    const passwd *eu = ::getpwuid(::geteuid());
    Grava(n + QStringLiteral("/nginx.conf"),
          QStringLiteral("user %1;\nworker_processes 1;\npid %2/nginx.pid;\nerror_log %2/error.log;\n"
                         "daemon off;\nevents { worker_connections 512; }\n"
                         "http {\n  access_log %2/access.log;\n  client_body_temp_path %2/temp/body;\n"
                         "  proxy_temp_path %2/temp/proxy;\n  fastcgi_temp_path %2/temp/fastcgi;\n"
                         "  uwsgi_temp_path %2/temp/uwsgi;\n  scgi_temp_path %2/temp/scgi;\n"
                         "  include /etc/nginx/mime.types;\n  include %2/bancosangue.conf;\n}\n")
              .arg(QString::fromLocal8Bit(eu ? eu->pw_name : "nobody"), n));
    return n;
}

bool Atende(quint16 porta)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, porta);
    return s.waitForConnected(1000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: instalacao_teste <bancosangue> <nginx>\n");
        return 2;
    }
    const QString programa = QString::fromLocal8Bit(argv[1]);
    const QString programaNginx = QString::fromLocal8Bit(argv[2]);
    try {
        QTemporaryDir pasta;
        testsupport::FirebirdServer firebird;
        if (!firebird.start())
            Falha(QStringLiteral("nenhum servidor Firebird instalado"));
        const QString ini = Configuracao(firebird, pasta.path());

        QByteArray saida;
        if (Executa(programa, {QStringLiteral("cria-bancos"), QStringLiteral("--config"), ini}, saida) != 0)
            Falha(QStringLiteral("cria-bancos: %1").arg(QString::fromUtf8(saida)));
        const TConfigServidor config = TConfigServidor::Le(ini);
        fb::Connection saude(config.ConexaoAdministrador(config.BancoSaude));
        fb::executeScript(saude, Le(fonte + QStringLiteral("/db/primeiro-acesso.exemplo.sql")));
        fb::executeScript(saude, QString::fromUtf8(linhasDoTeste));

        if (Executa(QStringLiteral("bash"), {fonte + QStringLiteral("/tests/support/ca_teste.sh"), pasta.filePath(QStringLiteral("tls"))}, saida) != 0)
            Falha(QStringLiteral("ca_teste.sh: %1").arg(QString::fromUtf8(saida)));
        std::printf("autoridade %s\n", qPrintable(pasta.filePath(QStringLiteral("tls/ca.pem"))));

        const QRegularExpression servindo(QStringLiteral("Banco de Sangue em http://(127\\.0\\.0\\.1:\\d+)/"));
        std::map<QString, std::unique_ptr<Processo>> processos;
        std::map<QString, QString> enderecos;
        for (const QString nome : {QStringLiteral("A"), QStringLiteral("B")}) {
            processos[nome] = std::make_unique<Processo>();
            processos[nome]->inicia(programa, {QStringLiteral("--config"), ini, QStringLiteral("--porta"), QStringLiteral("0")});
            enderecos[nome] = processos[nome]->espera(servindo);
            std::printf("processo %s %s\n", qPrintable(nome), qPrintable(enderecos[nome]));
        }

        // nginx on a port free a moment ago: taken meanwhile by another program, it ends at
        // once, and another port is tried.
        Processo nginx;
        quint16 porta = 0;
        for (int tentativa = 0; tentativa < 5 && !porta; ++tentativa) {
            const quint16 livre = PortaLivre();
            const QString n = ConfiguraNginx(pasta.path(), livre, enderecos["A"], enderecos["B"]);
            nginx.saida.clear();
            nginx.inicia(programaNginx, {QStringLiteral("-p"), n, QStringLiteral("-c"), n + QStringLiteral("/nginx.conf"),
                                                   QStringLiteral("-e"), n + QStringLiteral("/error.log")});
            while (nginx.processo.state() == QProcess::Running && !Atende(livre))
                nginx.processo.waitForFinished(100);
            if (nginx.processo.state() == QProcess::Running)
                porta = livre;
        }
        if (!porta)
            Falha(QStringLiteral("nginx não atendeu: %1 %2")
                      .arg(QString::fromUtf8(nginx.saida), Le(pasta.filePath(QStringLiteral("nginx/error.log")))));

        const TConfigModulo modulo = config.ConfigModulo(false);
        const QJsonArray administrador{shelltest::LinhaPortal(modulo, QStringLiteral("1"), QStringLiteral("admin"),
                                                              QStringLiteral("ADMINISTRADOR DO BANCO DE SANGUE"),
                                                              QStringLiteral("ADMINISTRADOR"))};
        const QString user = shelltest::CifraPortal(modulo, administrador);
        // Each link is signed at another second of the last five minutes: a page of its own.
        const qint64 agora = QDateTime::currentSecsSinceEpoch();
        int links = 0;
        const auto linha = [](const QString &texto) {
            return "rows " + QJsonDocument(QJsonArray{QJsonArray{texto}}).toJson(QJsonDocument::Compact);
        };
        return testsupport::ServeUntilInputCloses(app, porta, [&](const QByteArray &pedido) -> QByteArray {
            const QString texto = QString::fromUtf8(pedido);
            if (texto.startsWith(QStringLiteral("sql health ")))
                return testsupport::RowsLine(saude, texto.mid(11));
            if (texto == u"link")
                return linha(QStringLiteral("/?") + shelltest::LinkPortal(modulo, user, agora - links++).toString(QUrl::FullyEncoded));
            const QString nome = texto.section(u' ', 1);
            if (!processos.count(nome))
                return "error expected: sql health <statement> | link | log A|B | mata A|B";
            Processo &p = *processos[nome];
            p.saida += p.processo.readAll();
            if (texto.startsWith(QStringLiteral("log ")))
                return linha(QString::fromUtf8(p.saida));
            if (texto.startsWith(QStringLiteral("mata "))) {
                p.para();
                return "rows []";
            }
            return "error expected: sql health <statement> | link | log A|B | mata A|B";
        });
    } catch (const std::exception &e) {
        std::fprintf(stderr, "instalacao_teste: %s\n", e.what());
        return 1;
    }
}
