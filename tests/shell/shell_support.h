#pragma once
// What the shell's tests and its browser-test server share: the four databases of one
// run (the health database with the demo data), the settings of an installation on them,
// the application as the server registers it, and the portal's link for a user.

#include "core/shell/u_config_modulo.h"
#include "platform/web/registry.h"
#include "platform/web/settings.h"
#include "tests/support/test_database.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <memory>
#include <optional>

class QCoreApplication;

namespace web {
class TestDriver;
}

namespace shelltest {

// The tests stand on the base demo rows (db/demo/10-demo.sql) and make what else they
// need, or name the later demo files they stand on: those dress the development run, and
// rows they add must not change what another test counts. The browser walks' server
// stands in for the development run and takes the whole demo folder ("db/demo").
struct BancosDeTeste {
    explicit BancosDeTeste(const QStringList &demo = {QStringLiteral("db/demo/10-demo.sql")})
        : saude(QStringLiteral("health"), demo)
    {
    }
    testsupport::TestDatabase saude;
    testsupport::TestDatabase log{QStringLiteral("log")};
    testsupport::TestDatabase fotos{QStringLiteral("photos")};
    testsupport::TestDatabase relatorios{QStringLiteral("reports")};
};

// The application as the server registers it, and the server module's web settings.
const web::ApplicationRegistry &Registro();
web::ServerSettings Servidor();

// The settings of an installation on these databases, without a signature key.
TConfigModulo ConfigDosBancos(const BancosDeTeste &bancos);

// The portal's row of a user: CODIGO (and its bin form in CODIGO_CRIP), NOME,
// NOMECOMPLETO, DE_CARGO; locations blank.
QJsonObject LinhaPortal(const TConfigModulo &config, const QString &codigo, const QString &login,
                        const QString &nome = QStringLiteral("USUARIO DE TESTE"),
                        const QString &cargo = QStringLiteral("TESTADOR"));
// "user" for these rows, enciphered under the portal key (each character one unit).
QString CifraPortal(const TConfigModulo &config, const QString &json);
QString CifraPortal(const TConfigModulo &config, const QJsonArray &linhas);
// The link the portal sends for `user` (already enciphered): signed at `ts` (now when not
// given) when the settings have a signature key.
QUrlQuery LinkPortal(const TConfigModulo &config, const QString &user, std::optional<qint64> ts = std::nullopt);

// A session of the reception's user (code 3) for a benchmark's long run: it keeps none of
// the batches it sends the page.
std::unique_ptr<web::TestDriver> SessaoDeBancada(const TConfigModulo &config);

// The end of a browser walk's server: the application on a free port of 127.0.0.1, with a
// throw-away cache folder, until the walk closes our standard input
// (testsupport::ServeUntilInputCloses); 1 when it cannot listen.
int ServeAteOFimDaCaminhada(QCoreApplication &app);

} // namespace shelltest
