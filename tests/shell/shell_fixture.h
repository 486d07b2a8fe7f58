#pragma once
// What the tests of the session shell share beside shell_support.h: a user of the real
// application through the test driver, and the rows and log lines the session left.

#include "shell_support.h"
#include "tests/support/qstring_printer.h"

#include "core/shell/Main.h"
#include "platform/web/test_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace shelltest {

// The log lines of category "bs.sessao" written since the last call.
QStringList LinhasDeSessao();
// Every log line of the process (any category) written since the last call.
QStringList LinhasDoLog();

class SessaoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The demo scripts the health database is built with (see BancosDeTeste).
    virtual QStringList Demonstracao() const { return {QStringLiteral("db/demo/10-demo.sql")}; }

    // The link the portal sends for `user` (already enciphered): signed at `ts` (now when
    // not given) when the settings have a signature key.
    QUrlQuery Link(const QString &user, std::optional<qint64> ts = std::nullopt) const;
    QUrlQuery Link(const QJsonObject &linha) const { return Link(CifraPortal(config, QJsonArray{linha})); }
    // Starts a session of the application with these settings and URL parameters.
    web::TestDriver &Inicia(const QUrlQuery &parametros);
    // A settled session of the demo's receptionist (one unit, the profile's rights).
    web::TestDriver &IniciaRecepcao();

    // Runs SQL on the health database (test set-up), with its named parameters, as the
    // sessions' ordinary login.
    void Executa(const QString &sql, const QVariantMap &parametros = {});
    // Schema a test adds to the health database (a check or a trigger that refuses a save),
    // as its owner: the ordinary login may not.
    void ExecutaComoDono(const QString &sql);
    // The same on the report database (the report program's result rows).
    void ExecutaRelatorios(const QString &sql, const QVariantMap &parametros = {});
    // Message-box texts shown since the last call, each box closed with its OK.
    QStringList NovasMensagens();
    // Answers the question box on top (the only box shown since NovasMensagens) with Botao;
    // its text, which NovasMensagens then counts as seen.
    QString RespondePergunta(const QString &Botao);
    // The module's audit rows: "USUARIO|ACAO|TABELA|LOG", oldest first.
    QStringList LinhasLog();
    // Runs `trabalho` on the session's thread while it waits for the user.
    void NaSessao(const std::function<void()> &trabalho) { user->run(trabalho); }
    // The text of a label of the main form's header, read in the session: outside the
    // development run the header is hidden, and a hidden control's texts stay on the server.
    QString TextoDoCabecalho(web::Label *TMainForm::*rotulo);

    TConfigModulo config;
    std::unique_ptr<BancosDeTeste> bancos;
    std::unique_ptr<web::TestDriver> user;

private:
    qsizetype m_mensagensVistas = 0;
};

} // namespace shelltest
