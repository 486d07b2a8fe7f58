// The development run on 127.0.0.1 for the layout manager's walk, on throw-away embedded
// databases with the demo data: the application as it ships, the report-program switch
// "N" (the users listing prints here) and the layout packages of the walk's password
// (environment variable SENHA_PACOTE_TESTE). Prints "port N" once it listens; stops when its standard input closes.

#include "shell_support.h"

#include "platform/web/web_server.h"
#include "reports/u_config_layout.h"
#include "tests/support/serve_until_closed.h"

#include <QGuiApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString senha = qEnvironmentVariable("SENHA_PACOTE_TESTE");
    if (senha.isEmpty())
        return 2;
    shelltest::BancosDeTeste bancos;
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ModoDesign = true;
    config.QVX_REPORTS = QStringLiteral("N");
    DefineConfigModulo(config);
    TConfigLayout layout;
    layout.SenhaPacote = senha;
    DefineConfigLayout(layout);

    QTemporaryDir cache;
    web::ServerSettings settings = shelltest::Servidor();
    settings.cacheRoot = cache.path();
    settings.port = 0;
    web::WebServer server(shelltest::Registro(), settings);
    const quint16 port = server.start();
    if (!port)
        return 1;
    return testsupport::ServeUntilInputCloses(app, port);
}
