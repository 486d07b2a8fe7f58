// The development run on 127.0.0.1 for the print walk, on throw-away embedded databases
// with the demo data: the menu's users entry opens the list screen of the print tests in
// place of the users register (not built yet), and the users listing's origin has a stored
// default layout titled "LISTA DE USUÁRIOS DO HEMOCENTRO". Prints "port N" once it listens;
// stops when its standard input closes.

#include "layouts_teste.h"
#include "shell_support.h"
#include "tela_lista_teste.h"

#include "core/shell/u_registro_telas.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    shelltest::BancosDeTeste bancos;
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ModoDesign = true;
    DefineConfigModulo(config);
    LayoutArmazenado layout;
    layout.titulo = QStringLiteral("LISTA DE USUÁRIOS DO HEMOCENTRO");
    GravaLayout(bancos.saude.connection(), QStringLiteral("LIS_USU_01"), QStringLiteral("LIS_USUARIOS"),
                QStringLiteral("S"), layout.xml());

    shelltest::Registro(); // the application's registrations first, so that the screen below replaces one
    RegistroTelas().Registra<TfrmListaTeste>(QStringLiteral("TfrmUsuarios"));
    return shelltest::ServeAteOFimDaCaminhada(app);
}
