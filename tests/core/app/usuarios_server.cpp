// The development run on 127.0.0.1 for the users register's walk, on throw-away embedded
// databases with the demo data and the users of the register's tests (usuarios_fixture.h).
// Prints "port N" once it listens; stops when its standard input closes.

#include "usuarios_fixture.h"

#include "core/shell/ServerModule.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    shelltest::BancosDeTeste bancos;
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ModoDesign = true;
    config.QVX_REPORTS = QStringLiteral("N"); // the listing prints here, not in the report program
    DefineConfigModulo(config);
    shelltest::GravaUsuariosDeTeste(config, [&](const QString &sql, const QVariantMap &parametros) {
        fb::Transaction t(bancos.saude.connection());
        t.begin();
        fb::Statement st(bancos.saude.connection(), &t);
        st.prepare(sql);
        for (auto p = parametros.begin(); p != parametros.end(); ++p)
            st.setParam(p.key(), p.value());
        st.execute();
        t.commit();
    });

    return shelltest::ServeAteOFimDaCaminhada(app);
}
