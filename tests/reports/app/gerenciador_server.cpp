// The development run on 127.0.0.1 for the layout manager's walk, on throw-away embedded
// databases with the demo data: the application as it ships, the report-program switch
// "N" (the users listing prints here) and the layout packages of the walk's password
// (environment variable SENHA_PACOTE_TESTE). Prints "port N" once it listens; stops when its standard input closes.

#include "shell_support.h"

#include "reports/u_config_layout.h"

#include <QGuiApplication>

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

    return shelltest::ServeAteOFimDaCaminhada(app);
}
