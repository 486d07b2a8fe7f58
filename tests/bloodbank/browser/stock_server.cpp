// The development run for the bag stock walk, on throw-away embedded databases with the
// demo data, that also answers the walk's questions about the health database: each line
// read from standard input is a SELECT, answered on standard output by one line "rows "
// and the rows as JSON (arrays of texts, NULL as null). Prints "port N" once it listens;
// stops when its standard input closes.

#include "shell_support.h"

#include "core/ServerModule.h"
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

QByteArray Linhas(fb::Connection &conexao, const QString &sql)
{
    fb::Transaction leitura(conexao);
    leitura.begin(fb::Transaction::Access::ReadOnly);
    fb::Statement st(conexao);
    st.setTransaction(&leitura);
    st.prepare(sql);
    st.execute();
    QJsonArray linhas;
    while (st.next()) {
        QJsonArray linha;
        for (int i = 0; i < st.columnCount(); ++i) {
            const QVariant v = st.value(i);
            linha.append(v.isNull() ? QJsonValue() : QJsonValue(v.toString()));
        }
        linhas.append(linha);
    }
    leitura.commit();
    return QJsonDocument(linhas).toJson(QJsonDocument::Compact);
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

    fb::Connection consulta(bancos.saude.params());
    QByteArray pendente;
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t lidos = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (lidos <= 0) {
            app.quit();
            return;
        }
        pendente.append(buffer, lidos);
        for (qsizetype fim = pendente.indexOf('\n'); fim >= 0; fim = pendente.indexOf('\n')) {
            const QString sql = QString::fromUtf8(pendente.left(fim)).trimmed();
            pendente.remove(0, fim + 1);
            QByteArray resposta;
            try {
                resposta = "rows " + Linhas(consulta, sql);
            } catch (const std::exception &e) {
                resposta = "error " + QByteArray(e.what()).replace('\n', ' ');
            }
            std::printf("%s\n", resposta.constData());
            std::fflush(stdout);
        }
    });
    return app.exec();
}
