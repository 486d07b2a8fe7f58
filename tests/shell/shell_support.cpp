/*
 * Builds the surroundings of a session without a portal or an installed server: the application's
 * registry, web settings, module settings on test databases, and the link a portal would send. A
 * user's row becomes JSON, is enciphered under the portal key and goes into the link, which is
 * signed only when the settings hold a signature key. The same pieces serve the test driver, the
 * benchmark session and a real web server for browser walks.
 */
#include "shell_support.h"

#include "app/u_config_servidor.h"
#include "app/u_registro.h"
#include "core/routines/ECripto.h"
#include "core/shell/ServerModule.h"
#include "core/shell/u_parametro_portal.h"
#include "platform/web/test_driver.h"
#include "platform/web/web_server.h"
#include "tests/support/serve_until_closed.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace shelltest {

// Registers the application at the first call only. Later calls return the same object, which
// lives to the end of the process, so drivers and servers may keep the reference.
const web::ApplicationRegistry &Registro()
{
    static const web::ApplicationRegistry registro = [] {
        web::ApplicationRegistry r;
        RegistraAplicacao(r);
        return r;
    }();
    return registro;
}

web::ServerSettings Servidor()
{
    TParametrosServidor p;
    p.PastaArquivos = QStringLiteral(BS_SOURCE_DIR "/files");
    p.EnderecoImagens = QStringLiteral("/imagens");
    return TUniServerModule(p).Configuracao();
}

TConfigModulo ConfigDosBancos(const BancosDeTeste &bancos)
{
    // The default run's settings, read by its own code: its keys and the logins its
    // sessions use (the ordinary login on the health and photo databases).
    static const TConfigModulo exemplo =
        TConfigServidor::Le(QStringLiteral(BS_SOURCE_DIR "/app/bancosangue.exemplo.ini")).ConfigModulo(false);
    // The example settings are read once and copied here, so a test that changes its copy does not
    // disturb the next one.
    TConfigModulo c = exemplo;
    c.BancosPadrao = {bancos.saude.path(), bancos.log.path(), bancos.fotos.path()};
    // Only this run's own three databases are permitted, which keeps a session off those named in
    // the example file.
    c.BancosPermitidos = {c.BancosPadrao};
    c.BancoRelatorios = bancos.relatorios.path();
    return c;
}

// Two keys are at work: CODIGO_CRIP is enciphered here under the general key, and CifraPortal
// later enciphers the whole row again under the portal key. The blank locations name no databases
// of their own.
QJsonObject LinhaPortal(const TConfigModulo &config, const QString &codigo, const QString &login, const QString &nome,
                        const QString &cargo)
{
    return QJsonObject{{"CODIGO", codigo},
                       {"NOME", login},
                       {"NOMECOMPLETO", nome},
                       {"DE_CARGO", cargo},
                       {"CODIGO_CRIP", TEvCriptografa(config.Cripto.ChaveGeral).TextToCriptoBin(codigo)},
                       {"CAMINHODB", ""},
                       {"CAMINHOLOG", ""},
                       {"CAMINHOFOTOS", ""},
                       {"CD_PERFIL", ""}};
}

QString CifraPortal(const TConfigModulo &config, const QString &json)
{
    // The hexadecimal form has only digits and letters, so it passes through a URL unchanged.
    return TEvCriptografa(config.Cripto.ChavePortal).TextToCriptoHex(json);
}

QString CifraPortal(const TConfigModulo &config, const QJsonArray &linhas)
{
    return CifraPortal(config, QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)));
}

QUrlQuery LinkPortal(const TConfigModulo &config, const QString &user, std::optional<qint64> ts)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("user"), user);
    if (!config.ChaveAssinatura.isEmpty()) {
        // The moment is turned to text once and used for both the parameter and the signature.
        // Reading the clock twice could straddle a second, and the signature would not match its
        // link. Without a signature key `ts` has no effect.
        const QString momento = QString::number(ts.value_or(QDateTime::currentSecsSinceEpoch()));
        q.addQueryItem(QStringLiteral("ts"), momento);
        q.addQueryItem(QStringLiteral("sig"), AssinaturaPortal(config.ChaveAssinatura, user, momento));
    }
    return q;
}

std::unique_ptr<web::TestDriver> SessaoDeBancada(const TConfigModulo &config)
{
    auto user = std::make_unique<web::TestDriver>(
        Registro(),
        LinkPortal(
            config,
            CifraPortal(config, QJsonArray{LinhaPortal(config, QStringLiteral("3"), QStringLiteral("recepcao"))})),
        Servidor());
    // Without this the driver would keep each batch, and its memory would grow with the length of
    // the run.
    user->stopKeepingSentToPage();
    return user;
}

int ServeAteOFimDaCaminhada(QCoreApplication &app)
{
    // Declared before the server so that it is destroyed after it: the folder is removed only when
    // nothing serves from it any more.
    QTemporaryDir cache;
    web::ServerSettings settings = Servidor();
    settings.cacheRoot = cache.path();
    settings.port = 0; // a free port: runs side by side must not meet
    web::WebServer server(Registro(), settings);
    const quint16 port = server.start();
    // start() returns the port it really got, and 0 stands for a failure to listen.
    if (!port)
        return 1;
    return testsupport::ServeUntilInputCloses(app, port);
}

} // namespace shelltest
