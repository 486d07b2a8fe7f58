// The application on 127.0.0.1 for the donation walk: the development run on throw-away
// embedded databases with the demo data, as the shell's test server, and the walk's eye on
// the health database: every line the walk writes to our standard input is a SELECT, run
// on a connection of our own, answered on standard output as one line "rows <JSON array
// of rows>" (each row an array of texts, null as null), or "error <message>". Prints
// "port N" once it listens; stops when its standard input closes.

#include "shell_support.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/web/web_server.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

QByteArray Responde(fb::Connection &conexao, const QString &sql)
{
    try {
        fb::Transaction t(conexao);
        t.begin();
        fb::Statement st(conexao, &t);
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
        return "rows " + QJsonDocument(linhas).toJson(QJsonDocument::Compact) + '\n';
    } catch (const std::exception &e) {
        return "error " + QByteArray(e.what()).replace('\n', ' ') + '\n';
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    shelltest::BancosDeTeste bancos;
    TConfigModulo config = shelltest::ConfigDosBancos(bancos);
    config.ModoDesign = true;
    DefineConfigModulo(config);

    QTemporaryDir cache;
    web::ServerSettings settings = shelltest::Servidor();
    settings.cacheRoot = cache.path();
    settings.port = 0;
    web::WebServer server(shelltest::Registro(), settings);
    const quint16 port = server.start();
    if (!port)
        return 1;
    std::printf("port %u\n", unsigned(port));
    std::fflush(stdout);

    fb::Connection conexao(bancos.saude.params());
    QByteArray recebido;
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t lidos = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (lidos <= 0) {
            app.quit();
            return;
        }
        recebido.append(buffer, lidos);
        for (qsizetype fim = recebido.indexOf('\n'); fim >= 0; fim = recebido.indexOf('\n')) {
            const QString sql = QString::fromUtf8(recebido.left(fim)).trimmed();
            recebido.remove(0, fim + 1);
            const QByteArray resposta = Responde(conexao, sql);
            std::fwrite(resposta.constData(), 1, size_t(resposta.size()), stdout);
            std::fflush(stdout);
        }
    });
    return app.exec();
}
