// The application on 127.0.0.1 for the browser tests, on throw-away embedded databases
// with the whole demo data, as the development run has it. "design": the development run (user 1 without a link). "signed":
// an installation whose portal signs its links; prints the receptionist's fresh link as
// "link /?...". Prints "port N" once it listens; stops when its standard input closes.
// An input line "sql health|log <statement>" runs the statement on that database and
// prints "rows <JSON array of rows>" (values as text, NULL as null) or "error <message>",
// so that a walk checks what each step stored.

#include "shell_support.h"

#include "core/shell/ServerModule.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/web_server.h"
#include "tests/support/serve_until_closed.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QByteArray Consulta(testsupport::TestDatabase &banco, const QString &sql)
{
    try {
        fb::Transaction t(banco.connection());
        t.begin();
        fb::Statement st(banco.connection(), &t);
        st.prepare(sql);
        st.execute();
        QJsonArray linhas;
        while (st.next()) {
            QJsonArray colunas;
            for (int i = 0; i < st.columnCount(); ++i)
                colunas.append(st.value(i).isNull() ? QJsonValue() : QJsonValue(st.value(i).toString()));
            linhas.append(colunas);
        }
        t.commit();
        return "rows " + QJsonDocument(linhas).toJson(QJsonDocument::Compact);
    } catch (const fb::Error &e) {
        return "error " + QByteArray(e.what()).replace('\n', ' ');
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool assinado = argc > 1 && QByteArray(argv[1]) == "signed";
    shelltest::BancosDeTeste bancos({QStringLiteral("db/demo")});
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ModoDesign = !assinado;
    if (assinado)
        config.ChaveAssinatura = QStringLiteral("chave-de-assinatura-do-teste");
    DefineConfigModulo(config);

    QTemporaryDir cache;
    web::ServerSettings settings = shelltest::Servidor();
    settings.cacheRoot = cache.path();
    settings.port = 0; // a free port, not the application's own: runs side by side must not meet
    web::WebServer server(shelltest::Registro(), settings);
    const quint16 port = server.start();
    if (!port)
        return 1;
    if (assinado) {
        const QJsonObject recepcao =
            shelltest::LinhaPortal(config, QStringLiteral("3"), QStringLiteral("recepcao"),
                                   QStringLiteral("MARIA DA SILVA SOUZA"), QStringLiteral("RECEPCIONISTA"));
        const QUrlQuery link = shelltest::LinkPortal(config, shelltest::CifraPortal(config, QJsonArray{recepcao}));
        std::printf("link /?%s\n", qPrintable(link.toString(QUrl::FullyEncoded)));
    }
    return testsupport::ServeUntilInputCloses(app, port, [&](const QByteArray &linha) -> QByteArray {
        const QList<QByteArray> partes = linha.split(' ');
        if (partes.size() < 3 || partes[0] != "sql" || (partes[1] != "health" && partes[1] != "log"))
            return "error expected: sql health|log <statement>";
        const QString sql = QString::fromUtf8(linha.mid(partes[0].size() + partes[1].size() + 2));
        return Consulta(partes[1] == "health" ? bancos.saude : bancos.log, sql);
    });
}
