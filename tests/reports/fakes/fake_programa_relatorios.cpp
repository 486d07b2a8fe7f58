// A stand-in for the external report program, for tests and development runs.
//
//   fake_programa_relatorios HEX
//
// Reads "fake.ini" in its working folder (the program folder), section [Relatorios]:
//   Chave    the report key the job was enciphered with
//   Banco    the report database (a file for the embedded engine, or "server/port:path")
//   Senha    the SYSDBA password of that database (default masterkey)
//   Modo     arquivo (a small PDF), erro (ERRO_RPT), alerta (ALERTA_RPT), nenhum (no row),
//            trava (never ends), aguarda (writes "iniciou", waits for "liberar", then does
//            as arquivo and writes "terminou")
//   Arquivo  ARQUIVO_RPT of the row (default "dmr_ficha_cadastral.pdf")
// It deciphers the job, writes it to "ultimo-trabalho.json", checks the members (names in
// order, "Unidade" and "Municipio" numbers, the rest strings) and writes one REPORTS row
// with the job's login, protocol and key. A job it cannot read gives an ERRO_RPT row and
// exit code 2. On the embedded engine a database file is open to one process at a time:
// the server (or the test) must not hold it while the fake writes, so a development run
// points Banco at the report database on a Firebird server.

#include "core/routines/ECripto.h"
#include "core/routines/u_ini.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/statement.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>
#include <QTimer>

#include <cstdio>

namespace {

const QStringList membros = {"ProtocoloImpressao",
                             "caminho",
                             "RELATORIO",
                             "LAYOUT",
                             "CODUSR",
                             "USUARIO",
                             "LOGIN",
                             "IDCERT",
                             "CACHE",
                             "Unidade",
                             "Municipio",
                             "Chave",
                             "Titulo",
                             "PacienteDe",
                             "PacienteAte"};

// A one-page PDF with no content: enough for a viewer to open.
const QByteArray pdfMinimo = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n";

// Empty when the job is as the client must write it; otherwise what is wrong.
QString Confere(const QString &texto, QJsonObject &trabalho)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        return QStringLiteral("JSON inválido: ") + erro.errorString();
    if (!documento.isArray() || documento.array().size() != 1 || !documento.array().at(0).isObject())
        return QStringLiteral("o trabalho não é um vetor de um objeto");
    trabalho = documento.array().at(0).toObject();
    if (trabalho.keys().size() != membros.size())
        return QStringLiteral("membros: %1").arg(trabalho.keys().join(u','));
    qsizetype ultimo = -1;
    for (const QString &nome : membros) {
        const qsizetype posicao = texto.indexOf(u'"' + nome + QStringLiteral("\":"));
        if (!trabalho.contains(nome) || posicao <= ultimo)
            return QStringLiteral("membro fora de ordem ou ausente: ") + nome;
        ultimo = posicao;
        const bool numero = nome == u"Unidade" || nome == u"Municipio";
        if (numero ? !trabalho.value(nome).isDouble() : !trabalho.value(nome).isString())
            return QStringLiteral("tipo errado em ") + nome;
    }
    return {};
}

void Grava(const TArquivoIni &ini, const QJsonObject &trabalho, const QString &modo, const QString &erro)
{
    const QString secao = QStringLiteral("Relatorios");
    fb::ConnectionParams params;
    params.location = ini.Valor(secao, "Banco");
    params.password = ini.Valor(secao, "Senha", "masterkey");
    fb::Connection conexao(params);
    fb::Statement insert(
        conexao,
        "INSERT INTO REPORTS (COD_EMP_RPT, CHAVE_RPT, LOGIN_RPT, PROTOCOLO_RPT, RELATORIO_RPT, ARQUIVO_RPT, "
        "ERRO_RPT, ALERTA_RPT, NOTIFICOU_RPT, VISUALIZOU_RPT, DESCR_RPT, DTA_RPT, HRA_RPT, TEMPO_RPT, "
        "MEMORIA_RPT, PARAMETROS_RPT) VALUES (1, :CHAVE, :LOGIN, :PROTOCOLO, :RELATORIO, :ARQUIVO, :ERRO, "
        ":ALERTA, 'N', 'N', :DESCR, :DTA, :HRA, '00:00:01', '1 MB', :PARAMETROS)");
    const bool comArquivo = modo == u"arquivo" || modo == u"aguarda";
    insert.setParam("CHAVE", trabalho.value("Chave").toString());
    insert.setParam("LOGIN", trabalho.value("LOGIN").toString());
    insert.setParam("PROTOCOLO", trabalho.value("ProtocoloImpressao").toString());
    insert.setParam("RELATORIO", comArquivo ? QVariant(pdfMinimo) : QVariant());
    insert.setParam("ARQUIVO",
                    comArquivo ? QVariant(ini.Valor(secao, "Arquivo", "dmr_ficha_cadastral.pdf")) : QVariant());
    insert.setParam("ERRO",
                    !erro.isEmpty()       ? erro
                        : modo == u"erro" ? QStringLiteral("Falha ao gerar a ficha cadastral.")
                                          : QString());
    insert.setParam("ALERTA",
                    modo == u"alerta" ? QStringLiteral("Nenhum paciente no intervalo informado.") : QString());
    insert.setParam("DESCR", trabalho.value("Titulo").toString());
    insert.setParam("DTA", QDate::currentDate());
    insert.setParam("HRA", QTime::currentTime());
    insert.setParam("PARAMETROS", QString::fromUtf8(QJsonDocument(trabalho).toJson(QJsonDocument::Compact)));
    insert.execute();
}

int Trabalha(const TArquivoIni &ini, const QString &hex)
{
    const QString secao = QStringLiteral("Relatorios");
    const QString modo = ini.Valor(secao, "Modo", "arquivo");
    try {
        const QString texto = TEvCriptografa(ini.Valor(secao, "Chave")).CriptoHexToText(hex);
        QFile copia(QStringLiteral("ultimo-trabalho.json"));
        if (copia.open(QIODevice::WriteOnly))
            copia.write(texto.toUtf8());
        copia.close();
        QJsonObject trabalho;
        const QString problema = Confere(texto, trabalho);
        if (!problema.isEmpty()) {
            Grava(ini, trabalho, modo, QStringLiteral("Trabalho inválido: ") + problema);
            std::fprintf(stderr, "%s\n", qPrintable(problema));
            return 2;
        }
        if (modo != u"nenhum")
            Grava(ini, trabalho, modo, {});
        std::printf("Relatório concluído.\n");
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s TRABALHO\n", argv[0]);
        return 1;
    }
    const TArquivoIni ini = TArquivoIni::Le(QStringLiteral("fake.ini"));
    const QString modo = ini.Valor("Relatorios", "Modo", "arquivo");
    const QString hex = QString::fromLatin1(argv[1]);
    if (modo == u"trava")
        return app.exec(); // nothing ever ends it: the client must kill it
    if (modo != u"aguarda")
        return Trabalha(ini, hex);
    QFile(QStringLiteral("iniciou")).open(QIODevice::WriteOnly);
    QFileSystemWatcher observador({QDir::currentPath()});
    const auto confere = [&] {
        if (!QFile::exists(QStringLiteral("liberar")))
            return;
        observador.removePath(QDir::currentPath());
        const int codigo = Trabalha(ini, hex);
        QFile(QStringLiteral("terminou")).open(QIODevice::WriteOnly);
        app.exit(codigo);
    };
    QObject::connect(&observador, &QFileSystemWatcher::directoryChanged, &app, confere);
    QTimer::singleShot(0, &app, confere);
    // A test that failed before releasing it must not leave it behind for long.
    QTimer::singleShot(60000, &app, [&] { app.exit(3); });
    return app.exec();
}
