// The development run on 127.0.0.1 for the report-result walk, on throw-away embedded
// databases with the demo data: the report database holds a result of the report program
// for the development user, and the menu's users entry opens a screen whose one button
// fetches it, as a print of the report program would. Prints "port N" once it listens;
// stops when its standard input closes.

#include "shell_support.h"

#include "core/shell/MainModule.h"
#include "core/data/u_dm_principal.h"
#include "core/shell/u_registro_telas.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/button.h"

#include <QGuiApplication>

namespace {

// What a print of the report program does once its job has run: fetch its result.
class TfrmResultadoTeste : public web::Form {
public:
    TfrmResultadoTeste()
    {
        setName(QStringLiteral("frmResultadoTeste"));
        setText(QStringLiteral("Resultado"));
        add<web::Button>(QStringLiteral("btnResultado"), QStringLiteral("Ver resultado"))->clicked().connect([] {
            dm()->MostraSRVRelatorio({}, {}, uMM()->US_LOGIN, QStringLiteral("P1"));
        });
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    shelltest::BancosDeTeste bancos;
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ModoDesign = true;
    DefineConfigModulo(config);
    {
        fb::Transaction t(bancos.relatorios.connection());
        t.begin();
        fb::Statement st(bancos.relatorios.connection(), &t);
        st.prepare(QStringLiteral("INSERT INTO REPORTS (ID_RPT, COD_EMP_RPT, CHAVE_RPT, LOGIN_RPT, PROTOCOLO_RPT, "
                                  "RELATORIO_RPT, ARQUIVO_RPT) VALUES (1, 1, 'dmr_ficha_cadastral', 'admin', 'P1', "
                                  ":ARQUIVO, 'ficha_cadastral.pdf')"));
        st.setParam(QStringLiteral("ARQUIVO"), QByteArray("%PDF-1.4\n% ficha cadastral de teste\n%%EOF\n"));
        st.execute();
        t.commit();
    }

    shelltest::Registro(); // the application's registrations first, so that the screen below replaces one
    RegistroTelas().Registra<TfrmResultadoTeste>(QStringLiteral("TfrmUsuarios"));
    return shelltest::ServeAteOFimDaCaminhada(app);
}
