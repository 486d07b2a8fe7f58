#pragma once
// What the tests of the session shell share: the four databases of one test (the health
// database with the demo data), the installation's settings pointing at them, the portal's
// link for a user (signed when the settings have a signature key), a user of the real
// application through the test driver, and the rows and log lines the session left.

#include "core/u_config_modulo.h"
#include "platform/web/registry.h"
#include "platform/web/settings.h"
#include "platform/web/test_driver.h"
#include "tests/support/test_database.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <optional>

// Readable texts in the failures.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace shelltest {

struct BancosDeTeste {
    testsupport::TestDatabase saude{QStringLiteral("health"), {QStringLiteral("db/demo")}};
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

// The log lines of category "bs.sessao" written since the last call.
QStringList LinhasDeSessao();

class SessaoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The link the portal sends for `user` (already enciphered): signed at `ts` (now when
    // not given) when the settings have a signature key.
    QUrlQuery Link(const QString &user, std::optional<qint64> ts = std::nullopt) const;
    QUrlQuery Link(const QJsonObject &linha) const { return Link(CifraPortal(config, QJsonArray{linha})); }
    // Starts a session of the application with these settings and URL parameters.
    web::TestDriver &Inicia(const QUrlQuery &parametros);
    // A settled session of the demo's receptionist (one unit, the profile's rights).
    web::TestDriver &IniciaRecepcao();

    // Runs SQL on the health database (test set-up).
    void Executa(const QString &sql);
    // The module's audit rows: "USUARIO|ACAO|TABELA|LOG", oldest first.
    QStringList LinhasLog();
    // Runs `trabalho` on the session's thread while it waits for the user.
    void NaSessao(const std::function<void()> &trabalho) { user->run(trabalho); }

    TConfigModulo config;
    std::unique_ptr<BancosDeTeste> bancos;
    std::unique_ptr<web::TestDriver> user;
};

} // namespace shelltest
